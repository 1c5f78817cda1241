// Touches, strike buttons, tagged buttons and the machine guns' belt.
#include "battle/Game_Layer.h"
#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "hud/FenShu.h"
#include "state/Counters.h"
#include "state/SavedState.h"
#include "state/globals.h"
#include "weapons/Aim.h"
#include "weapons/WJ.h"

using namespace engine;

namespace {

// Tags carried by the button nodes and read back in menu_back; a tag outside this list plays the
// click sound there and does nothing else.
enum ButtonTag { kPause = 1, kBloodPack = 2, kGrenade = 4, kFlare = 5, kReload = 7 };

// State 3 still lets the player aim and fire, while DJ_B_down and menu_back demand exactly 0, so
// strikes and tagged buttons are refused in it.
bool battleRuns() { return isWin == 0 || isWin == 3; }

// Keep the parameter a reference: saveGlobal is given no key, only the variable itself.
void saveUnlessLesson(const int& stock) {
    if (GUANKA_SHU != 1) saveGlobal(stock);
}

void show(FenShu* counter, int value) {
    if (!counter) return;
    counter->setValue(value);
    counter->fenshuUpdate();
}

// Callers that must pause or stop a sound keep the returned id in SOUND_EFFECT_ID: slot 2 for the
// air raid's opening, 0 for its looping bombs, 3 for the nuclear warning.
unsigned playEffect(const char* path, bool loop = false) {
    return AudioEngine::getInstance()->playEffect(path, loop);
}

}  // namespace

// Weapon status runs 0 reloading, 2 waiting for a fresh press, 1 able to fire. A press turns 2
// into 1 here. A second finger is claimed but changes nothing else while the first one holds.
bool Game_Layer::touchBegan(Touch* touch, Event* event) {
    if (g_nWeaponStatus == 2) g_nWeaponStatus = 1;
    if (touchHold_) return true;
    lastTouch_ = touch->getLocation();
    // Kept because ScheduleOfShoot can end the fire from a timer, when no touch is at hand to pass
    // to stopFire.
    lastTouchObject_ = touch;
    if (battleRuns() && actAllowed_ && !blank_ && ENTER_TEACH) {
        DJ_B_down(lastTouch_, 1);
        if (g_nWeaponStatus == 1) {
            // The interval is shorter than a frame, so hit tests run every frame until the fire
            // ends.
            schedule(&Game_Layer::PZ_update, 0.0001f);
            if (gun_) gun_->touchBegan(touch, event);
            if (aim_) aim_->touchBegan(touch, event);
            firing_ = true;
            if (g_bIsShowBullet) schedule(&Game_Layer::ScheduleOfShoot, 0.1f);
        }
    }
    touchHold_ = true;
    return true;
}

Hover Game_Layer::touchHovered(Point location) {
    if (!battleRuns() || !actAllowed_ || blank_ || !ENTER_TEACH || Director::getInstance()->isPaused())
        return Hover::Stop;
    for (const Sprite* strike : {kxButton_, hbButton_})
        if (strike && strike->isVisible() && strike->boundingBox().containsPoint(location)) return Hover::Stop;
    // A finger already holds the reticle: it keeps it.
    if (aim_ && !touchHold_) aim_->hoverTo(location);
    return Hover::Aim;
}

void Game_Layer::touchMoved(Touch* touch, Event* event) {
    // After a reload or a stopped fire the same finger may still be dragging; its moves are
    // ignored until a new press.
    if (g_nWeaponStatus == 2) return;
    Point point = touch->getLocation();
    lastTouch_ = point;
    if (touchHold_ && actAllowed_ && ENTER_TEACH && !blank_) {
        DJ_B_down(point, 2);
        if (battleRuns() && g_nBullet > 0) {
            if (gun_) gun_->touchMoved(touch, event);
            if (aim_) aim_->touchMoved(touch, event);
            if (g_bIsShowBullet && g_nWeaponStatus == 0) {
                unschedule(&Game_Layer::ScheduleOfShoot);
                g_nWeaponStatus = 2;
            }
            return;
        }
        stopFire(point, touch, event, true);
        return;
    }
    stopFire(point, touch, event, false);
}

// Ends the fire without waiting for the finger to lift. Phase 3 counts as a release, so a strike
// button under the point triggers here too.
void Game_Layer::stopFire(Point point, Touch* touch, Event* event, bool whileHeld) {
    DJ_B_down(point, 3);
    unschedule(&Game_Layer::PZ_update);
    passTouchEnded(touch, event);
    // For an empty belt, startReload has just set status 0 and whileHeld is true, so the test
    // fails and the 0 stays until the reload ends. With false it would become 2 at once, and a
    // press could start firing with no rounds.
    if (g_bIsShowBullet && (whileHeld ? g_nWeaponStatus != 0 : g_nWeaponStatus == 0)) {
        unschedule(&Game_Layer::ScheduleOfShoot);
        g_nWeaponStatus = 2;
    }
    touchHold_ = false;
    resetEnemyTints();
}

