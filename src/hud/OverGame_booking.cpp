// The booking of a finished battle into the saved progress, run by OverGame::init
// before anything is drawn, so progress is kept even if the player leaves at once.

#include <algorithm>
#include <cstdio>

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "hud/OverGame.h"
#include "state/Counters.h"
#include "state/Ledger.h"
#include "state/LevelTable.h"
#include "state/Rank.h"
#include "state/SavedState.h"
#include "state/globals.h"

namespace {

constexpr int kTutorialLevel = 1;
constexpr int kMaxGoal = 60000;
constexpr int kNewcomerBonus = 500;
constexpr int kVictoryTrack = 2;
constexpr int kDefeatTrack = 3;

// Which of this battle's kills a daily mission counts, and on what condition.
enum class Kills { None, Airplane, Cheliang, Bubing };
enum class When { Always, Sea, Land, GoldGun, Rocket, Shotgun };
struct MissionCount {
    Kills kills;
    When when;
};
// By TODAYMISSION; missions 2, 6 and 7 are counted during the battle itself.
constexpr MissionCount kMissionCounts[10] = {
    {Kills::Airplane, When::Always}, {Kills::Cheliang, When::Sea},  {Kills::None, When::Always},
    {Kills::Bubing, When::GoldGun},  {Kills::Bubing, When::Rocket}, {Kills::Bubing, When::Always},
    {Kills::None, When::Always},     {Kills::None, When::Always},   {Kills::Bubing, When::Shotgun},
    {Kills::Cheliang, When::Land},
};

bool holds(When when) {
    switch (when) {
        case When::Always:
            return true;
        case When::Sea:
            return IsSkyOrLand == 1;
        case When::Land:
            return IsSkyOrLand == 0;
        case When::GoldGun:
            return player_size == 1;
        case When::Rocket:
            return player_size == 2 || player_size == 3;
        case When::Shotgun:
            return player_size == 4;
    }
    return false;
}

int killsOf(Kills kills) {
    switch (kills) {
        case Kills::None:
            return 0;
        case Kills::Airplane:
            return K_airplane;
        case Kills::Cheliang:
            return K_cheliang;
        case Kills::Bubing:
            return K_bubing;
    }
    return 0;
}

// This battle's kills that count for today's mission; an unknown mission counts none.
int missionKills() {
    if (TODAYMISSION < 0 || TODAYMISSION >= 10) return 0;
    const MissionCount& count = kMissionCounts[TODAYMISSION];
    return holds(count.when) ? killsOf(count.kills) : 0;
}

// Starts one of the result tracks once, marking it as the one playing.
void playResultTrack(int track, const char* path) {
    if (MUSIC_IS_PLAY == 0 || MUSIC_BACKGROUND_PLAY[track]) return;
    engine::AudioEngine::getInstance()->playBackgroundMusic(path, false);
    std::fill(std::begin(MUSIC_BACKGROUND_PLAY), std::end(MUSIC_BACKGROUND_PLAY), false);
    MUSIC_BACKGROUND_PLAY[track] = true;
}

// Item stocks by supply kind: 0 health packs, 1 vests, 2 grenades, 3 flares.
int* const kStocks[4] = {&player_blood_shu, &player_armor, &shoulei_shu, &flare_shu};

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// Everything a booking may change in the progress, so that a write the store
// refuses leaves memory as it leaves the file: without any of this result.
struct BookedState {
    int unlock = 0, goal = 0, rank = 0, soldier = 0, armored = 0, plane = 0, missionKill = 0;
    int stocks[4] = {}, gained[4] = {};
    bool recruit = false, flick = false, complete[12] = {}, receive[12] = {};

