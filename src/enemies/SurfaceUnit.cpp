/*
 * Runs the life of a surface unit from its data entry: approach, bursts on the way, steady fire at
 * the front, death. Setup builds five actions once; timers and callbacks then switch between them,
 * each switch first stopping whatever runs. my_action breaks off the approach for a burst and
 * shoot_back resumes it, until my_back trades bursts for front shots. update waits for dying to
 * become 1 and starts the death sequence, whose last step clears alive.
 */
#include "enemies/SurfaceUnit.h"

#include <initializer_list>

#include "enemies/SoldierDieBlood.h"
#include "enemies/Tank_TX.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/TextureCache.h"
#include "state/Counters.h"
#include "state/globals.h"

using namespace engine;

namespace {

constexpr float kStartScale = 0.1f;
constexpr float kFrontShotInterval = 3.0f;

Animation* animationOf(const Strip& strip) {
    Texture2D* texture = TextureCache::getInstance()->addImage(strip.sheet);
    auto* animation = Animation::create();
    for (int i = 0; i < strip.count; ++i)
        animation->addSpriteFrame(
            SpriteFrame::create(texture, Rect(strip.xs[i], 0, strip.width, strip.height)));
    animation->setDelayPerUnit(strip.delay);
    return animation;
}

}  // namespace

bool SurfaceUnit::initWithSpriteFrame(SpriteFrame* frame, Point point) {
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    kind = 1;
    armoured = data_.combat.death == Death::Vehicle ? 1 : 0;
    hp = *data_.hp;
    setPosition(point);
    setScale(kStartScale);

    // The front is drawn per unit: x from 100 to 700, and on a 480 high screen with a lift of 20,
    // y = 180.
    front_ = Point(100 + 600 * random01(), visible.height / 3 + data_.approach.frontLift);
    auto* walk = RepeatForever::create(Animate::create(animationOf(data_.walk)));
    auto* approach =
        Sequence::create({Spawn::create({MoveTo::create(data_.approach.seconds, front_),
                                         ScaleTo::create(data_.approach.seconds, data_.approach.finalScale)}),
                          CallFunc::create(this, &SurfaceUnit::my_back)});
    auto* fire = Animate::create(animationOf(data_.fire));
    auto* death = Sequence::create({Animate::create(animationOf(data_.die)), FadeOut::create(0.5),
                                    CallFunc::create(this, &SurfaceUnit::destroy)});
    // Same pictures as the plain fire action, but followed by shoot_back. At the front the plain
    // one is used, since shoot_back would start the approach again.
    auto* burst = Sequence::create(
        {Animate::create(animationOf(data_.fire)), CallFunc::create(this, &SurfaceUnit::shoot_back)});

    // action() finds entries by position, so this order must match Entry.
    actions_ = Array::createWithCapacity(5);
    for (Action* entry : std::initializer_list<Action*>{fire, death, walk, approach, burst})
        actions_->addObject(entry);

    runAction(walk);
    runAction(approach);
    scheduleUpdate();
    // Drawn once, 5 to 15 s, and kept as this unit's interval between bursts.
    burstInterval_ = 5 + 10 * random01();
    schedule(&SurfaceUnit::my_action, burstInterval_);
    return true;
}

Action* SurfaceUnit::action(Entry entry) const { return actions_ ? actions_->at<Action>(entry) : nullptr; }

// Remaining rule at scale 0.55 with 20 s and numerator 20: 0.45 / 0.05 = 9 steps, factor 20 / 9 =
// 2.2, so the rest of the way takes 9 s.
float SurfaceUnit::speedAfterBurst(float s) const {
    const float steps = (data_.approach.speedRule == SpeedRule::Remaining ? 1 - s : s) / 0.05f;
    // A unit already at its final scale gets an infinite factor and arrives at once.
    return data_.approach.speedTime / steps;
}

void SurfaceUnit::my_action(float) {
    stopAllActions();
    runAction(action(Burst));
}

void SurfaceUnit::shoot_back() {
    stopAllActions();
    const float s = getScale();
    runAction(action(WalkLoop));
    // The approach restarts from where the unit stands but with its full duration; the speed
    // factor makes up for the way already covered.
    runAction(Speed::create(action(Approach), speedAfterBurst(s)));
    shootPlayer(data_.combat.hurtType);
}

void SurfaceUnit::my_back() {
    // A burst after arrival would lead through shoot_back into a new approach.
    unschedule(&SurfaceUnit::my_action);
    stopAllActions();
    // This first animation hurts nobody; the first shot at the front comes 3 s later.
    runAction(action(FireAnimation));
    schedule(&SurfaceUnit::sch_shoot, kFrontShotInterval);
}

void SurfaceUnit::sch_shoot(float) {
    stopAllActions();
    runAction(action(FireAnimation));
    shootPlayer(data_.combat.hurtType);
}

void SurfaceUnit::update(float) {
    if (dying == 1) startDying();
}

void SurfaceUnit::startDying() {
    if (data_.combat.death == Death::Soldier) {
        if (Node* layer = effectLayer())
            if (auto* blood = SoldierDieBlood::create()) {
                blood->setPosition(getPosition() + Point(0, 10));
                layer->addChild(blood, 998);
                blood->setScale(getScale() + 0.3f);
            }
    } else {
        // A child of the wreck, so it moves and fades with it.
        const Size size = getContentSize();
        if (auto* fire =
                Tank_TX::createWithSpriteFrame(SpriteFrame::create("tx/tank_tx.png", Rect(0, 0, 64, 64)),
                                               Point(size.width / 2, size.height / 2)))
            addChild(fire);
    }
    // Both shot timers have to go: either would stop all actions, and a death sequence cut off
    // before destroy would leave alive at 1.
    unschedule(&SurfaceUnit::my_action);
    unscheduleUpdate();
    setColor(Color3B::white());  // ends any hit tint
    unschedule(&SurfaceUnit::sch_shoot);
    stopAllActions();
    // Soldiers and vehicles alike take 1 s of dying frames and 0.5 s of fading before destroy
    // runs.
    runAction(action(DeathSequence));
    dying = 2;
    if (data_.combat.death == Death::Vehicle) shake();
    addScore(data_.combat.rewardClass);
    countUp(*data_.combat.kills);
}

void SurfaceUnit::destroy() { alive = 0; }
