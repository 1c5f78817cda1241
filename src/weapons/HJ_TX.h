#pragma once

#include "weapons/TX.h"

// Rocket blast: drawn larger near the player; the rocket hit test reads it from HJ_tx_arr.
class HJ_TX : public TX {
public:
    static HJ_TX* createWithSpriteFrame(engine::SpriteFrame* frame, engine::Point position);
    virtual bool initWithSpriteFrame(engine::SpriteFrame* frame, engine::Point position);
    using TX::initWithSpriteFrame;
    void act_back();
    // Scale of a blast at height y on a screen of height h.
    static float scaleAt(float y, float h);
};
