#pragma once

// The battle layer's own feedback steps: the low-health overlay and the kill
// streak. The layer keeps the state and its timers; these do the work.

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class ContinuousKill;

struct LowHpWarning {
    engine::Sprite* overlay = nullptr;  // child of the battle layer while the warning is on
    bool shown = false;
    int opacity = 0;
    int step = 0;
};

// Per-frame tests, in this order: warn at 25 or less, clear at 25 or more (so at
// exactly 25 the overlay comes and goes in the same frame).
bool lowHpShouldWarn(const LowHpWarning& warning, float blood);
bool lowHpShouldClear(const LowHpWarning& warning, float blood);
// create_lowHP's body: the overlay at the screen's centre of `layer`, z-order 3000.
// The owner then schedules its pulse every 0.05 s.
void createLowHpOverlay(LowHpWarning& warning, engine::Node* layer);
// low_HP_update's body: one pulse step, 90 down to 0 and back.
void pulseLowHp(LowHpWarning& warning);
// Clears the flag and removes the overlay; the owner unschedules its pulse.
void clearLowHp(LowHpWarning& warning);

struct KillStreak {
    int lastSeen = 0;
    ContinuousKill* banner = nullptr;  // child of the battle layer, or none
};

// Each battle frame: follows SUCCESSIVE_KILL_ARMOR. Returns true when the owner must
// restart its 2-s streak timer (unschedule, then schedule successiveUpdate).
bool followKillStreak(KillStreak& streak, engine::Node* layer);
// Each battle frame, after that: forgets a banner whose time is over.
void removeFinishedStreakBanner(KillStreak& streak);
// successiveUpdate's body: the streak ends.
void endKillStreak();
