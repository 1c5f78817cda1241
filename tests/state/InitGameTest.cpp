/*
 * Tests how a battle is set up: init_game_for_map starts from a map number and init_game from a
 * row, and both leave their results in globals that the tests read back. The expected values come
 * partly from the level table itself and partly from kByContent. Other tests set gun and mercenary
 * levels, saved keys or battle lists first and check what the set-up derives, reloads, empties or
 * leaves alone. The fixture supplies the saved store through store() and stored().
 */
#include <gtest/gtest.h>

#include <climits>
#include <span>

#include "../engine/resources/ImageFiles.h"
#include "app/FreshStoreFixture.h"
#include "engine/base/Array.h"
#include "engine/resources/TextureCache.h"
#include "state/LevelTable.h"
#include "state/globals.h"
#include "state/init_game.h"

namespace {

using InitGame = FreshStore;

// What a row's content number should add to the base values, kept apart from the level table so
// that the derived numbers are checked against fixed ones.
struct ContentValues {
    // Hit points added to each of the nine enemy kinds; with 15, bubing_HP goes from 8 to 23.
    int d;
    float hurt12;    // added to HURT_NPC1 and HURT_NPC2
    float hurt3to7;  // added to HURT_NPC3 ... HURT_NPC7
    // Whole-number quotient of the enemy count by the sum of the two group sizes, as in 60 / (12 +
    // 8) = 3.
    int overRush;
};
// By content number 1 to 9.
constexpr ContentValues kByContent[] = {
    {0, 0, 0, 2},         {15, 0.05f, 0.1f, 3},  {30, 0.1f, 0.2f, 2},
    {30, 0.15f, 0.3f, 2}, {60, 0.2f, 0.4f, 1},   {75, 0.25f, 0.5f, 1},
    {90, 0.3f, 0.6f, 3},  {105, 0.35f, 0.7f, 3}, {120, 0.4f, 0.8f, 3},
};

// Maps and content numbers both start at 1 but do not run in step, so the expectation is picked by
// row.content and not by map.
TEST_F(InitGame, EveryMapGivesItsRowAndTheDerivedValuesOfItsContent) {
    for (int map = 1; map <= kLevelCount; ++map) {
        SCOPED_TRACE(map);
        init_game_for_map(map);
        const LevelRow& row = levelRow(map);
        const ContentValues& v = kByContent[row.content - 1];
        // GUANKA_SHU holds the converted number and not the map passed in: map 5 gives 6.
        EXPECT_EQ(GUANKA_SHU, convertLevelNumber(map));
        EXPECT_EQ(levelHitPointBonus(GUANKA_SHU), v.d);

        // Must stay in the order of row.weights, since the two are compared by position.
        const int weights[] = {bubing_BFB, dunbing_BFB,  zhuangjiache_BFB, qingjiache_BFB, tank_BFB,
                               wuzhi_BFB,  xiaoniao_BFB, airplane_BFB,     bota_BFB,       botaZJ_BFB};
        for (int k = 0; k < 10; ++k) EXPECT_EQ(weights[k], row.weights[k]) << "weight " << k + 1;
        EXPECT_EQ(enemy_shuliang, row.enemies);
        EXPECT_EQ(Create_NPC_time, row.spawnSeconds);
        EXPECT_EQ(IsNight, row.night);
        EXPECT_EQ(IsSkyOrLand, row.field);
        EXPECT_EQ(all_start_pos.y, row.spawnY);
        EXPECT_EQ(ALL_ATTACK_ENEMY, row.calm);
        EXPECT_EQ(ATTACK_ENEMY, row.rush);
        EXPECT_EQ(NPC_CREATE_PAUSE_TIME, row.pauseSeconds);
        EXPECT_EQ(OVER_RUSH, v.overRush);
        EXPECT_EQ(child_zhi, 998);
        EXPECT_EQ(player_blood, 100.0f);

        EXPECT_EQ(bubing_HP, 8 + v.d);
        EXPECT_EQ(qingjiaB_HP, 15 + v.d);
        EXPECT_EQ(dunbing_HP, 35 + v.d);
        EXPECT_EQ(zhuangjiache_HP, 100 + v.d);
        EXPECT_EQ(qingjiache_HP, 50 + v.d);
        EXPECT_EQ(tank_HP, 150 + v.d);
        EXPECT_EQ(wuzhi_HP, 100 + v.d);
        EXPECT_EQ(xiaoniao_HP, 60 + v.d);
        EXPECT_EQ(airplane_HP, 50 + v.d);
        // The bases here are those of a battle and differ from the program's start values:
        // HURT_NPC1 starts at 0.3 but is 0.2 with content 1. The sums are rounded, hence the
        // comparison with a small tolerance.
        EXPECT_FLOAT_EQ(HURT_NPC1, 0.2f + v.hurt12);
        EXPECT_FLOAT_EQ(HURT_NPC2, 0.5f + v.hurt12);
        EXPECT_FLOAT_EQ(HURT_NPC3, 0.7f + v.hurt3to7);
        EXPECT_FLOAT_EQ(HURT_NPC4, 1.0f + v.hurt3to7);
        EXPECT_FLOAT_EQ(HURT_NPC5, 0.25f + v.hurt3to7);
        EXPECT_FLOAT_EQ(HURT_NPC6, 0.4f + v.hurt3to7);
        EXPECT_FLOAT_EQ(HURT_NPC7, 1.0f + v.hurt3to7);
    }
    // Content 4 uses 30, not 45; content 5 (map 6) gives foot soldiers 68.
    init_game_for_map(4);
    EXPECT_EQ(bubing_HP, 38);
    init_game_for_map(6);
    EXPECT_EQ(bubing_HP, 68);
}

// A row with only the enemy count and the two group sizes set.
void initWithGroups(int enemies, int calm, int rush) {
    // Works on a copy, so the level table stays as it is for other tests and the remaining fields
    // keep the ordinary values of map 2.
    LevelRow row = levelRow(2);
    row.enemies = enemies;
    row.calm = calm;
    row.rush = rush;
    init_game(row);
}

TEST_F(InitGame, RushCountHoldsForGroupSizesWhoseSumPassesAnInt) {
    struct Case {
        int enemies, calm, rush, overRush;
    };
    // The sum and the quotient need more room than an int. INT_MIN / (INT_MIN - 1) is just below 1
    // and truncates to 0, while INT_MIN / -1 is 2147483648, one more than an int holds, and is cut
    // to INT_MAX.
    constexpr Case kCases[] = {
        {10, INT_MAX, INT_MAX, 0},  // the sum wrapped to -2 gave -5
        {INT_MAX, INT_MAX, 1, 0},   // 2^31 does not fit an int
        {INT_MIN, INT_MIN, -1, 0},
        {INT_MIN, -1, 0, INT_MAX},  // the one quotient past the top
        {40, 0, 0, 0},              // no groups: no rush to announce, and no division by 0
        {60, 12, 8, 3},             // an ordinary row as before
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.enemies << " / (" << c.calm << " + " << c.rush << ")");
        initWithGroups(c.enemies, c.calm, c.rush);
        EXPECT_EQ(OVER_RUSH, c.overRush);
        // Only the quotient is limited; the group sizes go into their globals unchanged.
        EXPECT_EQ(ALL_ATTACK_ENEMY, c.calm);
        EXPECT_EQ(ATTACK_ENEMY, c.rush);
    }
}

