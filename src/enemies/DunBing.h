#pragma once

#include "enemies/SurfaceUnit.h"

// The shield soldier: slow until its first burst, worth more.
class DunBing : public SurfaceUnit {
public:
    static DunBing* createWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point);

private:
    DunBing();
};
