#pragma once

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class Touch;
class Event;
}  // namespace engine

// The aiming mark, drawn above the finger so the finger does not hide it; a
// mouse-kind touch (a pointer the player sees) puts it under the pointer
// instead. It carries the equipped gun's damage; the hit tests read its position.
class Aim : public engine::Sprite {
public:
    void update(float dt) override = 0;
    virtual void touchBegan(engine::Touch* touch, engine::Event* event) = 0;
    virtual void touchMoved(engine::Touch* touch, engine::Event* event) = 0;
    virtual void touchEnded(engine::Touch* touch, engine::Event* event) = 0;

    void anxia(engine::Point p);   // press
    void yidong(engine::Point p);  // move
    void taiqi(engine::Point p);   // lift: nothing to do
    void boderpanduan();           // keep inside the screen
    // A pointer moving with no press: the mark follows it as a pointer's press would place it.
    void hoverTo(engine::Point p);

    engine::Node* battleLayer() const { return battleLayer_; }
    void setBattleLayer(engine::Node* layer) { battleLayer_ = layer; }
    int damage() const { return damage_; }
    // Spark effects at the reticle while the finger is down (at most one); none for rockets.
    engine::Array* impacts() const { return impacts_; }

protected:
    Aim();
    // The common part of every kind's initialisation, after the sprite's own.
    void initAim(int damage, bool withImpacts);
    // The touch's point; also notes whether it is a pointer, for the press and move rules.
    engine::Point touchPoint(engine::Touch* touch);
    void addSpark();
    void moveSpark();
    void removeSparks(bool all);

    engine::Size visible_;
    int damage_ = 0;
    engine::Node* battleLayer_ = nullptr;  // not owned
    engine::RefPtr<engine::Array> impacts_;
    float lift_ = 0.0f;
    engine::Point pending_;  // the step of the current move
    engine::Point last_;     // the finger at the previous press or move

private:
    void bandY(float py);
    void placeUnderPointer(engine::Point p);
    bool pointer_ = false;  // the touch being followed is a pointer, not a finger
};
