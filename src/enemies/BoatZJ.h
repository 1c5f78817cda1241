#pragma once

#include "enemies/SurfaceUnit.h"

// The armoured boat of the sea levels.
class BoatZJ : public SurfaceUnit {
public:
    static BoatZJ* createWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point);

private:
    BoatZJ();
};
