#include "weapons/Aim_size1.h"

#include "engine/base/CreateWith.h"
#include "state/globals.h"

using namespace engine;

Aim_size1* Aim_size1::createWithSpriteFrame(SpriteFrame* frame, int kind) {
    return createWith(
        new Aim_size1(), [](Aim_size1* object, auto... with) { return object->initWithSpriteFrame(with...); },
        frame, kind);
}

bool Aim_size1::initWithSpriteFrame(SpriteFrame* frame, int kind) {
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    initAim(kind == 0 ? GUN1_HURT : kind == 1 ? GUN2_HURT : 0, true);
    return true;
}

void Aim_size1::update(float /*dt*/) { boderpanduan(); }

void Aim_size1::touchBegan(Touch* touch, Event* /*event*/) {
    anxia(touchPoint(touch));
    addSpark();
}

void Aim_size1::touchMoved(Touch* touch, Event* /*event*/) {
    yidong(touchPoint(touch));
    moveSpark();
}

void Aim_size1::touchEnded(Touch* /*touch*/, Event* /*event*/) {
    removeSparks(false);
    // From the first release on only the press and move rules bound the reticle.
    unscheduleUpdate();
}
