/*
 * Places a spark at a given point, sized by the global player_size, and loops the shared effect
 * frames on it.
 */
#include "weapons/JQ_TX.h"

#include "engine/actions/Actions.h"
#include "state/globals.h"

using namespace engine;

JQ_TX* JQ_TX::createWithSpriteFrame(SpriteFrame* frame, Point position) {
    auto* spark = new JQ_TX();
    if (spark->initWithSpriteFrame(frame, position)) return static_cast<JQ_TX*>(spark->autorelease());
    spark->release();
    return nullptr;
}

bool JQ_TX::initWithSpriteFrame(SpriteFrame* frame, Point position) {
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    setPosition(position);
    // Small under the machine guns' fine reticle, wider under the shotgun's spread.
    setScale(player_size < 2 ? 0.1f : 0.3f);
    // No callback follows the animation, unlike the blast in HJ_TX, so the spark does not remove
    // itself.
    runAction(Animate::create(hjTxAnimation(4294967295u)));
    return true;
}
