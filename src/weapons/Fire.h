#pragma once

#include "weapons/TX.h"

namespace engine {
class Texture2D;
}

// Muzzle flash: blinks and twitches until its gun takes it away.
class Fire : public TX {
public:
    static Fire* createWithTexture(engine::Texture2D* texture, engine::Point position);
    virtual bool initWithTexture(engine::Texture2D* texture, engine::Point position);
    using TX::initWithTexture;

    // Follow the barrel when the gun turns; directions outside 1..9 leave the flash alone.
    void moveWithGun(int direction);
    void moveWithGun_AI(int direction, float offset);
    void moveWithGun_SG_left(int direction);
    void moveWithGun_SG_right(int direction);
};
