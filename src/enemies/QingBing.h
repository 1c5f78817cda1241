#pragma once

#include "enemies/SurfaceUnit.h"

// The light foot soldier, always spawned beside a foot soldier.
class QingBing : public SurfaceUnit {
public:
    static QingBing* createWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point);

private:
    QingBing();
};
