/*
 * Makes a machine gun fire visibly and audibly while a finger is down. A press starts two timers:
 * Myupdate, every 0.05 s, sends out a tracer and a casing, and SoundUpdate, every 0.1 s, plays the
 * shot. xuanzhuan sets direction_, which decides the muzzle, the tracer spread and the casing
 * port. count_ tells whether this press has had its flash yet, and the release resets it.
 */
#include "weapons/Player1.h"

#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"
#include "engine/base/Random.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/AudioEngine.h"
#include "engine/resources/TextureCache.h"
#include "state/globals.h"
#include "weapons/DirectionPictures.h"
#include "weapons/Fire.h"
#include "weapons/Zd1.h"
#include "weapons/Zd2.h"

using namespace engine;

namespace {
bool soundAllowed() { return MUSIC_IS_PLAY != 0 && ENTER_TEACH && isWin == 0; }
}  // namespace

Player1* Player1::createWithSpriteFrame(SpriteFrame* frame, int kind) {
    return createWith(
        new Player1(), [](Player1* object, auto... with) { return object->initWithSpriteFrame(with...); },
        frame, kind);
}

bool Player1::initWithSpriteFrame(SpriteFrame* frame, int kind) {
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    directionActions_ = createMachineGunFiringActions(kind == 1);
    flash_ = nullptr;
    count_ = 0;
    direction_ = 0;
    return true;
}

void Player1::touchBegan(Touch* touch, Event* /*event*/) {
    schedule(&Player1::Myupdate, 0.05f);
    xuanzhuan(touchPoint(touch));
    schedule(&Player1::SoundUpdate, 0.1f);
}

void Player1::touchMoved(Touch* touch, Event* /*event*/) {
    xuanzhuan(touchPoint(touch));
    // The flash appears only with the first Myupdate of a press, so an earlier drag just turns the
    // gun. xuanzhuan has to run first, because the flash follows the new direction_.
    if (flash_) flash_->moveWithGun(direction_);
}

void Player1::touchEnded(Touch* /*touch*/, Event* /*event*/) {
    unschedule(&Player1::Myupdate);
    stopAllActions();  // keeps whatever firing frame is shown
    // No action carries the tag 0, so the next press starts the firing action again even if the
    // gun faces the same way.
    direction_ = 0;
    count_ = 0;
    if (flash_) {
        flash_->removeFromParentAndCleanup(true);
        flash_ = nullptr;
    }
    if (soundAllowed()) AudioEngine::getInstance()->playEffect("audio/effect/diaoluo.wav");
    unschedule(&Player1::SoundUpdate);
}

void Player1::SoundUpdate(float /*dt*/) {
    if (soundAllowed()) SOUND_EFFECT_ID[1] = AudioEngine::getInstance()->playEffect("audio/effect/fire.wav", false, aimPan());
}

void Player1::Myupdate(float /*dt*/) {
    const Size size = getContentSize();
    const float w = size.width, h = size.height;
    const float x = getPositionX(), y = getPositionY();
    const int d = direction_;

    // Muzzle, horizontal spread of the tracers and the casing port, by the side the gun faces.
    Point muzzle, port;
    // The muzzle is in the coordinates of the gun's parent, the port in the gun's own, as the
    // casing becomes its child. With x = 400 and w = 100, a left-facing muzzle lies at 400 - 50 +
    // 10 = 360. Direction 0 counts as left.
    float spread;
    if (d < 5) {
        muzzle = {x - w / 2 + 10, y + h / 2 - 10};
        spread = 10;
        port = {w / 2 - 30, 80};
    } else if (d == 5) {
        muzzle = {x - 10, y + h / 2 - 10};
        spread = 30;
        port = {0, 70};
    } else {
        muzzle = {x + w / 2 - 10, y + h / 2 - 10};
        spread = 10;
        port = {20, 100};
    }

    TextureCache* cache = TextureCache::getInstance();
    // count_ moves on even if the flash could not be made, so it is tried once per press.
    if (count_ == 0) {
        flash_ = Fire::createWithTexture(cache->addImage("gun/fire.png"), muzzle);
        if (flash_ && battleLayer_) battleLayer_->addChild(flash_, 1000);
        ++count_;
    }
    // The flash is preferred because moveWithGun may have shifted it away from the computed
    // muzzle.
    const Point from = flash_ ? flash_->getPosition() : muzzle;
    // A random01() of 0.5 leaves the tracer on the flash; at a spread of 10, a value of 0 shifts
    // it by -5 across and -10 down.
    const Point start(from.x + random01() * spread - spread / 2, from.y + random01() * 20 - 10);

    Zd2* tracer = Zd2::createWithTexture(cache->addImage("gun/zd_fire.png"), d, target_, start);
    if (tracer && battleLayer_) battleLayer_->addChild(tracer, 999);
    if (Zd1* casing = Zd1::createWithTexture(cache->addImage("gun/zd.png"), port)) addChild(casing);

    // Most tracers fly unseen; more show when the gun fires to the left.
    const bool hide =
        d < 5 ? static_cast<int>(random01() * 10) <= 5 : static_cast<int>(random01() * 100) <= 90;
    // After truncation, 0 to 5 out of ten values hide a left-going tracer, about 60 percent, and 0
    // to 90 out of a hundred hide the others, about 91 percent.
    if (tracer && hide) tracer->setVisible(false);
}
