/*
 * Does the work behind two battle displays, the low-health overlay and the kill-streak banner, on
 * state structs the caller owns. The overlay goes through a test, creation, repeated pulses and
 * clearing. The streak is followed by comparing a global count with the last one seen.
 */
#include "hud/BattleFeedback.h"

#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "hud/ContinuousKill.h"
#include "state/globals.h"

using namespace engine;

namespace {
constexpr float kLowHp = 25.0f;
constexpr int kLowHpOpacity = 90;
// Divides kLowHpOpacity evenly, so the pulse lands exactly on 0 and 90 and the opacity always fits
// a uint8_t.
constexpr int kLowHpStep = 5;
constexpr Point kStreakBannerAt(641, 397);
}  // namespace

bool lowHpShouldWarn(const LowHpWarning& warning, float blood) { return blood <= kLowHp && !warning.shown; }

bool lowHpShouldClear(const LowHpWarning& warning, float blood) {
    return blood >= kLowHp && warning.overlay != nullptr;
}

void createLowHpOverlay(LowHpWarning& warning, Node* layer) {
    warning.opacity = kLowHpOpacity;
    warning.step = kLowHpStep;
    warning.shown = true;
    Sprite* overlay = Sprite::create("tx/hp_low.png");
    if (!overlay || !layer) return;
    const Size visible = Director::getInstance()->getVisibleSize();
    overlay->setPosition(visible.width / 2, visible.height / 2);
    overlay->setOpacity(static_cast<uint8_t>(warning.opacity));
    layer->addChild(overlay, 3000);
    warning.overlay = overlay;
}

// The step is subtracted, so a positive one fades out. The turn is decided before moving: at 0 the
// step becomes -5 and the result is 5; at 90 it becomes 5 and the result is 85.
void pulseLowHp(LowHpWarning& warning) {
    const int a = warning.opacity;
    if (a < 1)
        warning.step = -kLowHpStep;
    else if (a > kLowHpOpacity - 1)
        warning.step = kLowHpStep;
    warning.opacity = a - warning.step;
    if (warning.overlay) warning.overlay->setOpacity(static_cast<uint8_t>(warning.opacity));
}

void clearLowHp(LowHpWarning& warning) {
    warning.shown = false;
    if (warning.overlay) warning.overlay->removeFromParentAndCleanup(true);
    warning.overlay = nullptr;
}

// A count of 1 restarts the timer but shows no banner; a fall to 0 is recorded and returns false.
bool followKillStreak(KillStreak& streak, Node* layer) {
    if (SUCCESSIVE_KILL_ARMOR == streak.lastSeen) return false;
    streak.lastSeen = SUCCESSIVE_KILL_ARMOR;
    if (streak.lastSeen > 1) {
        if (streak.banner) streak.banner->removeFromParentAndCleanup(true);
        streak.banner = nullptr;
        ContinuousKill* banner = ContinuousKill::create(streak.lastSeen, kStreakBannerAt);
        if (banner && layer) {
            layer->addChild(banner, 1000);
            streak.banner = banner;
        }
    }
    return streak.lastSeen > 0;
}

// The banner only reports its end, so it is removed here and the pointer dropped with it.
void removeFinishedStreakBanner(KillStreak& streak) {
    if (!streak.banner || streak.banner->alive() != 0) return;
    streak.banner->removeFromParentAndCleanup(true);
    streak.banner = nullptr;
}

void endKillStreak() { SUCCESSIVE_KILL_ARMOR = 0; }
