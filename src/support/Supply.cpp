/*
 * Builds a crate with a randomly drawn content and lets it sink by a fixed step per update. init
 * draws the start point and the kind, supplyAction assembles body and parachute, and update then
 * moves the node until it reaches kGround. A hit from outside only sets state_; the next update
 * above the ground turns it into a burst and kOpened.
 */
#include "support/Supply.h"

#include <algorithm>
#include <array>

#include "enemies/Air_TX.h"
#include "engine/core/Director.h"
#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/AudioEngine.h"
#include "state/globals.h"
#include "support/PictureOrEmpty.h"

using namespace engine;

namespace {

// Upper bounds of the draw (0 to 99) for kinds 1 to 5; a bound below the previous one
// means the kind never comes on that battlefield.
using Bounds = std::array<int, 5>;
// At night draws 0 to 10 give kind 1, 11 to 20 kind 2, 21 to 45 kind 3, 46 to 70 kind 4 and 71 to
// 99 kind 5.
constexpr Bounds kNight = {10, 20, 45, 70, 99};
constexpr Bounds kContent5Day = {25, 49, 49, 49, 99};
constexpr Bounds kDay = {20, 40, 70, 70, 99};

constexpr const char* kBodies[5] = {"UI/awardBlood.png", "UI/awardArmor.png", "UI/awardGrenade.png",
                                    "UI/awardFlare.png", "UI/awardCoin.png"};

}  // namespace

Supply* Supply::create() { return createAndInit(new Supply()); }

int Supply::kindForDraw(int draw) {
    const Bounds& bounds = IsNight == 1 ? kNight : GUANKA_SHU == 5 ? kContent5Day : kDay;
    // Finds the first bound not below the draw, so a repeated bound is never chosen: by kDay 70
    // gives kind 3 and 71 kind 5. The clamp keeps the draw within the last bound, 99, and so the
    // kind within 5.
    const auto upper = std::lower_bound(bounds.begin(), bounds.end(), std::clamp(draw, 0, 99));
    return static_cast<int>(upper - bounds.begin()) + 1;
}

bool Supply::init() {
    if (!Node::init()) return false;
    state_ = kFalling;
    const float x = 200 + 400 * random01();
    const float y = 500 + 200 * random01();
    start_ = Point(x, y);
    supplyAction(kindForDraw(static_cast<int>(random01() * 100)));
    scheduleUpdate();
    return true;
}

void Supply::supplyAction(int kind) {
    kind_ = std::clamp(kind, static_cast<int>(kHealthPack), static_cast<int>(kCoins));
    fallSpeed_ = -1;
    fallAcceleration_ = 0.3f;
    body_ = pictureOrEmpty(kBodies[kind_ - 1]);
    setPosition(start_);
    addChild(body_);
    parachute_ = pictureOrEmpty("UI/parachute.png");
    parachute_->setAnchorPoint({0.5f, 0});
    const Size size = body_->getContentSize();
    parachute_->setPosition({size.width / 2, size.height});
    body_->addChild(parachute_);
}

void Supply::update(float) {
    // Steps are per call, not per second: the first is 1 down, then the speed settles at -0.7
    // because the acceleration drops from 0.3 to 0 at once.
    setPositionY(getPositionY() + fallSpeed_);
    fallSpeed_ += fallAcceleration_;
    fallAcceleration_ = std::max(0.0f, fallAcceleration_ - 0.5f);
    if (getPositionY() <= kGround) {
        setPositionY(kGround);
        if (parachute_) {
            parachute_->removeFromParentAndCleanup(true);
            parachute_ = nullptr;
        }
        unscheduleUpdate();
        return;
    }
    if (state_ != kHit) return;
    Node* layer = owner() ? owner() : getParent();
    if (auto* burst = Air_TX::createWithSpriteFrame(SpriteFrame::create("tx/air_tx.png", Rect(0, 0, 64, 64)),
                                                    getPosition());
        burst && layer)
        layer->addChild(burst, 2103);
    if (MUSIC_IS_PLAY)
        AudioEngine::getInstance()->playEffect(
            "audio/effect/bomb.mp3", false,
            panAcross(getPositionX(), Director::getInstance()->getVisibleSize().width));
    // The parachute is a child of the body and goes with it, so both pointers are cleared
    // together; otherwise the landing branch would use a removed parachute.
    if (body_) body_->removeFromParentAndCleanup(true);
    body_ = nullptr;
    parachute_ = nullptr;
    state_ = kOpened;
}
