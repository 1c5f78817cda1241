/*
 * Plays an explosion's frames once at a given point and then removes itself: the end of the
 * animation only clears live_, and the next update takes the sprite off its parent.
 */
#include "enemies/Air_TX.h"

#include "enemies/ExplosionFrames.h"
#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"

using namespace engine;

Air_TX* Air_TX::createWithSpriteFrame(SpriteFrame* frame, Point point) {
    return createWith(
        new Air_TX(), [](Air_TX* object, auto... with) { return object->initWithSpriteFrame(with...); },
        frame, point);
}

bool Air_TX::initWithSpriteFrame(SpriteFrame* frame, Point point) {
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    // Adds the sprite's colours to what lies behind, so the blast brightens the picture.
    setBlendFunc(BlendFunc::additive());
    setPosition(point);
    runAction(Sequence::create(
        {Animate::create(explosionAnimation("tx/air_tx.png")), CallFunc::create(this, &Air_TX::my_back)}));
    scheduleUpdate();
    return true;
}

void Air_TX::my_back() { live_ = 0; }

void Air_TX::update(float) {
    if (live_ != 0) return;
    unscheduleUpdate();
    removeFromParentAndCleanup(true);
}
