/*
 * Tests loading the saved progress into the globals and the rule that turns a goal into a rank.
 * The usual path is to plant keys in the store, call loadSavedProgress, then compare the globals
 * and, where it matters, the store, since some corrections are written back and others stay in
 * memory. The first load returns true and also creates the lists and preloads the sounds; a later
 * one returns false and only reloads values. stored gives -999 for a missing key, which is how the
 * tests see that nothing was written.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

#include "app/FreshStoreFixture.h"
#include "engine/base/Array.h"
#include "engine/platform/NullAudioEngine.h"
#include "state/Armour.h"
#include "state/Rank.h"
#include "state/SavedProgress.h"
#include "state/globals.h"

namespace {

using SavedProgress = FreshStore;

TEST_F(SavedProgress, FreshInstallLoadsZerosAndUnlocksTheFirstLevel) {
    EXPECT_TRUE(loadSavedProgress());
    EXPECT_EQ(unlock_level, 1);
    EXPECT_EQ(stored("UnLockLevel"), 1);
    for (int count : {Coin, GOAL, PLAYER_LEVEL, player_blood_shu, player_armor, shoulei_shu, flare_shu,
                      hb_shu, kx_shu, MISSIONKILL, GUN1_LEVEL, GUN4_LEVEL, achieveKillSoldier})
        EXPECT_EQ(count, 0);
    EXPECT_EQ(player_size, 0);
    // The program starts with this at 1, but a missing key loads as 0.
    EXPECT_EQ(MUSIC_IS_PLAY, 0);
    EXPECT_FALSE(MERCENARY_IS_ZB);  // absent reads false, whatever the start value was
    EXPECT_FALSE(isTodayMissionReceive);
    // Levels of 0 lead to the mercenary's start values: 1, 20 and 20.
    EXPECT_EQ(AI_GUN_HURT, 1);
    EXPECT_EQ(MERCENARY_ARMOR, 20.0f);
    EXPECT_EQ(MERCENARY_BLOOD, 20.0f);
    // Nothing else is written on a fresh install.
    EXPECT_EQ(stored("goal"), -999);
    EXPECT_EQ(stored("isMusicPlay"), -999);
}

TEST_F(SavedProgress, GoalIsClampedAndSavedRankIsClampedInMemoryOnly) {
    store()->setIntegerForKey("goal", 70000);
    store()->setIntegerForKey("playerLevel", 20);
    loadSavedProgress();
    EXPECT_EQ(GOAL, 60000);
    EXPECT_EQ(PLAYER_LEVEL, 15);
    // Opening the store again shows what was really saved: the goal was cut and written back,
    // while the rank of 20 was cut to 15 only in memory.
    reopen();
    EXPECT_EQ(stored("goal"), 60000);
    EXPECT_EQ(stored("playerLevel"), 20);

    // 59999 is below the clamp and stays as it is.
    store()->setIntegerForKey("goal", 59999);
    loadSavedProgress();
    EXPECT_EQ(GOAL, 59999);
}

// Plants a value under each listed key, loads, and checks that it arrived in the global paired
// with that key.
TEST_F(SavedProgress, EveryKeyReachesItsGlobal) {
    struct IntKey {
        const char* key;
        const int* global;
    };
    const IntKey ints[] = {
        {"ArmorShu", &player_armor},
        {"BloodShu", &player_blood_shu},
        {"FlareShu", &flare_shu},
        {"ShouLeiShu", &shoulei_shu},
        {"HBShu", &hb_shu},
        {"KXShu", &kx_shu},
        {"playerSize", &player_size},
        {"UnLockLevel", &unlock_level},
        {"goal", &GOAL},
        {"playerLevel", &PLAYER_LEVEL},
        {"shop1", &SHOP1_IS_BUY},
        {"shop2", &SHOP2_IS_BUY},
        {"shop3", &SHOP3_IS_BUY},
        {"shop4", &SHOP4_IS_BUY},
        {"shop1ZB", &SHOP1_IS_ZB},
        {"shop2ZB", &SHOP2_IS_ZB},
        {"shop3ZB", &SHOP3_IS_ZB},
        {"shop4ZB", &SHOP4_IS_ZB},
        {"coin", &Coin},
        {"soldier", &achieveKillSoldier},
        {"armored", &achieveKillArmored},
        {"battlePlane", &achieveKillBattlePlane},
        {"missionKill", &MISSIONKILL},
        {"Gun1Level", &GUN1_LEVEL},
        {"Gun2Level", &GUN2_LEVEL},
        {"Gun3Level", &GUN3_LEVEL},
        {"Gun4Level", &GUN4_LEVEL},
        {"mercenaryFireLevel", &MERCENARY_FIRE_LEVEL},
        {"mercenaryArmorLevel", &MERCENARY_ARMOR_LEVEL},
        {"mercenaryBloodLevel", &MERCENARY_BLOOD_LEVEL},
        {"isMusicPlay", &MUSIC_IS_PLAY},
    };
    struct BoolKey {
        // An owning string, because the numbered achievement keys are put together at run time and
        // a plain pointer to them would dangle.
        std::string key;
        const bool* global;
    };
    std::vector<BoolKey> bools = {
        {"toDayMissionCom", &TODAYMISSIONISCOMPLETE},
        {"isTodayMissionReceive", &isTodayMissionReceive},
        {"mercenaryIsBuy", &MERCENARY_IS_BUY},
        {"mercenaryIsZB", &MERCENARY_IS_ZB},
        {"recruitLogin", &RECRUIT_LOGIN},
        {"ArmorOnceUse", &ARMOR_ONCE_USE},
        {"teachFlare", &TEACH_USE_FLARE},
        {"isFirstTeach", &IS_FIRST_TEACH},
    };
    for (int i = 0; i < 12; ++i) {
        bools.push_back({"achieveComplete" + std::to_string(i), &achieveIsComplete[i]});
        bools.push_back({"achievementReceive" + std::to_string(i), &achieveIsReceive[i]});
    }

    // Distinct values, small enough for every clamp, so a swapped key shows.
    int value = 1;
    // Runs through 2, 3 and so on to 8, then 1, and repeats. Neighbouring rows therefore differ,
    // and the values stay below limits such as rank 15.
    for (const IntKey& k : ints) store()->setIntegerForKey(k.key, value++ % 8 + 1);
    for (const BoolKey& k : bools) store()->setBoolForKey(k.key.c_str(), true);
    store()->setFloatForKey("ArmorBlood", 37.5f);
    resetGlobals();
    // Some of these flags start as true after a reset, so without this they would pass even if
    // their key was never read. The const_cast is allowed because the globals themselves are not
    // const.
    for (const BoolKey& k : bools) *const_cast<bool*>(k.global) = false;

    loadSavedProgress();
    // Restarting the counter replays the same sequence, so ints must be walked in the same order
    // as when it was stored.
    value = 1;
    for (const IntKey& k : ints) EXPECT_EQ(*k.global, value++ % 8 + 1) << k.key;
    for (const BoolKey& k : bools) EXPECT_TRUE(*k.global) << k.key;
    EXPECT_EQ(G_ARMOR_BLOOD, 37.5f);
}

// Strength is held between -100 and 100. A value a little below 0 is legitimate and must come back
// exactly, so the lower limit is not 0.
TEST_F(SavedProgress, ASpentVestReadsBackAsSavedAndOnlyImpossibleStrengthsAreBroughtBack) {
    const std::pair<float, float> cases[] = {
        {-0.125f, -0.125f}, {-1.5f, -1.5f}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {150, 100}, {-1e9f, -100},
    };
    for (auto [saved, loaded] : cases) {
        store()->setFloatForKey("ArmorBlood", saved);
        loadSavedProgress();
        EXPECT_EQ(G_ARMOR_BLOOD, loaded) << saved;
    }
    // What the store cannot hold as a number reads as no strength at all.
    for (float notANumber : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(armourInRange(notANumber), 0) << notANumber;
}

TEST_F(SavedProgress, MercenaryStartValuesFollowTheLevels) {
    store()->setIntegerForKey("mercenaryFireLevel", 4);
    store()->setIntegerForKey("mercenaryArmorLevel", 8);
    store()->setIntegerForKey("mercenaryBloodLevel", 9);  // out of the table: keeps the value
    // A value no level is expected to give, so it is clear that level 9 left it alone.
    MERCENARY_BLOOD = 11;
    loadSavedProgress();
    EXPECT_EQ(AI_GUN_HURT, 5);
    EXPECT_EQ(MERCENARY_ARMOR, 60.0f);
    EXPECT_EQ(MERCENARY_BLOOD, 11.0f);
}

TEST_F(SavedProgress, ReturningToTheMenuReloadsButKeepsTheLists) {
    // setInstance takes ownership, so audio is a borrowed pointer, used only until the instance is
    // replaced at the end of the test.
    auto* audio = static_cast<engine::NullAudioEngine*>(
        engine::AudioEngine::setInstance(std::make_unique<engine::NullAudioEngine>()));
    ASSERT_TRUE(loadSavedProgress());
    using Kind = engine::NullAudioEngine::Kind;
    EXPECT_EQ(audio->count(Kind::PreloadMusic), 4);
    EXPECT_EQ(audio->count(Kind::PreloadEffect), 13);
    // The music is preloaded before the effects: the first call is the menu track and the last is
    // an effect.
    EXPECT_EQ(audio->calls().front().path, "audio/bgMusic/menu.mp3");
    EXPECT_EQ(audio->calls().back().path, "audio/effect/reload.ogg");
    // Remembers the pointers from the first load so that the second can be shown to keep the same
    // list objects and not build equal ones.
    engine::Array* lists[] = {npc_arr, DZ_k_arr, layer_arr, HJ_tx_arr,  player_arr, flare_arr,
                              HB_arr,  HBTX_arr, HBTX_shan, someObject, KX_BT};
    for (engine::Array* list : lists) ASSERT_NE(list, nullptr);
    engine::AutoreleasePool::instance().drain();  // the lists outlive the frame
    // A marker: if the second load emptied this list, the count of 1 below would fail.
    flare_arr->addObject(engine::Array::create());

    store()->setIntegerForKey("coin", 250);
    // False means the one-time work was skipped, yet the changed coins are still picked up.
    EXPECT_FALSE(loadSavedProgress());
    EXPECT_EQ(Coin, 250);
    engine::Array* again[] = {npc_arr, DZ_k_arr, layer_arr, HJ_tx_arr,  player_arr, flare_arr,
                              HB_arr,  HBTX_arr, HBTX_shan, someObject, KX_BT};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(again[i], lists[i]) << i;
    EXPECT_EQ(flare_arr->count(), 1u);
    // 4 tracks and 13 effects make 17, so the second load added no call.
    EXPECT_EQ(audio->calls().size(), 17u);  // preloaded once only
    engine::AudioEngine::setInstance(nullptr);
}

// Loading does not correct these numbers, so code that uses one as a table index has to clamp it
// first, as gunIndex does for a gun number of 7.
TEST_F(SavedProgress, OutOfRangeValuesAreKeptAsReadAndNotRewritten) {
    store()->setIntegerForKey("playerSize", 7);
    store()->setIntegerForKey("UnLockLevel", 12);
    // Only the top of the rank is limited on loading; a negative rank stays as read.
    store()->setIntegerForKey("playerLevel", -2);
    loadSavedProgress();
    EXPECT_EQ(player_size, 7);
    EXPECT_EQ(unlock_level, 12);
    EXPECT_EQ(PLAYER_LEVEL, -2);
    EXPECT_EQ(stored("playerSize"), 7);
    EXPECT_EQ(stored("UnLockLevel"), 12);
}

TEST_F(SavedProgress, NegativeCountsLeftByAWrappedTotalLoadAsZero) {
    const std::pair<const char*, int*> counts[] = {{"coin", &Coin},
                                                   {"goal", &GOAL},
                                                   {"soldier", &achieveKillSoldier},
                                                   {"armored", &achieveKillArmored},
                                                   {"battlePlane", &achieveKillBattlePlane},
                                                   {"missionKill", &MISSIONKILL}};
    // INT_MIN stands for a total that ran past the top of an int and wrapped.
    for (auto [key, global] : counts) store()->setIntegerForKey(key, INT_MIN);
    loadSavedProgress();
    for (auto [key, global] : counts) EXPECT_EQ(*global, 0) << key;
    // Brought up in memory only: the store keeps what it held.
    for (auto [key, global] : counts) EXPECT_EQ(stored(key), INT_MIN) << key;
}

// applyRankRule saves the goal in any case, but below 500 it leaves the rank key unwritten, so 499
// is stored while playerLevel is still missing.
TEST_F(SavedProgress, RankRuleSavesGoalAndRankFromTheFirstThreshold) {
    GOAL = 499;
    applyRankRule();
    EXPECT_EQ(PLAYER_LEVEL, 0);
    EXPECT_EQ(stored("goal"), 499);
    EXPECT_EQ(stored("playerLevel"), -999);

    // 3000 is the third threshold. 59999 and 60000 lie on either side of the last one, so the rank
    // changes from 14 to 15 between them.
    constexpr std::pair<int, int> kSteps[] = {{500, 1}, {3000, 3}, {59999, 14}, {60000, 15}};
    for (auto [goal, rank] : kSteps) {
        GOAL = goal;
        applyRankRule();
        EXPECT_EQ(PLAYER_LEVEL, rank);
        EXPECT_EQ(stored("playerLevel"), rank);
        EXPECT_EQ(stored("goal"), goal);
    }
}

}  // namespace
