#pragma once

#include "weapons/TX.h"

// The explosion of an aircraft, a missile or a crate.
class Air_TX : public TX {
public:
    static Air_TX* createWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point);
    virtual bool initWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point);
    using TX::initWithSpriteFrame;
    void update(float dt) override;
    void my_back();
};
