/*
 * Plays the launch animation once at the muzzle, gives the battle view a short kick, then puts a
 * blast at the target and removes itself. The target is copied at creation, so aiming elsewhere
 * afterwards does not move this rocket's blast. The battle layer has to be set before the
 * animation ends, because act_back adds the blast to it.
 */
#include "weapons/Fire_HJ.h"

#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/CreateWith.h"
#include "state/globals.h"
#include "weapons/HJ_TX.h"

using namespace engine;

Fire_HJ* Fire_HJ::createWithSpriteFrame(SpriteFrame* frame, Point launch, Point target) {
    return createWith(
        new Fire_HJ(), [](Fire_HJ* object, auto... with) { return object->initWithSpriteFrame(with...); },
        frame, launch, target);
}

bool Fire_HJ::initWithSpriteFrame(SpriteFrame* frame, Point launch, Point target) {
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    target_ = target;
    setPosition(launch);
    runAction(
        Sequence::create({Animate::create(hjTxAnimation(1)), CallFunc::create(this, &Fire_HJ::act_back)}));
    // A short punch of the whole battle view.
    if (layer_arr && layer_arr->count() > 0) {
        if (auto* root = layer_arr->at<Node>(0))
            root->runAction(Sequence::create({ScaleTo::create(0.05f, 1.025f), ScaleTo::create(0.05f, 1.0f)}));
    }
    return true;
}

void Fire_HJ::act_back() {
    // The rocket does not travel visibly: the blast appears where the gun aimed when it fired.
    if (HJ_TX* blast = HJ_TX::createWithSpriteFrame(hjTxFirstFrame(), target_)) {
        if (battleLayer_) battleLayer_->addChild(blast, 1498);
        if (HJ_tx_arr) HJ_tx_arr->addObject(blast);
    }
    // Comes last because the removal may release this object, and target_ and battleLayer_ are
    // read above.
    removeFromParentAndCleanup(true);
}
