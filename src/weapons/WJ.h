#pragma once

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class Touch;
class Event;
}  // namespace engine

// The player's gun at the bottom of the screen. It turns towards the finger in
// nine steps and makes firing visible; the hit tests do the damage.
class WJ : public engine::Sprite {
public:
    virtual void touchBegan(engine::Touch* touch, engine::Event* event) = 0;
    virtual void touchMoved(engine::Touch* touch, engine::Event* event) = 0;
    virtual void touchEnded(engine::Touch* touch, engine::Event* event) = 0;

    // Turns towards p (raised to a fifth of the screen height at least).
    void xuanzhuan(engine::Point p);
    // Direction 1 (far left) to 9 (far right) of an angle in degrees, 0 being straight
    // up; the middle sector spans -20 to +10. 0 for an angle that is not a number.
    static int directionForAngle(float degrees);

    engine::Node* battleLayer() const { return battleLayer_; }
    void setBattleLayer(engine::Node* layer) { battleLayer_ = layer; }
    // Where shots go; the battle layer keeps it on the reticle.
    engine::Point target() const { return target_; }
    void setTarget(engine::Point target) { target_ = target; }
    int direction() const { return direction_; }
    // The gun's sound, from the middle leaning half way toward where it aims.
    float aimPan() const;
    engine::Array* directionActions() const { return directionActions_; }

protected:
    WJ();
    static engine::Point touchPoint(engine::Touch* touch);

    engine::Size visible_;
    engine::Node* battleLayer_ = nullptr;  // not owned
    engine::Point target_;
    engine::RefPtr<engine::Array> directionActions_;  // entry i turns to direction i + 1
    int direction_ = 0;
};
