#pragma once

#include "weapons/TX.h"

namespace engine {
class Texture2D;
}

// Tracer: a streak from the muzzle to the aiming point, gone after 0.05 s.
class Zd2 : public TX {
public:
    // The direction is accepted for the guns' convenience and not used.
    static Zd2* createWithTexture(engine::Texture2D* texture, int direction, engine::Point end,
                                  engine::Point start);
    virtual bool initWithTexture(engine::Texture2D* texture, int direction, engine::Point end,
                                 engine::Point start);
    using TX::initWithTexture;
    void destroy();
};
