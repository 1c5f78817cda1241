#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/WeakRef.h"
#include "engine/nodes/Node.h"

namespace engine {
class Sprite;
}

// A supply crate floating down under its parachute. A hit (state 0, from the hit tests)
// opens it while it is still above the ground line; the battle's main loop then shows
// its contents (SupplyAction) and removes it, or removes it unopened once it has landed.
class Supply : public engine::Node {
public:
    enum State { kHit = 0, kFalling = 1, kOpened = 3 };
    enum Kind { kHealthPack = 1, kVest = 2, kGrenade = 3, kFlare = 4, kCoins = 5 };

    static Supply* create();
    bool init() override;
    void update(float dt) override;

    void supplyAction(int kind);
    // What a crate holds for the draw int(100 r), on the battlefield the globals describe.
    static int kindForDraw(int draw);

    int state() const { return state_; }
    void hit() { state_ = kHit; }
    int kind() const { return kind_; }
    engine::Sprite* body() const { return body_; }
    engine::Node* owner() const { return owner_.get(); }
    void setOwner(engine::Node* owner) { owner_ = owner; }

    // Below this the crate has landed and can no longer be opened.
    static constexpr float kGround = 195;

private:
    int state_ = kFalling;
    int kind_ = kHealthPack;
    engine::Sprite* body_ = nullptr;  // child until opened
    float fallSpeed_ = 0;
    float fallAcceleration_ = 0;
    engine::Point start_;
    engine::Sprite* parachute_ = nullptr;  // child of the body
    engine::WeakRef<engine::Node> owner_;  // the battle layer, not owned
};
