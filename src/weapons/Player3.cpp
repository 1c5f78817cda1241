/*
 * Fires a double-barrelled shotgun while a finger is down. A press starts MyUpdate, every 0.05 s,
 * which sends out two tracers and two casings, and SoundUpdate, every 0.155 s. The first MyUpdate
 * of a press also makes a flash for each barrel; from then on the tracers start at the flashes,
 * which touchMoved shifts as the gun turns. The release stops both timers, removes the flashes and
 * resets direction_ and count_ for the next press.
 */
#include "weapons/Player3.h"

#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"
#include "engine/base/Random.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/AudioEngine.h"
#include "engine/resources/TextureCache.h"
#include "state/globals.h"
#include "weapons/DirectionPictures.h"
#include "weapons/Fire.h"
#include "weapons/WholeTexture.h"
#include "weapons/Zd1.h"
#include "weapons/Zd2.h"

using namespace engine;

namespace {
// Picture sizes for directions 1 to 9; the two sides are not exact mirrors, as direction 1 is 329
// wide and direction 9 is 333.
constexpr Size kFrame[9] = {{329, 179}, {329, 175}, {313, 174}, {292, 176}, {297, 175},
                            {292, 176}, {313, 174}, {329, 175}, {333, 179}};

// Where the two barrels' flashes start, by direction. Turned left (1 to 4) the left
// flash is measured from the gun's left edge and the right one sits at a fixed screen
// x; otherwise both are measured from the gun's centre. y is from the gun's top edge.
struct Barrels {
    float leftX, leftY, rightX, rightY;
};
// These have to agree with the shotgun tables in Fire, or the flashes jump at the first drag. For
// a gun at x = 400 and 329 wide, direction 1 gives 400 - 164.5 + 0 = 235.5, the same x as the
// first entry of kShotgunLeft.
constexpr Barrels kBarrels[9] = {
    {0, -25, 291.5f, -20},   {30, -15, 317.625f, -5}, {60, -10, 347.625f, 0},
    {85, -10, 397.625f, -5}, {-25, 0, 20, 0},         {5, 0, 55, -5},
    {45, 0, 95, -5},         {80, -5, 130, -15},      {115, -10, 165, -25},
};

// Truncated values 0 to 90 out of a hundred hide the tracer, about 91 percent; a hidden one stays
// in the battle layer.
void hideMostly(Zd2* tracer) {
    if (tracer && static_cast<int>(random01() * 100) < 91) tracer->setVisible(false);
}
}  // namespace

Player3* Player3::createWithTexture(Texture2D* texture, int kind) {
    return createWith(
        new Player3(), [](Player3* object, auto... with) { return object->initWithTexture(with...); },
        texture, kind);
}

bool Player3::initWithTexture(Texture2D* texture, int /*kind*/) {
    if (!texture || !Sprite::initWithTexture(texture, wholeTexture(texture))) return false;
    directionActions_ = createDirectionPictureActions("gun/pao3_%d.png", kFrame);
    leftFlash_ = rightFlash_ = nullptr;
    count_ = 0;
    direction_ = 0;
    return true;
}

void Player3::touchBegan(Touch* touch, Event* /*event*/) {
    schedule(&Player3::MyUpdate, 0.05f);
    xuanzhuan(touchPoint(touch));
    schedule(&Player3::SoundUpdate, 0.155f);
}

void Player3::touchMoved(Touch* touch, Event* /*event*/) {
    // Turning comes first, since both flashes are placed by the new direction_.
    xuanzhuan(touchPoint(touch));
    if (leftFlash_) leftFlash_->moveWithGun_SG_left(direction_);
    if (rightFlash_) rightFlash_->moveWithGun_SG_right(direction_);
}

void Player3::touchEnded(Touch* /*touch*/, Event* /*event*/) {
    unschedule(&Player3::MyUpdate);
    unschedule(&Player3::SoundUpdate);
    direction_ = 0;
    count_ = 0;
    // Going through the addresses lets the loop null the members themselves, so touchMoved cannot
    // reach a removed flash.
    for (Fire** flash : {&leftFlash_, &rightFlash_}) {
        if (*flash) (*flash)->removeFromParentAndCleanup(true);
        *flash = nullptr;
    }
}

void Player3::SoundUpdate(float /*dt*/) {
    // The shotgun's loop ignores the battle's outcome, and its file sits at the root.
    if (MUSIC_IS_PLAY != 0 && ENTER_TEACH)
        SOUND_EFFECT_ID[7] = AudioEngine::getInstance()->playEffect("jiqiang.mp3", false, aimPan());
}

void Player3::MyUpdate(float /*dt*/) {
    const Size size = getContentSize();
    const float w = size.width, h = size.height;
    const float x = getPositionX(), y = getPositionY();
    const int d = direction_;
    // Direction 0, before the first turn, shares the last entry with direction 9, which keeps the
    // index in range; turnedLeft is then false, so both barrels are measured from the centre.
    const Barrels& b = kBarrels[d >= 1 && d <= 8 ? d - 1 : 8];
    const bool turnedLeft = d >= 1 && d <= 4;
    const Point left(turnedLeft ? x - w / 2 + b.leftX : x + b.leftX, y + h / 2 + b.leftY);
    const Point right(turnedLeft ? b.rightX : x + b.rightX, y + h / 2 + b.rightY);

    TextureCache* cache = TextureCache::getInstance();
    if (count_ == 0) {
        for (auto [flash, at] : {std::pair{&leftFlash_, left}, std::pair{&rightFlash_, right}}) {
            *flash = Fire::createWithTexture(cache->addImage("gun/fire.png"), at);
            if (*flash) {
                (*flash)->setScale(0.7f);
                if (battleLayer_) battleLayer_->addChild(*flash, 1000);
            }
            // Counted for each barrel even when its flash could not be made, so count_ is 2 after
            // the first call and no other pair is tried during this press.
            ++count_;
        }
    }
    Texture2D* streak = cache->addImage("gun/zd_fire.png");
    // The computed points serve only when a flash is missing; otherwise the tracers leave from
    // wherever the last drag put the flashes.
    Zd2* first = Zd2::createWithTexture(streak, d, target_, leftFlash_ ? leftFlash_->getPosition() : left);
    Zd2* second =
        Zd2::createWithTexture(streak, d, target_, rightFlash_ ? rightFlash_->getPosition() : right);
    for (Zd2* tracer : {first, second})
        if (tracer && battleLayer_) battleLayer_->addChild(tracer, 999);
    // Both casings leave from one port in the gun's own coordinates: at a width of 292 it lies at
    // x = 146 - 30 = 116.
    for (int i = 0; i < 2; ++i)
        if (Zd1* casing = Zd1::createWithTexture(cache->addImage("gun/zd.png"), Point(w / 2 - 30, 80)))
            addChild(casing);
    hideMostly(first);
    hideMostly(second);
}
