/*
 * Shows a looping spark at a given position, scaled by the gun in use; nothing here ends it, so
 * its owner has to remove it.
 */
#include "weapons/JQ_TX.h"

#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"
#include "state/globals.h"

using namespace engine;

JQ_TX* JQ_TX::createWithSpriteFrame(SpriteFrame* frame, Point position) {
    return createWith(
        new JQ_TX(), [](JQ_TX* object, auto... with) { return object->initWithSpriteFrame(with...); }, frame,
        position);
}

bool JQ_TX::initWithSpriteFrame(SpriteFrame* frame, Point position) {
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    setPosition(position);
    // Small under the machine guns' fine reticle, wider under the shotgun's spread.
    setScale(player_size < 2 ? 0.1f : 0.3f);
    // The largest 32-bit count: at 7 x 0.025 = 0.175 s a round, the loop in effect never ends.
    runAction(Animate::create(hjTxAnimation(4294967295u)));
    return true;
}
