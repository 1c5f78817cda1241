#pragma once

#include "weapons/TX.h"

namespace engine {
class Texture2D;
}

// Ejected shell casing: flies up and left out of the gun, falls below it and goes.
class Zd1 : public TX {
public:
    static Zd1* createWithTexture(engine::Texture2D* texture, engine::Point position);
    virtual bool initWithTexture(engine::Texture2D* texture, engine::Point position);
    using TX::initWithTexture;
    void update(float dt) override;
};
