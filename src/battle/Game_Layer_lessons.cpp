// The battle's lessons: the tutorial level's plan (firing, then grenades, air raid,
// health pack and nuclear strike, each a spotlight with its dialogue) and the flare
// lesson of the first night battle. While a lesson is up the spawner and the enemies
// wait; the stocks the lessons hand out stay in memory.
#include "battle/CBlank.h"
#include "battle/Game_Layer.h"
#include "engine/base/Array.h"
#include "hud/TeachLayer.h"
#include "state/CachedCast.h"
#include "state/Counters.h"
#include "state/globals.h"

using namespace engine;

namespace {

constexpr int kLessonZ = 5000;
constexpr int kLessonCount = 5;
constexpr int kFlareLesson = 5;
constexpr int kFlareDialogue = -1;
constexpr float kTutorialSpawnInterval = 1.5f;

// What closing each lesson of the tutorial level brings on: the enemy kinds that
// join, and the wait before the next lesson (0: none follows).
struct AfterLesson {
    int zhuangjiache, qingjiache, tank, xiaoniao, wuzhi;  // spawn weights, -1 unchanged
    float nextLessonIn;
};
// By the step reached when a lesson closes, 1 to 5.
constexpr AfterLesson kAfterLesson[kLessonCount] = {
    {25, 30, -1, -1, -1, 10.0f}, {-1, -1, 15, 20, -1, 20.0f}, {-1, -1, -1, -1, 10, 20.0f},
    {-1, -1, -1, -1, -1, 20.0f}, {-1, -1, -1, -1, -1, 0.0f},
};

void setWeight(int& weight, int value) {
    if (value >= 0) weight = value;
}

}  // namespace

void Game_Layer::pauseEnemies(bool pause) {
    for (Ref* entry : *npc_arr)
        if (auto* enemy = cachedCast<Node>(entry)) {
            if (pause)
                enemy->pauseSchedulerAndActions();
            else
                enemy->resumeSchedulerAndActions();
        }
}

void Game_Layer::removeLessonOverlay() {
    if (!blank_) return;
    blank_->removeFromParent();
    blank_ = nullptr;
}

void Game_Layer::createBlank(int kind) {
    actAllowed_ = false;
    blank_ = CBlank::create(kind);
    if (blank_) addChild(blank_, kLessonZ);
}

void Game_Layer::teachTime(float) {
    const int s = teachStep_;
    // Past the last lesson, or once the battle is decided (a lesson would cover the result),
    // there is nothing more to hold the battle for.
    if (s >= kLessonCount || isWin != 0) {
        unschedule(&Game_Layer::teachTime);
        return;
    }
    pauseEnemies(true);
    unschedule(&Game_Layer::create_npc);
    createBlank(s);
    if (TeachLayer* dialogue = TeachLayer::create(s + 1)) addChild(dialogue, kLessonZ);
    unschedule(&Game_Layer::teachTime);
    teachStep_ = s + 1;
}

void Game_Layer::teachFlareUpdate(float) {
    ENTER_TEACH = false;
    // A free flare for the lesson; the stock is saved only where a flare is used or booked.
    // A stock loaded from the store may already stand at the top of an int.
    countUp(flare_shu);
    pauseEnemies(true);
    unschedule(&Game_Layer::create_npc);
    blank_ = CBlank::create(kFlareLesson);
    if (blank_) addChild(blank_, kLessonZ);
    unschedule(&Game_Layer::teachFlareUpdate);
    if (TeachLayer* dialogue = TeachLayer::create(kFlareDialogue)) addChild(dialogue, kLessonZ);
}

void Game_Layer::followLessons() {
    if (!blank_ || blank_->active()) return;
    if (GUANKA_SHU == 4) {
        pauseEnemies(false);
        removeLessonOverlay();
        schedule(&Game_Layer::create_npc, Create_NPC_time);
        return;
    }
    if (GUANKA_SHU != 1) return;
    pauseEnemies(false);
    if (teachStep_ >= 1 && teachStep_ <= kLessonCount) {
        const AfterLesson& next = kAfterLesson[teachStep_ - 1];
        setWeight(zhuangjiache_BFB, next.zhuangjiache);
        setWeight(qingjiache_BFB, next.qingjiache);
        setWeight(tank_BFB, next.tank);
        setWeight(xiaoniao_BFB, next.xiaoniao);
        setWeight(wuzhi_BFB, next.wuzhi);
        if (next.nextLessonIn > 0) schedule(&Game_Layer::teachTime, next.nextLessonIn);
    }
    actAllowed_ = true;
    removeLessonOverlay();
    schedule(&Game_Layer::create_npc, kTutorialSpawnInterval);
}
