// The spawner through the real battle: the shared draw, the counters, the wave rhythm.
#include <utility>

#include "battle/SpawnFixture.h"
#include "hud/EnemyOverRush.h"

using engine::Point;
using Kinds = std::vector<std::string>;

namespace {

int* const kAllWeights[] = {&bubing_BFB, &dunbing_BFB,  &zhuangjiache_BFB, &qingjiache_BFB, &tank_BFB,
                            &wuzhi_BFB,  &xiaoniao_BFB, &airplane_BFB,     &bota_BFB,       &botaZJ_BFB};
int* const kGroundWeights[] = {&bubing_BFB, &dunbing_BFB, &zhuangjiache_BFB, &qingjiache_BFB, &tank_BFB};

const Kinds kPair = {"BuBing", "QingBing"};
Kinds pairAnd(Kinds more) {
    Kinds all = kPair;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

}  // namespace

TEST_F(SpawnTest, OneSharedDrawActsAsCumulativeThresholds) {
    struct Case {
        int map;
        int draw;
        std::vector<int* const*> weights;  // set to `weight` before the tick
        int weight;
        Kinds kinds;
    };
    std::vector<int*const*> all, ground;
    for (int* const& w : kAllWeights) all.push_back(&w);
    for (int* const& w : kGroundWeights) ground.push_back(&w);
    // Map 2: soldiers 100, tank 5, armoured car 15, light vehicle 18, shield 50; air 8, 5, 5.
    const Case cases[] = {
        {2, 0, {}, 0, pairAnd({"Tank", "Xiaoniao", "Wuzhi", "Air_plane"})},
        {2, 5, {}, 0, pairAnd({"Tank", "Xiaoniao", "Wuzhi", "Air_plane"})},
        {2, 6, {}, 0, pairAnd({"ZhuangJiaC", "Xiaoniao"})},
        {2, 15, {}, 0, pairAnd({"ZhuangJiaC"})},
        {2, 16, {}, 0, pairAnd({"QingjiaC"})},
        {2, 18, {}, 0, pairAnd({"QingjiaC"})},
        {2, 19, {}, 0, pairAnd({"DunBing"})},
        {2, 50, {}, 0, pairAnd({"DunBing"})},
        {2, 51, {}, 0, kPair},
        {2, 99, {}, 0, kPair},
        // 101 fires on every draw, -1 never; the boats are not tried on land.
        {2, 99, all, 101, pairAnd({"Tank", "Xiaoniao", "Wuzhi", "Air_plane"})},
        {2, 0, all, -1, {}},
        // At sea the ground kinds are never tried, whatever their weights.
        {3, 0, {}, 0, {"Xiaoniao", "Wuzhi", "Air_plane", "Boat", "BoatZJ"}},
        {3, 99, ground, 101, {}},
        // In the sky only the aircraft come.
        {6, 99, {}, 0, {"Xiaoniao"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "map " << c.map << " draw " << c.draw << " weights " << c.weight);
        open(c.map);
        for (int* const* w : c.weights) **w = c.weight;
        const unsigned before = npc_arr->count();
        const int allKill = All_Kill;
        tick(c.draw);
        EXPECT_EQ(kindsFrom(before), c.kinds);
        EXPECT_EQ(All_Kill - allKill, static_cast<int>(c.kinds.size()));
        EXPECT_EQ(spawned(), static_cast<int>(c.kinds.size()));
    }
}

TEST_F(SpawnTest, UnitsStartOnTheirLinesWithCountdownZOrdersAndTheirOwner) {
    open(2);
    tick(0);  // soldier pair, tank, both helicopters, fighter
    ASSERT_EQ(npc_arr->count(), 6u);
    for (unsigned i = 0; i < 6; ++i) {
        auto* unit = npc_arr->at<NPC>(i);
        SCOPED_TRACE(kindName(unit));
        EXPECT_EQ(unit->getParent(), battle());
        EXPECT_EQ(unit->getZOrder(), 998 - static_cast<int>(i));
        const bool air = i >= 3;
        const bool fighter = i == 5;
        EXPECT_GE(unit->getPositionX(), 200);
        EXPECT_LT(unit->getPositionX(), fighter ? 450 : 600);
        EXPECT_FLOAT_EQ(unit->getPositionY(), air ? 480.0f / 2 + 150 : all_start_pos.y);
        // The tank is the one that keeps no battle layer.
        EXPECT_EQ(unit->owner, i == 2 ? nullptr : battle());
    }
}

TEST_F(SpawnTest, SoldierPairIsTwoSpawnsButOneOrThreeSupplySteps) {
    struct Case {
        bool rush;
        bool pairOnly;  // else only single units: tank and three aircraft
        int supply, rushCount;
    };
    const Case cases[] = {
        {false, true, 1, 0},
        {true, true, 3, 2},
        {false, false, 4, 0},
        {true, false, 8, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rush " << c.rush << " pair " << c.pairOnly);
        open(2);
        if (c.rush) {
            battle()->countSpawn(ALL_ATTACK_ENEMY, 0, 0);
            frames(1);  // the main loop starts the rush
            ASSERT_FALSE(battle()->calmPhase());
        }
        if (!c.pairOnly) bubing_BFB = -1;
        const int before = spawned(), supply = battle()->supplyCounter();
        tick(c.pairOnly ? 99 : 0);
        EXPECT_EQ(spawned() - before, c.pairOnly ? 2 : 4);
        EXPECT_EQ(battle()->supplyCounter() - supply, c.supply);
        EXPECT_EQ(battle()->rushSpawned(), c.rushCount);
    }
}

TEST_F(SpawnTest, ARushEndsAfterTheTickThatReachesItsSizeAndCanOvershoot) {
    open(2);
    battle()->countSpawn(ALL_ATTACK_ENEMY, 0, 0);
    frames(1);
    ASSERT_FALSE(battle()->calmPhase());
    battle()->countSpawn(0, 0, ATTACK_ENEMY - 1);  // one short of the rush's ten
    const int before = spawned();
    tick(0);  // six at once: the pair, the tank and three aircraft
    EXPECT_EQ(spawned() - before, 6);
    EXPECT_EQ(battle()->rushSpawned(), ATTACK_ENEMY - 1 + 6);
    frames(1);
    EXPECT_TRUE(battle()->calmPhase());
    EXPECT_EQ(battle()->rushSpawned(), 0);
    EXPECT_FALSE(battle()->isScheduled(&Game_Layer::create_npc));
    EXPECT_TRUE(battle()->isScheduled(&Game_Layer::NpcPause));
}

// Map 2: calm quota 20, rush 10, pause 10 s, three rushes in 90 enemies, banner at rush 3.
TEST_F(SpawnTest, Map2RushesAfter20_50_80WithTheBannerAtTheThird) {
    open(2);
    struct Start {
        int spawned;
        int banners;
    };
    std::vector<Start> starts;
    int lastRush = battle()->rushNumber();
    double rushEndAt = -1;
    int spawnedAtRushEnd = 0;
    for (int frame = 0; frame < 60 * 240 && starts.size() < 3; ++frame) {
        player_blood = 100;  // nobody fires back in this test
        const bool wasCalm = battle()->calmPhase();
        frames(1);
        if (battle()->rushNumber() != lastRush) {
            lastRush = battle()->rushNumber();
            starts.push_back({spawned(), countChildren<EnemyOverRush>(battle())});
            EXPECT_FALSE(battle()->calmPhase());
            EXPECT_TRUE(battle()->isScheduled(&Game_Layer::create_npc));
        }
        if (!wasCalm && battle()->calmPhase()) {
            // The rush has spawned its ten (a tick may overshoot): a pause, then calm again.
            EXPECT_GE(spawned() - starts.back().spawned, ATTACK_ENEMY);
            EXPECT_FALSE(battle()->isScheduled(&Game_Layer::create_npc));
            rushEndAt = frame;
            spawnedAtRushEnd = spawned();
        }
        if (rushEndAt >= 0 && frame - rushEndAt < 60 * NPC_CREATE_PAUSE_TIME - 1) {
            ASSERT_EQ(spawned(), spawnedAtRushEnd) << "spawned during the pause";
        }
    }
    ASSERT_EQ(starts.size(), 3u);
    const int thresholds[] = {20, 50, 80};
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n + 1);
        // A tick brings at most six, so a rush starts within one tick of its threshold.
        EXPECT_GE(starts[n].spawned, thresholds[n]);
        EXPECT_LT(starts[n].spawned, thresholds[n] + 6);
        EXPECT_EQ(starts[n].banners, n == 2 ? 1 : 0);
    }
}

TEST_F(SpawnTest, SpawningStopsForGoodAtEnemyShuliang) {
    open(2);
    enemy_shuliang = 9;
    for (int i = 0; i < 60 * 30; ++i) {
        player_blood = 100;
        frames(1);
    }
    EXPECT_GE(spawned(), 9);
    EXPECT_LT(spawned(), 9 + 6);
    const int total = spawned();
    EXPECT_FALSE(battle()->isScheduled(&Game_Layer::create_npc));
    // Enemies are still on the field: no victory yet.
    EXPECT_EQ(isWin, 0);
    EXPECT_EQ(All_Kill, total);
}

TEST_F(SpawnTest, PauseEndRestartsTheCalmUnlessTheBattleIsLost) {
    for (const int outcome : {0, 2}) {
        SCOPED_TRACE(outcome);
        open(2);
        battle()->unschedule(&Game_Layer::create_npc);
        battle()->schedule(&Game_Layer::NpcPause, 1.0f);
        isWin = outcome;
        seconds(1.1);
        EXPECT_FALSE(battle()->isScheduled(&Game_Layer::NpcPause));
        EXPECT_EQ(battle()->isScheduled(&Game_Layer::create_npc), outcome == 0);
    }
}
