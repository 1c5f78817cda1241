/*
 * Fires rockets on a timer while a finger is down. A press schedules create_paodan at one-second
 * intervals and turns the gun, a drag only turns it, and the release cancels the timer, so a tap
 * shorter than a second fires nothing. Each shot reads direction_ and target_ at the moment it
 * goes off, not at the press.
 */
#include "weapons/Player2.h"

#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/AudioEngine.h"
#include "engine/resources/TextureCache.h"
#include "state/globals.h"
#include "weapons/DirectionPictures.h"
#include "weapons/Fire_HJ.h"
#include "weapons/WholeTexture.h"

using namespace engine;

namespace {
// One picture per direction, shared by both launchers.
constexpr Size kFrame[9] = {{268, 161}, {227, 165}, {181, 167}, {128, 170}, {97, 169},
                            {124, 170}, {177, 168}, {224, 165}, {265, 161}};
}  // namespace

Player2* Player2::createWithTexture(Texture2D* texture, int kind) {
    return createWith(
        new Player2(), [](Player2* object, auto... with) { return object->initWithTexture(with...); },
        texture, kind);
}

bool Player2::initWithTexture(Texture2D* texture, int kind) {
    if (!texture || !Sprite::initWithTexture(texture, wholeTexture(texture))) return false;
    // Any kind but 3 gets the pao pictures. The sizes in kFrame have to fit both sets, since each
    // picture is cut by them.
    directionActions_ =
        createDirectionPictureActions(kind == 3 ? "gun/pao1_%d.png" : "gun/pao%d.png", kFrame);
    direction_ = 0;
    return true;
}

void Player2::touchBegan(Touch* touch, Event* /*event*/) {
    // The first rocket leaves a second after the press.
    schedule(&Player2::create_paodan, 1.0f);
    xuanzhuan(touchPoint(touch));
}

void Player2::touchMoved(Touch* touch, Event* /*event*/) { xuanzhuan(touchPoint(touch)); }

// direction_ is kept, so the gun stays turned and a new press in the same sector does not restart
// its action.
void Player2::touchEnded(Touch* /*touch*/, Event* /*event*/) { unschedule(&Player2::create_paodan); }

void Player2::create_paodan(float /*dt*/) {
    SpriteFrame* frame = hjTxFirstFrame();
    const Size size = getContentSize();
    const float x = getPositionX(), y = getPositionY();
    const int d = direction_;
    // With x = 400 and a width of 128, a left-facing gun launches at 400 - 64 + 10 = 346 and a
    // right-facing one at 400 + 64 - 10 = 454.
    Point launch;
    if (d <= 4)
        launch = {x - size.width / 2 + 10, y + size.height / 2 - 10};
    else if (d == 5)
        launch = {x - 10, y + size.height / 2 - 10};
    else
        launch = {x + size.width / 2 - 10, y + size.height / 2 - 10};
    if (MUSIC_IS_PLAY != 0) AudioEngine::getInstance()->playEffect("audio/effect/bomb.mp3", false, aimPan());
    if (Fire_HJ* rocket = Fire_HJ::createWithSpriteFrame(frame, launch, target_)) {
        // The rocket later adds its blast through its own layer pointer; without this call the
        // blast would enter HJ_tx_arr but have no parent to draw it.
        rocket->setBattleLayer(battleLayer_);
        if (battleLayer_) battleLayer_->addChild(rocket, 1999);
    }
}
