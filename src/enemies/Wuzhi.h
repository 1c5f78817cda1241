/*
 * A helicopter obtained through its static factory, as the constructor is private.
 */
#pragma once

#include "enemies/Helicopter.h"

// The heavy helicopter.
class Wuzhi : public Helicopter {
public:
    static Wuzhi* createWithSpriteFrame(engine::SpriteFrame* frame, engine::Point point);

private:
    Wuzhi();
};
