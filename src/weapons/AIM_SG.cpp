/*
 * Turns touches into the shotgun reticle's pulse, movement and spark. A press places the mark and
 * adds a spark, moves carry both along, and a release ends the pulse and clears the sparks. The
 * placing rules and the spark list come from Aim.
 */
#include "weapons/AIM_SG.h"

#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"
#include "state/globals.h"
#include "weapons/WholeTexture.h"

using namespace engine;

AIM_SG* AIM_SG::createWithTexture(Texture2D* texture) {
    return createWith(
        new AIM_SG(), [](AIM_SG* object, auto... with) { return object->initWithTexture(with...); }, texture);
}

bool AIM_SG::initWithTexture(Texture2D* texture) {
    if (!texture || !Sprite::initWithTexture(texture, wholeTexture(texture))) return false;
    actions_ = Array::createWithCapacity(2);
    actions_->addObject(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.05f, 1.15f), ScaleTo::create(0.05f, 1.0f)})));
    // A release can stop the pulse anywhere between 1.0 and 1.15, so this brings the scale back to
    // 1.
    actions_->addObject(ScaleTo::create(0.05f, 1.0f));
    initAim(GUN3_HURT, true);
    return true;
}

void AIM_SG::update(float /*dt*/) { boderpanduan(); }

void AIM_SG::touchBegan(Touch* touch, Event* /*event*/) {
    stopAllActions();
    runAction(actions_->at<Action>(0));
    // The mark is placed first because addSpark takes its position from it.
    anxia(touchPoint(touch));
    addSpark();
}

void AIM_SG::touchMoved(Touch* touch, Event* /*event*/) {
    yidong(touchPoint(touch));
    moveSpark();
}

void AIM_SG::touchEnded(Touch* /*touch*/, Event* /*event*/) {
    stopAllActions();
    runAction(actions_->at<Action>(1));
    unscheduleUpdate();
    removeSparks(true);
}