// Levels come from the store and can be any int, so damage must saturate and not wrap. Going down,
// only the HJ values hit the end: INT_MIN + 6 and INT_MIN + 4 still fit and come out exact.
TEST_F(InitGame, GunDamageFromStoredLevelsStopsAtTheEndsOfAnInt) {
    for (const int level : {INT_MAX, INT_MIN}) {
        GUN1_LEVEL = GUN2_LEVEL = GUN3_LEVEL = GUN4_LEVEL = level;
        init_game_for_map(2);
        EXPECT_EQ(HJ1_HURT, level);
        EXPECT_EQ(HJ2_HURT, level);
        EXPECT_EQ(GUN3_HURT, level == INT_MAX ? INT_MAX : INT_MIN + 6);
        EXPECT_EQ(GUN2_HURT, level == INT_MAX ? INT_MAX : INT_MIN + 4);
    }
}

TEST_F(InitGame, RetryOfAPlayedLevelFindsItsMapAgain) {
    init_game_for_map(5);
    EXPECT_EQ(GUANKA_SHU, 6);
    // GUANKA_SHU is already converted, so it has to be converted back into a map before the call.
    // This relies on convertLevelNumber undoing itself.
    init_game_for_map(convertLevelNumber(GUANKA_SHU));  // as the retry and restart do
    EXPECT_EQ(GUANKA_SHU, 6);
    init_game_for_map(convertLevelNumber(8));
    EXPECT_EQ(GUANKA_SHU, 8);
}

// Damage is built from a fixed base each time: 35 + 10 * 2 = 55, 50 + 10 * 5 = 100, 6 + 1 = 7 and
// 4 + 3 = 7. Were it added to the last result, HJ1_HURT would be 75 in the second battle.
TEST_F(InitGame, GunDamageIsRecomputedNotAccumulated) {
    GUN1_LEVEL = 2;
    GUN2_LEVEL = 5;
    GUN3_LEVEL = 1;
    GUN4_LEVEL = 3;
    for (int battle = 0; battle < 3; ++battle) {
        init_game_for_map(2);
        EXPECT_EQ(HJ1_HURT, 55);
        EXPECT_EQ(HJ2_HURT, 100);
        EXPECT_EQ(GUN3_HURT, 7);
        EXPECT_EQ(GUN2_HURT, 7);
        // None of the four levels changes GUN1_HURT.
        EXPECT_EQ(GUN1_HURT, 2);
    }
}

