/*
 * Adds a factory and a private constructor to SurfaceUnit's shared life cycle.
 */
#pragma once

#include "enemies/SurfaceUnit.h"

// The light vehicle.
class QingjiaC : public SurfaceUnit {
public:
    static QingjiaC* createWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point);

private:
    QingjiaC();
};
