#pragma once

#include "weapons/TX.h"

// Rocket launch flash at the muzzle; when it ends, the blast appears at the target.
class Fire_HJ : public TX {
public:
    static Fire_HJ* createWithSpriteFrame(engine::SpriteFrame* frame, engine::Point launch,
                                          engine::Point target);
    virtual bool initWithSpriteFrame(engine::SpriteFrame* frame, engine::Point launch, engine::Point target);
    using TX::initWithSpriteFrame;
    void act_back();
    engine::Point target() const { return target_; }

private:
    engine::Point target_;
};
