/*
 * Flies a helicopter in, then keeps it swaying between two points until dying turns 1. The fly-in
 * ends in m_back, which starts the first leg; each leg ends in b_back, which queues r_back, and
 * r_back picks the next leg by leg_. The actions for this are built once in setup and run again on
 * each leg. Bullets and the dying check have their own schedules beside the cycle.
 */
#include "enemies/Helicopter.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "enemies/Air_TX.h"
#include "enemies/Air_ZD.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/TextureCache.h"
#include "state/Counters.h"
#include "state/globals.h"

using namespace engine;

namespace {
constexpr double kFlightIn = 15;
constexpr double kLeg = 5;
constexpr float kVolleyInterval = 5;
}  // namespace

bool Helicopter::initWithSpriteFrame(SpriteFrame* frame, Point p) {
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    armoured = 1;
    kind = 2;
    hp = *data_.hp;
    leg_ = 0;

    const float h = visible.height;
    // Hover and sway point share a height 125 to 225 above mid-screen, and the sway point lies up
    // to 50 to either side. The control point sits halfway between them, 20 to 60 lower. With p.x
    // = 400 and a draw of 0.9, the sway point is at x 440 and the control point at x 420.
    hover_ = Point(p.x, h / 2 + 125 + 100 * random01());
    sway_ = Point(p.x + 100 * random01() - 50, hover_.y);
    control_ = Point(p.x + (sway_.x - p.x) / 2, hover_.y - (20 + 40 * random01()));
    tiltTarget_ = Point(control_.x, 2 * h);
    setPosition(p);

    Texture2D* sheet = TextureCache::getInstance()->addImage(data_.sheet);
    const float w = data_.frameWidth, fh = data_.frameHeight;
    auto* rotor = RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(
        {SpriteFrame::create(sheet, Rect(0, 0, w, fh)), SpriteFrame::create(sheet, Rect(w, 0, w, fh))},
        0.1f)));

    // Must come before the scaling below, since onSky() only tells whether init built the tilt
    // actions.
    tilt_.init();
    setScale(0.1f);
    runAction(ScaleTo::create(kFlightIn, tilt_.onSky() ? 0.6f : 1.0f));
    runAction(rotor);
    runAction(
        Sequence::create({MoveTo::create(kFlightIn, hover_), CallFunc::create(this, &Helicopter::m_back)}));

    // Both legs dip towards C on the way.
    auto leg = [this](Point end) {
        return Sequence::create(
            {BezierTo::create(kLeg, {control_, control_, end}), CallFunc::create(this, &Helicopter::b_back)});
    };
    // The order must match enum Entry, whose values action() uses as indexes.
    actions_ = Array::createWithCapacity(4);
    for (Action* entry : std::initializer_list<Action*>{
             rotor, leg(sway_), CallFunc::create(this, &Helicopter::r_back), leg(hover_)})
        actions_->addObject(entry);

    scheduleUpdate();
    schedule(&Helicopter::create_ZD, kVolleyInterval);
    return true;
}

Action* Helicopter::action(Entry entry) const { return actions_->at<Action>(entry); }

void Helicopter::swayTo(Entry legEntry) {
    // Also cuts short a sky tilt that is still rocking the unit.
    stopAllActions();
    runAction(action(Rotor));
    runAction(action(legEntry));
    schedule(&Helicopter::my_update, 0.0f);
}

void Helicopter::m_back() {
    swayTo(LegToB);
    leg_ = 1;
}

void Helicopter::b_back() {
    runAction(action(CallR));  // r_back comes on the next step of the actions
    unschedule(&Helicopter::my_update);
}

void Helicopter::r_back() {
    // After m_back leg_ is 1, so the first call here flies back to the hover point and sets 0; the
    // next one goes out again through m_back.
    if (leg_ == 0) {
        m_back();
        return;
    }
    swayTo(LegToP);
    leg_ = 0;
}

void Helicopter::my_update(float) {
    const Point at = getPosition();
    // With x as the first argument, the angle is measured from straight up: 50 to the right of the
    // target and 500 below it gives about -5.7 degrees.
    setRotation(std::atan2(tiltTarget_.x - at.x, tiltTarget_.y - at.y) * 180 / std::numbers::pi_v<float>);
}

void Helicopter::create_ZD(float) {
    Node* layer = effectLayer();
    if (!layer) return;
    const float quarter = getContentSize().width / 4;
    for (float dx : {-quarter, quarter})
        if (auto* bullet =
                Air_ZD::createWithSpriteFrame(SpriteFrame::create("bt/kongxi.png", Rect(0, 0, 20, 120)),
                                              getPosition() + Point(dx, 0), *data_.bulletDamage))
            layer->addChild(bullet, 2001);
}

void Helicopter::skyRote() { tilt_.rotate(this); }

void Helicopter::update(float) {
    tilt_.follow(this);
    if (dying != 1) return;
    unschedule(&Helicopter::create_ZD);
    unscheduleUpdate();
    if (Node* layer = effectLayer())
        if (auto* blast = Air_TX::createWithSpriteFrame(
                SpriteFrame::create("tx/air_tx.png", Rect(0, 0, 64, 64)), getPosition())) {
            layer->addChild(blast);
            blast->setScale(getScale() + 0.5f);
        }
    alive = 0;  // the wreck goes at once
    dying = 2;
    addScore(data_.rewardClass);
    shake();
    countUp(K_airplane);
}

// Takes the node out of its parent directly, whereas the plane's destroy only lowers alive.
void Helicopter::destroy() { removeFromParentAndCleanup(true); }
