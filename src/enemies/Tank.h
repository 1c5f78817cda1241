#pragma once

#include "enemies/SurfaceUnit.h"

// The tank: a distant tank rushes in after a burst.
class Tank : public SurfaceUnit {
public:
    static Tank* createWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point);

private:
    Tank();
};
