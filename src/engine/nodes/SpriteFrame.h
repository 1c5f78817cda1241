#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/resources/Texture2D.h"

namespace engine {

// A rectangle of a texture, in float pixels. A frame without a texture is
// valid: it has the rectangle's size and shows nothing.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    // The texture taken from the cache, loaded on a miss.
    static SpriteFrame* create(const std::string& texturePath, const Rect& rect);

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    Size getOriginalSize() const { return rect_.size; }

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> texture_;
    Rect rect_;
};

}  // namespace engine
