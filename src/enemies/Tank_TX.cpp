/*
 * Plays a one-shot additive explosion animation on a node that then removes itself. Init starts
 * the sequence and the per-frame check; when the frames end, `my_back` zeroes `live_`, and
 * `update` takes the node off its parent at its next call.
 */
#include "enemies/Tank_TX.h"

#include "enemies/ExplosionFrames.h"
#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"

using namespace engine;

Tank_TX* Tank_TX::createWithSpriteFrame(SpriteFrame* frame, Point point) {
    return createWith(
        new Tank_TX(), [](Tank_TX* object, auto... with) { return object->initWithSpriteFrame(with...); },
        frame, point);
}

bool Tank_TX::initWithSpriteFrame(SpriteFrame* frame, Point point) {
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    setBlendFunc(BlendFunc::additive());
    setPosition(point);
    setScale(getScale() + 0.5f);
    runAction(Sequence::create(
        {Animate::create(explosionAnimation("tx/tank_tx.png")), CallFunc::create(this, &Tank_TX::my_back)}));
    scheduleUpdate();
    return true;
}

void Tank_TX::my_back() { live_ = 0; }

// Removal comes last, since the parent's reference may be the one keeping this node alive.
void Tank_TX::update(float) {
    if (live_ != 0) return;
    unscheduleUpdate();
    removeFromParentAndCleanup(true);
}
