/*
 * Gives the shared SurfaceUnit life cycle a foot soldier type.
 */
#pragma once

#include "enemies/SurfaceUnit.h"

// The foot soldier.
class BuBing : public SurfaceUnit {
public:
    static BuBing* createWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point);

private:
    BuBing();
};
