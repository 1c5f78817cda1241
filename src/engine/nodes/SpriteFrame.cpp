/*
 * Builds autoreleased frames over a rectangle; given a path, it gets the texture from the shared
 * cache first, then builds the frame the same way.
 */
#include "engine/nodes/SpriteFrame.h"

#include "engine/resources/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& texturePath, const Rect& rect) {
    return create(TextureCache::getInstance()->addImage(texturePath), rect);
}

}  // namespace engine
