#include "weapons/HJ_TX.h"

#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"

using namespace engine;

HJ_TX* HJ_TX::createWithSpriteFrame(SpriteFrame* frame, Point position) {
    return createWith(
        new HJ_TX(), [](HJ_TX* object, auto... with) { return object->initWithSpriteFrame(with...); }, frame,
        position);
}

float HJ_TX::scaleAt(float y, float h) { return 0.5f * (480.0f - y) / (480.0f - (h / 3 + 20)); }

bool HJ_TX::initWithSpriteFrame(SpriteFrame* frame, Point position) {
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    setPosition(position);
    // Larger near the player, at the bottom of the screen.
    setScale(scaleAt(position.y, visible_.height));
    runAction(
        Sequence::create({Animate::create(hjTxAnimation(1)), CallFunc::create(this, &HJ_TX::act_back)}));
    return true;
}

void HJ_TX::act_back() {
    // A blast the hit test has not seen by now (the finger was lifted before it went off)
    // is over: the battle loop drops it rather than letting it strike at the next press.
    live_ = 0;
    removeFromParentAndCleanup(true);
}
