/*
 * Plays the blood frames once on a child sprite, then removes the node together with that child.
 * Animation and removal form one sequence, so the node needs no outside clean-up.
 */
#include "enemies/SoldierDieBlood.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"

using namespace engine;

SoldierDieBlood* SoldierDieBlood::create() { return createAndInit(new SoldierDieBlood()); }

bool SoldierDieBlood::init() {
    if (!Node::init()) return false;
    blend_ = BlendFunc::additive();
    auto* animation = Animation::create();
    for (int i = 1; i <= 8; ++i)
        animation->addSpriteFrame(
            SpriteFrame::create("tx/blood" + std::to_string(i) + ".jpg", Rect(0, 0, 80, 60)));
    animation->setDelayPerUnit(0.05f);
    // Starting on the first frame gives the sprite a picture before the animation takes its first
    // step.
    splash_ = Sprite::createWithSpriteFrame(animation->getFrames().front());
    if (!splash_) return false;
    splash_->setBlendFunc(blend_);
    splash_->runAction(
        Sequence::create({Animate::create(animation), CallFunc::create(this, &SoldierDieBlood::CallBack)}));
    addChild(splash_);
    scheduleUpdate();
    return true;
}

void SoldierDieBlood::update(float) {
    // The animation keeps changing the sprite's frame; setting the blend on each update keeps it
    // additive throughout.
    if (splash_) splash_->setBlendFunc(blend_);
}

void SoldierDieBlood::CallBack() { removeFromParentAndCleanup(true); }
