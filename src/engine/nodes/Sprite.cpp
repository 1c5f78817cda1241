/*
 * Builds sprites from files, textures or frames and keeps their texture and rectangle. The
 * factories lead through make() into initWithTexture(), which centres the anchor and sets the
 * rectangle; setTextureRect() also makes the rectangle's size the node's size.
 */
#include "engine/nodes/Sprite.h"

#include "engine/resources/TextureCache.h"

namespace engine {

namespace {

// The null case matters because createWithTexture() evaluates this before its own null check.
Rect wholeOf(const Texture2D* texture) { return texture ? Rect(Point(), texture->getContentSize()) : Rect(); }

}  // namespace

// Hands out an autoreleased sprite, so a caller that wants to keep it must retain it; a failed
// init releases the new object and gives null.
template <typename Init>
Sprite* Sprite::make(Init&& init) {
    auto* sprite = new Sprite();
    if (init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    sprite->release();
    return nullptr;
}

Sprite* Sprite::create(const std::string& path) {
    return createWithTexture(TextureCache::getInstance()->addImage(path));
}

Sprite* Sprite::create(const std::string& path, const Rect& rect) {
    return createWithTexture(TextureCache::getInstance()->addImage(path), rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) { return createWithTexture(texture, wholeOf(texture)); }

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return nullptr;
    return make([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createEmpty() {
    return make([](Sprite* s) { return s->init(); });
}

// Goes straight to initWithTexture() because createWithTexture() refuses a null texture.
bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    setAnchorPoint(Point(0.5f, 0.5f));
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    return initWithTexture(frame->getTexture(), frame->getRect());
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect());
}

SpriteFrame* Sprite::displayFrame() const { return SpriteFrame::create(texture_.get(), rect_); }

// Compares texture and rectangle, not the frame object, so separate frames showing the same area
// count as equal.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

// Rectangle and content size stay as they were; a texture of another layout needs setTextureRect()
// as well.
void Sprite::setTexture(Texture2D* texture) { texture_ = texture; }

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

}  // namespace engine
