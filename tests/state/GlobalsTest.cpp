/*
 * Tests the global state through the registry, which finds a variable by name or address and
 * reads, writes and formats it as a number. kInitial holds a sample of the expected start values,
 * and expectInitialValues compares the registry with it, once after a first reset and again after
 * the values were scrambled and reset. The remaining tests cover the rank rule and the clamps for
 * saved numbers that serve as indices. The globals outlive a test, so the tests that change them
 * call resetGlobals before they rely on start values.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/base/Array.h"
#include "state/GlobalRegistry.h"
#include "state/Rank.h"
#include "state/SavedIndex.h"
#include "state/globals.h"

namespace {

// One row of expectations. The start value is a double whatever the type, because readGlobal
// reports a bool as 0 or 1 and a list or object that is not set as 0.
struct Expected {
    const char* name;
    GlobalType type;
    // 1 for a scalar, otherwise the number of elements. all_start_pos counts as 2, and its y is
    // element 1.
    unsigned count;
    // Float rows need the f suffix: the comparison is exact, and 0.3f widened to double is not the
    // same number as 0.3.
    double initial;  // of every element, except where noted in the test
};

// Initial values a program starts with (a sample of every group and every
// value that is not 0).
constexpr Expected kInitial[] = {
    {"Coin", GlobalType::Int, 1, 0},
    {"unlock_level", GlobalType::Int, 1, 0},
    {"G_ARMOR_BLOOD", GlobalType::Float, 1, 0},
    {"MERCENARY_IS_ZB", GlobalType::Bool, 1, 1},
    {"isTodaySendMission", GlobalType::Bool, 1, 1},
    {"isTodayMissionReceive", GlobalType::Bool, 1, 1},
    {"achieveIsComplete", GlobalType::Bool, 12, 0},
    {"achieveIsReceive", GlobalType::Bool, 12, 0},
    {"MUSIC_IS_PLAY", GlobalType::Int, 1, 1},
    {"IsMainMenu", GlobalType::Bool, 1, 1},
    {"MUSIC_BACKGROUND_PLAY", GlobalType::Bool, 10, 0},
    {"bubing_HP", GlobalType::Int, 1, 8},
    {"qingjiaB_HP", GlobalType::Int, 1, 15},
    {"dunbing_HP", GlobalType::Int, 1, 35},
    {"zhuangjiache_HP", GlobalType::Int, 1, 100},
    {"qingjiache_HP", GlobalType::Int, 1, 50},
    {"tank_HP", GlobalType::Int, 1, 150},
    {"wuzhi_HP", GlobalType::Int, 1, 100},
    {"xiaoniao_HP", GlobalType::Int, 1, 60},
    {"airplane_HP", GlobalType::Int, 1, 50},
    {"HURT_NPC1", GlobalType::Float, 1, 0.3f},
    {"HURT_NPC2", GlobalType::Float, 1, 0.7f},
    {"HURT_NPC3", GlobalType::Float, 1, 0.9f},
    {"HURT_NPC4", GlobalType::Float, 1, 1.2f},
    {"HURT_NPC5", GlobalType::Float, 1, 0.3f},
    {"HURT_NPC6", GlobalType::Float, 1, 0.5f},
    {"HURT_NPC7", GlobalType::Float, 1, 1.5f},
    {"GUN1_HURT", GlobalType::Int, 1, 2},
    {"GUN2_HURT", GlobalType::Int, 1, 4},
    {"HJ1_HURT", GlobalType::Int, 1, 35},
    {"HJ2_HURT", GlobalType::Int, 1, 50},
    {"GUN3_HURT", GlobalType::Int, 1, 6},
    {"AI_GUN_HURT", GlobalType::Int, 1, 1},
    {"player_blood", GlobalType::Float, 1, 100},
    {"GAIN_SUPPLY_COUNT", GlobalType::Int, 4, 0},
    {"GAIN_SUPPLY_USE", GlobalType::Bool, 4, 0},
    {"g_nWeaponStatus", GlobalType::Int, 1, 1},
    {"ENTER_TEACH", GlobalType::Bool, 1, 1},
    {"all_start_pos", GlobalType::Float, 2, 0},
    {"npc_arr", GlobalType::List, 1, 0},
    {"KX_BT", GlobalType::List, 1, 0},
    {"myGameLayer", GlobalType::Object, 1, 0},
};

// A missing name ends only this function, through ASSERT_NE; the calling test goes on. An index
// the registry refuses reads as an empty optional, which equals no number, so it fails the
// comparison too.
void expectInitialValues() {
    for (const Expected& e : kInitial) {
        SCOPED_TRACE(e.name);
        const GlobalEntry* g = findGlobal(e.name);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->type, e.type);
        EXPECT_EQ(g->count, e.count);
        for (unsigned i = 0; i < e.count; ++i) EXPECT_EQ(readGlobal(*g, i), e.initial) << "index " << i;
    }
    // Checked apart from kInitial because a row there has one value for all its elements. Here
    // element 0 starts at 4294967295, read as unsigned and not as -1, while elements 1 to 9 start
    // at 0.
    const GlobalEntry* ids = findGlobal("SOUND_EFFECT_ID");
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(readGlobal(*ids, 0), 0xFFFFFFFFu);
    for (unsigned i = 1; i < 10; ++i) EXPECT_EQ(readGlobal(*ids, i), 0);
}

// Compares the registry with the text of the state table in both directions, then looks up
// addresses that lie inside arrays and structs.
TEST(Globals, RegistryNamesAreUniqueAndReachTheVariables) {
    std::set<std::string> names;
    for (const GlobalEntry& g : globalRegistry())
        EXPECT_TRUE(names.insert(std::string(g.name)).second) << g.name;
    // Every row of the state table is reachable by its name, and by its address.
    std::ifstream table(KORDO_SOURCE_DIR "/src/state/StateTable.h");
    // A table that cannot be opened stops the test here instead of showing up later as a puzzling
    // row count.
    ASSERT_TRUE(table);
    // Captures the second argument of a row, so a line such as X(Int, Coin, ...) gives Coin. The
    // first argument may hold no comma, and one space must follow it. A row written in another way
    // is skipped and makes the count below disagree.
    const std::regex row(R"(^\s*X\([^,]+, (\w+),)");
    unsigned rows = 0;
    for (std::string line; std::getline(table, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        ++rows;
        const GlobalEntry* g = findGlobal(m[1].str());
        ASSERT_NE(g, nullptr) << m[1].str() << " is not in the registry";
        // 99 is no expected result, so a lookup that leaves the index untouched fails the check
        // for 0.
        unsigned index = 99;
        EXPECT_EQ(findGlobalAt(g->address, &index), g);
        EXPECT_EQ(index, 0u);
        EXPECT_FALSE(g->meaning.empty()) << g->name;
    }
    // The loop has shown that each row is in the registry; equal counts show that the registry
    // holds nothing beyond the rows and those two.
    EXPECT_EQ(rows + 2, names.size());  // and the two fixed tables

    EXPECT_EQ(findGlobal("_goal")->address, &_goal);
    EXPECT_EQ(findGlobal("achieveIsReceive")->address, achieveIsReceive);
    EXPECT_EQ(findGlobal("no_such_global"), nullptr);
    unsigned index = 0;
    // An address within an array must lead to the entry of the whole array, with the element
    // number in index.
    EXPECT_EQ(findGlobalAt(&achieveIsReceive[7], &index), findGlobal("achieveIsReceive"));
    EXPECT_EQ(index, 7u);
    EXPECT_EQ(findGlobalAt(&all_start_pos.y, &index), findGlobal("all_start_pos"));
    EXPECT_EQ(index, 1u);
    // The address of a local variable belongs to no entry.
    EXPECT_EQ(findGlobalAt(&index), nullptr);
}

// The first reset makes the test independent of those that ran before it; the second is the one
// under test.
TEST(Globals, ResetRestoresEveryInitialValueAndReleasesLists) {
    resetGlobals();
    expectInitialValues();

    // Scramble every writable element, and give the lists something to hold.
    for (const GlobalEntry& g : globalRegistry()) {
        for (unsigned i = 0; i < g.count; ++i) {
            const double now = *readGlobal(g, i);
            // Picks a new value that the type can hold: a bool flips, and a number goes up by 7,
            // so 8 becomes 15. Above 1e9 it goes down instead, because 4294967295 + 7 would not
            // fit 32 bits.
            const double v = g.type == GlobalType::Bool ? 1.0 - now : now > 1e9 ? now - 7 : now + 7;
            if (g.writable) {
                EXPECT_TRUE(writeGlobal(g, i, v)) << g.name;
            }
        }
    }
    npc_arr = engine::Array::create();
    // Draining the pool drops the references left from creation. The list survives through this
    // retain, and child is left with the single reference that the list holds.
    npc_arr->retain();
    engine::Array* child = engine::Array::create();
    npc_arr->addObject(child);
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(child->referenceCount(), 1u);
    // Shows that the scramble reached the variables themselves: 8 + 7 is 15, and a bool that
    // started true is now false. Without that the second reset would prove nothing.
    EXPECT_EQ(bubing_HP, 15);
    EXPECT_FALSE(MERCENARY_IS_ZB);

    resetGlobals();
    expectInitialValues();
    EXPECT_EQ(npc_arr, nullptr);
}

TEST(Globals, ReadWriteAndFormatFollowTheType) {
    resetGlobals();
    const GlobalEntry& coin = *findGlobal("Coin");
    const GlobalEntry& hurt = *findGlobal("HURT_NPC1");
    const GlobalEntry& music = *findGlobal("MUSIC_BACKGROUND_PLAY");
    const GlobalEntry& goals = *findGlobal("dataGoal");

    EXPECT_TRUE(writeGlobal(coin, 0, -42));
    EXPECT_EQ(Coin, -42);
    EXPECT_EQ(formatGlobal(coin), "-42");
    EXPECT_FALSE(writeGlobal(coin, 0, 1.5));  // no fractions in an int
    EXPECT_FALSE(writeGlobal(coin, 1, 3));    // a scalar has index 0 only
    // The float nearest to 0.3 is about 0.3000000119 as a double, but the text must show the short
    // form.
    EXPECT_EQ(formatGlobal(hurt), "0.3");
    EXPECT_TRUE(writeGlobal(hurt, 0, 0.25));
    EXPECT_EQ(formatGlobal(hurt), "0.25");

    EXPECT_TRUE(writeGlobal(music, 9, 1));
    EXPECT_TRUE(MUSIC_BACKGROUND_PLAY[9]);
    EXPECT_EQ(formatGlobal(music, 9), "1");
    // The array has ten elements, so 9 is the last index. Index 10 is refused on writing and gives
    // an empty optional on reading.
    EXPECT_FALSE(writeGlobal(music, 10, 1));
    EXPECT_FALSE(writeGlobal(music, 0, 2));  // bools are 0 or 1
    EXPECT_EQ(readGlobal(music, 10), std::nullopt);

    EXPECT_EQ(formatGlobal(goals, 14), "60000");
    EXPECT_FALSE(writeGlobal(goals, 0, 1));  // fixed table
    resetGlobals();
}

// The rank is the number of thresholds reached, and a goal equal to a threshold has reached it:
// 499 gives 0 and 500 gives 1. Past 60000 the rank stays at 15.
TEST(Globals, RankRuleCountsReachedThresholds) {
    constexpr std::pair<int, int> kCases[] = {{0, 0},    {499, 0},    {500, 1},    {1499, 1},
                                              {1500, 2}, {59999, 14}, {60000, 15}, {99999, 15}};
    for (auto [goal, rank] : kCases) EXPECT_EQ(rankForGoal(goal), rank) << goal;
}

TEST(Globals, SavedValuesClampOnlyWhereTheyIndexATable) {
    struct Case {
        int (*clamp)(int);
        int value, expected;
    };
    // The accepted ranges are 0 to 4 for gunIndex, 0 to 9 for missionIndex and 0 to 15 for
    // rankIndex. unlockedMapCount stops at 9, and loginDay runs from 1 to 7, so a 0 there goes up
    // to 1.
    const Case kCases[] = {
        {gunIndex, -3, 0},        {gunIndex, 4, 4},          {gunIndex, 9, 4},   {missionIndex, -1, 0},
        {missionIndex, 9, 9},     {missionIndex, 12, 9},     {rankIndex, -5, 0}, {rankIndex, 15, 15},
        {unlockedMapCount, 9, 9}, {unlockedMapCount, 40, 9}, {loginDay, 0, 1},   {loginDay, 8, 7},
        {loginDay, 3, 3},
    };
    for (const Case& c : kCases) EXPECT_EQ(c.clamp(c.value), c.expected) << c.value;

    resetGlobals();
    TODAYMISSION = 77;
    EXPECT_EQ(currentMissionTarget(), 50);  // mission 9's target, and TODAYMISSION itself is kept
    EXPECT_EQ(TODAYMISSION, 77);
    TODAYMISSION = 2;
    EXPECT_EQ(currentMissionTarget(), 3);
    resetGlobals();
}

}  // namespace
