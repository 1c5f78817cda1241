#pragma once

#include "enemies/SurfaceUnit.h"

// The boat of the sea levels.
class Boat : public SurfaceUnit {
public:
    static Boat* createWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point);

private:
    Boat();
};
