#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

namespace engine {

enum class ProgressTimerType { Radial, Bar };

// Shows part of a sprite's picture, by percentage: a bar that grows from its
// midpoint along the axes of its change rate, or a sector swept from twelve
// o'clock around the midpoint (clockwise, counter-clockwise when reversed).
// Drawn with the sprite's colour; the node's size is the sprite's.
class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }
    void setType(ProgressTimerType type) { type_ = type; }
    ProgressTimerType getType() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // (0, 0) is the bottom-left of the picture, (1, 1) its top-right.
    void setMidpoint(Point midpoint);
    Point getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Point rate);
    Point getBarChangeRate() const { return barChangeRate_; }
    void setReverseProgress(bool reverse) { reverse_ = reverse; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    // The colour is the sprite's: setting it here tints the sprite.
    void setColor(Color3B color) override;

    void draw(DrawList& list, const AffineTransform& world) override;

protected:
    ProgressTimer() = default;

private:
    RefPtr<Sprite> sprite_;
    ProgressTimerType type_ = ProgressTimerType::Radial;
    float percentage_ = 0.0f;
    Point midpoint_{0.5f, 0.5f};
    Point barChangeRate_{1.0f, 1.0f};
    bool reverse_ = false;
};

}  // namespace engine