void Game_Layer::touchEnded(Touch* touch, Event* event) {
    // A reloaded gun waits for the next press, but a fire still running must end here.
    if (g_nWeaponStatus == 2 && !firing_ && !touchHold_) return;
    DJ_B_down(touch->getLocation(), 3);
    unschedule(&Game_Layer::PZ_update);
    passTouchEnded(touch, event);
    if (g_bIsShowBullet) unschedule(&Game_Layer::ScheduleOfShoot);
    resetEnemyTints();
    touchHold_ = false;
}

// The event is null when ScheduleOfShoot ends the fire, so the gun's and the reticle's handlers
// must not rely on it.
void Game_Layer::passTouchEnded(Touch* touch, Event* event) {
    if (gun_) gun_->touchEnded(touch, event);
    if (aim_) aim_->touchEnded(touch, event);
    firing_ = false;
}

// Hit tests leave enemies red between frames, and once PZ_update is unscheduled no later pass
// would turn them white again.
void Game_Layer::resetEnemyTints() {
    for (Ref* entry : *npc_arr)
        if (auto* enemy = static_cast<Node*>(entry)) enemy->setColor(Color3B::white());
}

// Steps used here: 2 grenade, 3 air raid, 4 health pack, 5 nuclear strike. Outside level 1 the
// answer is always true.
bool Game_Layer::lessonAllows(int step) const { return GUANKA_SHU != 1 || teachStep_ == step; }

// Tries both strike buttons. Only phase 3 acts, so the calls for a press or a move have no effect,
// and the result is always 0.
int Game_Layer::DJ_B_down(Point point, int phase) {
    if (GUANKA_SHU == 5 || phase != 3 || isWin != 0 || IsSkyOrLand == 2) return 0;
    const bool lesson = GUANKA_SHU == 1;
    if (kx_shu > 0 && kxButton_ && kxButton_->boundingBox().containsPoint(point) && !kxRunning_ &&
        lessonAllows(3)) {
        schedule(&Game_Layer::GunBoatSound, 2.5f);
        if (MUSIC_IS_PLAY) SOUND_EFFECT_ID[2] = playEffect("audio/effect/dazhao1.ogg");
        kxRunning_ = true;
        ACMusicID = 1;
        // close_KXDZ takes 1 off every 0.09 s, so the raid lasts about 9 s. Shells start after
        // GunBoatSound's 2.5 s delay, leaving about 6.5 s of them. kxRunning_ blocks a second raid
        // until then.
        kxTime_ = 100;
        if (kxCoolDown_) kxCoolDown_->setPercentage(100);
        schedule(&Game_Layer::close_KXDZ, 0.09f);
        kxActive_ = 1;
        kx_shu -= 1;
        show(kxCounter_, kx_shu);
        saveUnlessLesson(kx_shu);
        // Lesson strikes are free practice: no mission progress.
        if (TODAYMISSION == 6 && !lesson) countUp(MISSIONKILL);
    }
    if (hb_shu > 0 && hbButton_ && hbButton_->boundingBox().containsPoint(point) && !hbRunning_ &&
        lessonAllows(5)) {
        hbActive_ = 1;
        hbRunning_ = true;
        // At 1 per 0.15 s this countdown takes about 15 s, and hbRunning_ refuses another strike
        // meanwhile.
        hbTime_ = 100;
        if (hbCoolDown_) hbCoolDown_->setPercentage(100);
        schedule(&Game_Layer::closeHeBao, 0.15f);
        launchNuclearBomb();
        hb_shu -= 1;
        show(hbCounter_, hb_shu);
        saveUnlessLesson(hb_shu);
        if (MUSIC_IS_PLAY) SOUND_EFFECT_ID[3] = playEffect("audio/effect/HBWarning.ogg");
        if (TODAYMISSION == 2 && !lesson) countUp(MISSIONKILL);
    }
    return 0;
}

void Game_Layer::GunBoatSound(float) {
    ACMusicID = 2;
    if (MUSIC_IS_PLAY) SOUND_EFFECT_ID[0] = playEffect("audio/effect/dazhao1bomb.ogg", true);
    schedule(&Game_Layer::KXDZ_create, 0.1f);
    // Runs once per raid; left scheduled, it would start another looping sound every 2.5 s.
    unschedule(&Game_Layer::GunBoatSound);
}

void Game_Layer::close_KXDZ(float) {
    kxTime_ -= 1;
    if (kxTime_ <= 0) {
        // The shell timer has no end of its own, so the countdown has to stop it along with the
        // looping sound.
        unschedule(&Game_Layer::KXDZ_create);
        unschedule(&Game_Layer::close_KXDZ);
        kxRunning_ = false;
        kxTime_ = 0;
        if (MUSIC_IS_PLAY) AudioEngine::getInstance()->stopEffect(SOUND_EFFECT_ID[0]);
        ACMusicID = 0;
        kxActive_ = 2;
    }
    if (kxCoolDown_) kxCoolDown_->setPercentage(kxTime_);
}

