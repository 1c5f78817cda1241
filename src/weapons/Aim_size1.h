#pragma once

#include "weapons/Aim.h"

// Reticle of the two machine guns (kind 0 basic, 1 gold), with a spark under it.
class Aim_size1 : public Aim {
public:
    static Aim_size1* createWithSpriteFrame(engine::SpriteFrame* frame, int kind);
    virtual bool initWithSpriteFrame(engine::SpriteFrame* frame, int kind);
    using Aim::initWithSpriteFrame;

    void update(float dt) override;
    void touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
};
