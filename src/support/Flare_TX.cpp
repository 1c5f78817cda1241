/*
 * Flies a flare through three timed moves, each of which ends in a callback that starts the next:
 * rise, burn, die down, 11.5 s in all. The flags lit_, fading_ and alive_ tell outside readers
 * which stage it has reached. The flare does not remove itself; it ends by clearing alive_.
 */
#include "support/Flare_TX.h"

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/nodes/ParticleSystem.h"

using namespace engine;

namespace {
constexpr float kIgnitionHeight = 960;
constexpr double kRise = 0.5, kBurn = 8.0, kDieDown = 3.0;
}  // namespace

Flare_TX* Flare_TX::create() { return createAndInit(new Flare_TX()); }

bool Flare_TX::init() {
    if (!Node::init()) return false;
    visible_ = Director::getInstance()->getVisibleSize();
    alive_ = 1;
    lit_ = 0;
    fading_ = 0;
    // Starts below the screen at x 400 to 700 and heads for x 300 to 500, so it mostly drifts
    // left.
    setPosition({400 + 300 * random01(), -50});
    if ((trail_ = ParticleSystem::create("tx/shoot.plist"))) addChild(trail_);
    setScale(0.2f);
    runAction(Sequence::create({MoveTo::create(kRise, {300 + 200 * random01(), kIgnitionHeight}),
                                CallFunc::create(this, &Flare_TX::shoot_back)}));
    return true;
}

void Flare_TX::shoot_back() {
    lit_ = 1;
    if (trail_) {
        trail_->removeFromParentAndCleanup(true);
        trail_ = nullptr;
    }
    if ((light_ = ParticleSystem::create("tx/flare.plist"))) addChild(light_);
    setScale(0.5f);
    // On a screen 480 high it sinks from 960 to 480, that is 60 a second.
    runAction(Sequence::create({MoveTo::create(kBurn, {getPositionX(), visible_.height}),
                                CallFunc::create(this, &Flare_TX::flare_m_back)}));
}

// lit_ stays 1 while the flare dies down, so a reader must check fading_ to tell the two stages
// apart.
void Flare_TX::flare_m_back() {
    fading_ = 1;
    runAction(
        Sequence::create({Spawn::create({MoveTo::create(kDieDown, {getPositionX(), visible_.height / 2}),
                                         ScaleTo::create(kDieDown, 0.05f)}),
                          CallFunc::create(this, &Flare_TX::flare_back)}));
}

void Flare_TX::flare_back() { alive_ = 0; }