    static BookedState take() {
        BookedState s;
        s.unlock = unlock_level;
        s.goal = GOAL;
        s.rank = PLAYER_LEVEL;
        s.soldier = achieveKillSoldier;
        s.armored = achieveKillArmored;
        s.plane = achieveKillBattlePlane;
        s.missionKill = MISSIONKILL;
        for (int i = 0; i < 4; ++i) {
            s.stocks[i] = *kStocks[i];
            s.gained[i] = GAIN_SUPPLY_COUNT[i];
        }
        s.recruit = RECRUIT_LOGIN;
        s.flick = FLICK_RECRUIT_PACK;
        std::copy(std::begin(achieveIsComplete), std::end(achieveIsComplete), s.complete);
        std::copy(std::begin(achieveIsReceive), std::end(achieveIsReceive), s.receive);
        return s;
    }
    void restore() const {
        unlock_level = unlock;
        GOAL = goal;
        PLAYER_LEVEL = rank;
        achieveKillSoldier = soldier;
        achieveKillArmored = armored;
        achieveKillBattlePlane = plane;
        MISSIONKILL = missionKill;
        for (int i = 0; i < 4; ++i) {
            *kStocks[i] = stocks[i];
            GAIN_SUPPLY_COUNT[i] = gained[i];
        }
        RECRUIT_LOGIN = recruit;
        FLICK_RECRUIT_PACK = flick;
        std::copy(std::begin(complete), std::end(complete), achieveIsComplete);
        std::copy(std::begin(receive), std::end(receive), achieveIsReceive);
    }
};

}  // namespace

void OverGame::book() {
    if (kind_ == kVictory) {
        GUANKA_SHU = convertLevelNumber(GUANKA_SHU);
        won_ = true;
        playResultTrack(kVictoryTrack, "audio/bgMusic/gameWin.ogg");
    }
    if (kind_ == kDefeat) playResultTrack(kDefeatTrack, "audio/bgMusic/gameLost.ogg");
    // The dozen keys of a result reach the store together or not at all.
    const BookedState before = BookedState::take();
    const bool saved = store()->writeTogether([this] {
        if (kind_ == kVictory) bookVictory();
        if (kind_ == kDefeat) bookDefeat();
        bookNewcomerBonus();
        saveGlobal(G_ARMOR_BLOOD);
        if (GUANKA_SHU != kTutorialLevel) bookKills();
    });
    if (!saved) {
        before.restore();
        engine::logFormat(engine::LogCategory::Store, engine::LogPriority::Error,
                          "result: the store refused the battle's result; nothing of it was booked");
    }
}

void OverGame::bookVictory() {
    if (GUANKA_SHU == unlock_level) {
        unlock_level = std::min(GUANKA_SHU + 1, kLevelCount);
        saveGlobal(unlock_level);
    }
    // The lesson's stocks live in memory only: saving them would overwrite the
    // items a returning player owns.
    if (GUANKA_SHU == kTutorialLevel) return;
    Ledger stocks;
    for (int* stock : kStocks) stocks.grant(*stock, 0);
    stocks.book();  // part of the result's one write
}

void OverGame::bookDefeat() {
    // Pick-ups are kept only for the kinds the player used in the lost battle.
    Ledger takenBack;
    for (int i = 0; i < 4; ++i) {
        if (GAIN_SUPPLY_USE[i]) continue;
        takenBack.grant(*kStocks[i], -GAIN_SUPPLY_COUNT[i]);
        GAIN_SUPPLY_COUNT[i] = 0;
    }
    takenBack.keepInMemory();
}

void OverGame::bookNewcomerBonus() {
    if (GUANKA_SHU != kTutorialLevel || !RECRUIT_LOGIN) return;
    FLICK_RECRUIT_PACK = true;
    GOAL = std::min(saturatingAdd(GOAL, kNewcomerBonus), kMaxGoal);
    applyRankRule();
    RECRUIT_LOGIN = false;
    saveGlobal(RECRUIT_LOGIN);
}

void OverGame::bookKills() {
    countUp(achieveKillSoldier, K_bubing);
    saveGlobal(achieveKillSoldier);
    countUp(achieveKillArmored, saturatingAdd(K_cheliang, K_tank));
    saveGlobal(achieveKillArmored);
    countUp(achieveKillBattlePlane, K_airplane);
    saveGlobal(achieveKillBattlePlane);

    GOAL = std::min(saturatingAdd(GOAL, _goal), kMaxGoal);
    applyRankRule();

    for (int i = 0; i < 12; ++i) {
        loadGlobal(achieveIsComplete[i]);
        loadGlobal(achieveIsReceive[i]);
    }

    countUp(MISSIONKILL, missionKills());
    saveGlobal(MISSIONKILL);
}
