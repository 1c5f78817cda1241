/*
 * A helicopter that outside code creates through the static factory, the constructor being
 * private.
 */
#pragma once

#include "enemies/Helicopter.h"

// The light helicopter.
class Xiaoniao : public Helicopter {
public:
    static Xiaoniao* createWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point);

private:
    Xiaoniao();
};
