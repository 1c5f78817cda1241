/*
 * Draws part of a sprite's picture by cutting an outline to the percentage and mapping its points
 * onto the texture. The sprite is not drawn as a node here; it supplies the texture, rectangle,
 * flips, colour, opacity and blend function, which draw() reads afresh each time. The timer's
 * content size, by contrast, is taken over only in setSprite().
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/ProgressShape.h"
#include "engine/render/TextureSlot.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (timer->initWithSprite(sprite)) {
        timer->autorelease();
        return timer;
    }
    timer->release();
    return nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    // A null sprite is accepted: the size becomes zero and draw() then returns at once.
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(Point midpoint) {
    midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(Point rate) {
    barChangeRate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

void ProgressTimer::setColor(Color3B color) {
    Node::setColor(color);
    if (sprite_) sprite_->setColor(color);
}

void ProgressTimer::draw(DrawList& list, const AffineTransform& world) {
    if (!sprite_ || percentage_ <= 0) return;
    Texture2D* texture = sprite_->getTexture();
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
    const Size size = sprite_->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    // Both opacities multiply: 128 and 128 give 128 * 128 / 255 = 64.
    const uint8_t opacity = static_cast<uint8_t>(getDisplayedOpacity() * sprite_->getOpacity() / 255);
    if (opacity == 0) return;

    std::vector<Point> outline = type_ == ProgressTimerType::Bar
                                     ? progressBarOutline(size, midpoint_, barChangeRate_, percentage_)
                                     : progressRadialFan(size, midpoint_, percentage_, reverse_);
    // Fewer than three points enclose no area.
    if (outline.size() < 3) return;

    // Content point -> texture coordinate, through the sprite's rectangle and flips.
    const Rect& r = sprite_->getTextureRect();
    const float tw = static_cast<float>(texture->getPixelsWide());
    const float th = static_cast<float>(texture->getPixelsHigh());
    // Texture rows run downward while content y runs up, so the top of the rectangle has the
    // smaller v. A point at height 0 gets vBottom and one at full height vTop; a flip only swaps
    // the ends.
    float u0 = r.getMinX() / tw, u1 = r.getMaxX() / tw, vTop = r.getMinY() / th, vBottom = r.getMaxY() / th;
    if (sprite_->isFlipX()) std::swap(u0, u1);
    if (sprite_->isFlipY()) std::swap(vTop, vBottom);
    const Color3B c = sprite_->getColor();
    const Color4B colour{c.r, c.g, c.b, opacity};
    std::vector<Vertex> vertices;
    vertices.reserve(outline.size());
    for (Point p : outline) {
        float s = p.x / size.width, t = p.y / size.height;
        vertices.push_back({world.apply(p), {u0 + (u1 - u0) * s, vBottom + (vTop - vBottom) * t}, colour});
    }
    std::vector<int> indices;
    if (type_ == ProgressTimerType::Bar) {
        // The bar's outline is used as four corners, split along 0-2.
        indices = {0, 1, 2, 0, 2, 3};
    } else {
        // A fan about point 0: five points give 0 1 2, 0 2 3 and 0 3 4.
        for (int k = 1; k + 1 < static_cast<int>(outline.size()); ++k)
            indices.insert(indices.end(), {0, k, k + 1});
    }
    list.addTriangles(textureHandleOf(texture), blendModeOf(sprite_->getBlendFunc()), vertices, indices);
}

}  // namespace engine
