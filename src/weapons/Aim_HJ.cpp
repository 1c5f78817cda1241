/*
 * Runs the rocket launchers' reticle while a finger is down: a press resets the charge, hangs a
 * bar in the sprite's centre and starts a timer that adds 20 every 0.2 s, and the release takes
 * bar and timer away again. bar_ also tells whether a press is already running, since the timer
 * starts only when it was null.
 */
#include "weapons/Aim_HJ.h"

#include "engine/base/CreateWith.h"
#include "engine/nodes/ProgressTimer.h"
#include "hud/StraightBar.h"
#include "state/globals.h"
#include "weapons/WholeTexture.h"

using namespace engine;

Aim_HJ* Aim_HJ::createWithTexture(Texture2D* texture) {
    return createWith(
        new Aim_HJ(), [](Aim_HJ* object, auto... with) { return object->initWithTexture(with...); }, texture);
}

bool Aim_HJ::initWithTexture(Texture2D* texture) {
    if (!texture || !Sprite::initWithTexture(texture, wholeTexture(texture))) return false;
    bar_ = nullptr;
    charge_ = 0;
    // The value comes from the global player_size, not from an argument, so the global must be set
    // before the reticle is created; anything but 2 or 3 gives 0.
    initAim(player_size == 2 ? HJ1_HURT : player_size == 3 ? HJ2_HURT : 0, false);
    return true;
}

void Aim_HJ::update(float /*dt*/) {
    boderpanduan();
    // Five steps of 20 reach 100 after about a second, and the first update that sees it stops the
    // timer.
    if (charge_ > 99) {
        unschedule(&Aim_HJ::jindutiao);
        charge_ = 100;
    }
}

void Aim_HJ::touchBegan(Touch* touch, Event* /*event*/) {
    charge_ = 0;
    if (!bar_) {
        // Fills from the bottom up in five steps over a second, the launcher's interval.
        bar_ = createStraightBar("gun/AT_shoot.png", Point(0, 0), Point(0, 1), 0);
        if (bar_) {
            const Size size = getContentSize();
            bar_->setPosition(size.width / 2, size.height / 2);
            addChild(bar_, 1001);
        }
        schedule(&Aim_HJ::jindutiao, 0.2f);
    }
    anxia(touchPoint(touch));
}

void Aim_HJ::jindutiao(float /*dt*/) {
    charge_ += 20;
    if (bar_) bar_->setPercentage(static_cast<float>(charge_));  // shows at most 100
}

void Aim_HJ::touchMoved(Touch* touch, Event* /*event*/) { yidong(touchPoint(touch)); }

void Aim_HJ::touchEnded(Touch* /*touch*/, Event* /*event*/) {
    unscheduleUpdate();
    charge_ = 0;
    if (bar_) bar_->removeFromParentAndCleanup(true);
    // Must be null again after the removal, or the next press would neither build a bar nor start
    // the timer.
    bar_ = nullptr;
    unschedule(&Aim_HJ::jindutiao);
}
