/*
 * A surface unit that outside code creates through the static factory, not the private
 * constructor.
 */
#pragma once

#include "enemies/SurfaceUnit.h"

// The armoured car.
class ZhuangJiaC : public SurfaceUnit {
public:
    static ZhuangJiaC* createWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point);

private:
    ZhuangJiaC();
};
