#pragma once

#include "weapons/TX.h"

// Spark effect under a reticle; for the shotgun it is also the hit area.
class JQ_TX : public TX {
public:
    static JQ_TX* createWithSpriteFrame(engine::SpriteFrame* frame, engine::Point position);
    virtual bool initWithSpriteFrame(engine::SpriteFrame* frame, engine::Point position);
    using TX::initWithSpriteFrame;
};
