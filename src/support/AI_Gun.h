#pragma once

#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "support/DJ.h"

namespace engine {
class Action;
class SpriteFrame;
}  // namespace engine
class JQ_TX;
class Fire;

// One of the mercenary's two automatic guns at the bottom corners, with the soldier figure
// behind it. Each frame it picks an enemy (gun 1 from the front of npc_arr, gun 2 from the
// back), turns to it and wears it down; at night in full darkness it sees only near enemies.
// The shots it draws are for show: the damage is the per-frame draw of its update.
class AI_Gun : public DJ {
public:
    static AI_Gun* createWithSpriteFrame(engine::SpriteFrame* frame, int number, float offset,
                                         engine::Point point);
    virtual bool initWithSpriteFrame(engine::SpriteFrame* frame, int number, float offset,
                                     engine::Point point);
    using DJ::initWithSpriteFrame;
    void update(float dt) override;

    void Xuanzhuan(engine::Point point);
    void MyUpdate(float dt);
    // Takes the spark and the muzzle flash away and rests the gun.
    void stopFire();

    int number() const { return number_; }
    bool firing() const { return firing_ != 0; }
    int direction() const { return direction_; }
    engine::Sprite* figure() const { return figure_.get(); }
    JQ_TX* spark() const { return spark_.get(); }
    Fire* flash() const { return flash_.get(); }

    // Where gun 1 and gun 2 stand in a battle, and their distances from the centre line.
    static constexpr float kOffset1 = 266.6f;
    static constexpr float kOffset2 = 285.71f;

private:
    bool sees(const engine::Node* enemy) const;
    void startFire(engine::Point at);
    void makeHeldTurn();

    engine::WeakRef<JQ_TX> spark_;  // child of the owner while firing
    float offset_ = 0;
    int number_ = 1;
    int damage_ = 0;
    int firing_ = 0;
    engine::WeakRef<Fire> flash_;  // child of the owner after the first shot
    int flashCount_ = 0;
    engine::RefPtr<engine::Array> directionActions_;  // entry i turns to direction i + 1
    int direction_ = 0;
    bool holdTurns_ = false;
    engine::Action* heldTurn_ = nullptr;  // one of directionActions_, which keeps it
    float heldShift_ = 0;
    engine::RefPtr<engine::Sprite> figure_;  // child of the battle layer, kept for the fall
    engine::Point base_;
};
