#pragma once

#include "weapons/TX.h"

// A helicopter's bullet: flies 0.5 s to below the bottom centre, then hits the player
// whatever the state of the battle.
class Air_ZD : public TX {
public:
    static Air_ZD* createWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point, float damage);
    virtual bool initWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point, float damage);
    using TX::initWithSpriteFrame;
    void update(float dt) override;
    void back();

    float damage() const { return damage_; }

private:
    float damage_ = 0;
};
