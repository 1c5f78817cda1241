#pragma once

#include "weapons/TX.h"

// The burning explosion of a destroyed vehicle or boat, a child of its wreck.
class Tank_TX : public TX {
public:
    static Tank_TX* createWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point);
    virtual bool initWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point);
    using TX::initWithSpriteFrame;
    void update(float dt) override;
    void my_back();
};