void Game_Layer::closeHeBao(float) {
    hbTime_ -= 1;
    if (hbTime_ <= 0) {
        unschedule(&Game_Layer::closeHeBao);
        hbTime_ = 0;
        hbRunning_ = false;
        hbActive_ = 2;
    }
    if (hbCoolDown_) hbCoolDown_->setPercentage(hbTime_);
}

void Game_Layer::menu_back(Ref* sender) {
    if (isWin != 0) return;
    if (MUSIC_IS_PLAY) playEffect("audio/effect/button.mp3");
    switch (static_cast<Node*>(sender)->getTag()) {
        case kPause: {
            if (!openPause()) break;
            // Marks the panel open, so the back key cannot stack a second one.
            isPause = 1;
            if (MUSIC_IS_PLAY) {
                auto* audio = AudioEngine::getInstance();
                // ACMusicID tells which raid sound is playing: 1 the opening, 2 the bomb loop, 0
                // none.
                if (ACMusicID == 1)
                    audio->pauseEffect(SOUND_EFFECT_ID[2]);
                else if (ACMusicID == 2)
                    audio->stopEffect(SOUND_EFFECT_ID[0]);
                audio->pauseEffect(SOUND_EFFECT_ID[3]);
            }
            break;
        }
        case kBloodPack:
            if (!lessonAllows(4)) break;
            // An empty or negative stock is put back to 0, stored and shown, with no healing.
            // Otherwise one pack sets health to 100 whatever it was: stock 3 and health 20 become
            // 2 and 100.
            if (player_blood_shu <= 0) {
                player_blood_shu = 0;
                saveUnlessLesson(player_blood_shu);
                show(bloodCounter_, player_blood_shu);
                break;
            }
            player_blood_shu -= 1;
            GAIN_SUPPLY_USE[0] = 1;
            saveUnlessLesson(player_blood_shu);
            show(bloodCounter_, player_blood_shu);
            player_blood = 100;
            break;
        case kGrenade:
            if (shoulei_shu <= 0 || !lessonAllows(2)) break;
            throwGrenade();
            shoulei_shu -= 1;
            saveUnlessLesson(shoulei_shu);
            GAIN_SUPPLY_USE[2] = 1;
            show(grenadeCounter_, shoulei_shu);
            break;
        // Flares have no lesson check. On levels 1 and 4 the spent flare is taken from memory
        // only, not from the saved stock.
        case kFlare:
            if (flare_shu <= 0) break;
            flare_create();
            flare_shu -= 1;
            show(flareCounter_, flare_shu);
            GAIN_SUPPLY_USE[3] = 1;
            if (GUANKA_SHU != 4 && GUANKA_SHU != 1) saveGlobal(flare_shu);
            break;
        case kReload:
            // Status 1 keeps a reload in progress from being restarted, and a full belt is left
            // alone.
            if (g_nBullet < magazine_ && g_nWeaponStatus == 1) startReload();
            break;
        default:
            break;
    }
}

void Game_Layer::startReload() {
    g_nWeaponStatus = 0;
    if (ammoBar_) {
        // The same action objects serve every reload, so an earlier run is stopped before the
        // object is started again.
        ammoBar_->stopAllActions();
        ammoBar_->runAction(reloadActions_->at<Action>(0));
    }
    if (reloadSprite_) {
        reloadSprite_->setVisible(true);
        reloadSprite_->stopAllActions();
        reloadSprite_->runAction(reloadActions_->at<Action>(1));
    }
    if (MUSIC_IS_PLAY && ENTER_TEACH && isWin == 0) playEffect("audio/effect/reload.ogg");
}

// Leaves status 2 rather than 1, so a finger held through the reload does not resume firing by
// itself.
void Game_Layer::RelodaActionBack() {
    g_nWeaponStatus = 2;
    g_nBullet = magazine_;
    if (reloadSprite_) reloadSprite_->setVisible(false);
}

// Spends one round per tick for player_size 0 and 1; larger sizes use no rounds here. From 2 the
// belt drops to 1 and fire goes on; from 1 or 0 it is set to 0 and the reload begins.
void Game_Layer::ScheduleOfShoot(float) {
    if (player_size > 1) return;
    const int before = g_nBullet;
    g_nBullet -= 1;
    if (before > 1) return;
    g_nBullet = 0;
    unschedule(&Game_Layer::ScheduleOfShoot);
    startReload();
    // An empty belt ends the fire just as a move that finds it empty does.
    if (firing_ || touchHold_) stopFire(lastTouch_, lastTouchObject_.get(), nullptr, true);
}