TEST_F(InitGame, MercenaryValuesComeFromTheLevelsAndLevelZeroRestoresTheStart) {
    MERCENARY_FIRE_LEVEL = 5;
    MERCENARY_ARMOR_LEVEL = 3;
    MERCENARY_BLOOD_LEVEL = 1;
    init_game_for_map(2);
    EXPECT_EQ(AI_GUN_HURT, 5);
    EXPECT_EQ(MERCENARY_ARMOR, 50.0f);
    EXPECT_EQ(MERCENARY_BLOOD, 30.0f);
    EXPECT_EQ(MERCENARY_BLOOD_ONCE_USE, 30.0f);

    // A battle wore the mercenary down; with levels 0 the next one starts whole.
    MERCENARY_FIRE_LEVEL = MERCENARY_ARMOR_LEVEL = MERCENARY_BLOOD_LEVEL = 0;
    // Worn values that differ from the start values, so the set-up has to write 20 over both.
    MERCENARY_ARMOR = 0;
    MERCENARY_BLOOD = 3;
    init_game_for_map(2);
    EXPECT_EQ(AI_GUN_HURT, 1);
    EXPECT_EQ(MERCENARY_ARMOR, 20.0f);
    EXPECT_EQ(MERCENARY_BLOOD, 20.0f);
    EXPECT_EQ(MERCENARY_BLOOD_ONCE_USE, 20.0f);

    // Levels beyond 8 are not in the table: the values stay as they are.
    MERCENARY_FIRE_LEVEL = MERCENARY_BLOOD_LEVEL = 9;
    AI_GUN_HURT = 4;
    MERCENARY_BLOOD = 12;
    init_game_for_map(2);
    EXPECT_EQ(AI_GUN_HURT, 4);
    EXPECT_EQ(MERCENARY_BLOOD, 12.0f);
    // MERCENARY_BLOOD_ONCE_USE follows MERCENARY_BLOOD even when the level gives no new value.
    EXPECT_EQ(MERCENARY_BLOOD_ONCE_USE, 12.0f);
}

TEST_F(InitGame, TutorialForcesTheBasicGunInMemoryOnly) {
    // Store and memory both start at 3, so the 0 after the tutorial can only come from the set-up.
    store()->setIntegerForKey("playerSize", 3);
    player_size = 3;
    init_game_for_map(1);
    EXPECT_EQ(player_size, 0);
    EXPECT_EQ(stored("playerSize"), 3);

    // The next battle uses the gun the shop shows equipped again.
    init_game_for_map(2);
    // Memory held 0 after the tutorial, so this 3 was read back from the store.
    EXPECT_EQ(player_size, 3);
}

// The cache, the lists and the counters are all filled beforehand, since finding them empty would
// otherwise prove nothing.
TEST_F(InitGame, EmptiesTheBattleListsTheTextureCacheAndTheSupplyCounters) {
    engine::testing::ImageFiles pictures;
    pictures.writePng("pic.png", 4, 4);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    ASSERT_NE(cache->addImage(pictures.path("pic.png")), nullptr);

    // Addresses of the globals and not their values, because the loop below puts a new list into
    // each one.
    engine::Array** emptied[] = {&DZ_k_arr, &npc_arr, &HJ_tx_arr, &player_arr, &layer_arr,
                                 &KX_BT,    &HB_arr,  &HBTX_arr,  &HBTX_shan};
    // These two lists must come through the set-up with their contents.
    engine::Array** kept[] = {&flare_arr, &someObject};
    engine::Array* token = engine::Array::create();
    for (auto lists : {std::span<engine::Array**>(emptied), std::span<engine::Array**>(kept)}) {
        for (engine::Array** list : lists) {
            *list = engine::Array::create();
            (*list)->retain();
            (*list)->addObject(token);
        }
    }
    for (int i = 0; i < 4; ++i) {
        GAIN_SUPPLY_COUNT[i] = i + 1;
        GAIN_SUPPLY_USE[i] = true;
    }
    init_game_for_map(3);
    EXPECT_EQ(cache->textureCount(), 0u);
    // Reading the count through the global also shows that the list object is still there: it is
    // emptied, not dropped.
    for (engine::Array** list : emptied) EXPECT_EQ((*list)->count(), 0u);
    for (engine::Array** list : kept) EXPECT_EQ((*list)->count(), 1u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(GAIN_SUPPLY_COUNT[i], 0);
        EXPECT_FALSE(GAIN_SUPPLY_USE[i]);
    }
}

// The five start values differ, so a stock that received another one's number shows. The keys for
// player_armor and shoulei_shu are left out on purpose.
TEST_F(InitGame, ReReadsFourItemStocksKeepingTheCurrentValueWhenAbsent) {
    player_armor = 4;
    player_blood_shu = 5;
    shoulei_shu = 6;
    flare_shu = 7;
    hb_shu = 8;
    store()->setIntegerForKey("BloodShu", 2);
    // A stored 0 counts as present and replaces the 7; only a missing key keeps the current value.
    store()->setIntegerForKey("FlareShu", 0);
    store()->setIntegerForKey("HBShu", 1);
    init_game_for_map(2);
    EXPECT_EQ(player_armor, 4);
    EXPECT_EQ(player_blood_shu, 2);
    EXPECT_EQ(shoulei_shu, 6);
    EXPECT_EQ(flare_shu, 0);
    EXPECT_EQ(hb_shu, 8);  // not one of the four
}

}  // namespace
