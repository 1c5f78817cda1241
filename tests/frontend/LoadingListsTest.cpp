/*
 * Checks the list of pictures a loading plan holds and the share of progress each one adds. The
 * first test walks a table of destinations and gun numbers and sums the steps; the second looks at
 * fixed places inside two battle lists.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/LoadingLists.h"

namespace {

TEST(LoadingLists, EveryCaseFillsTheBarWithItsLastTexture) {
    struct Case {
        bool toMap;
        int playerSize;
        size_t count;
        float finalProgress;
        const char* first;
    };
    constexpr Case kCases[] = {
        {true, 0, 9, 100.08f, "tx/bs_tx.png"},
        {true, 4, 9, 100.08f, "tx/bs_tx.png"},
        {false, 0, 53, 100.011f, "gun/50.png"},
        {false, 1, 53, 100.011f, "gun/gold_50.png"},
        {false, 2, 50, 100.0f, "gun/pao1.png"},
        {false, 3, 50, 100.0f, "gun/pao1_1.png"},
        {false, 4, 54, 100.008f, "gun/pao3_1.png"},
        // A damaged saved gun loads the nearest gun's set.
        {false, 9, 54, 100.008f, "gun/pao3_1.png"},
        {false, -2, 53, 100.011f, "gun/50.png"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "map " << c.toMap << " gun " << c.playerSize);
        const LoadingPlan plan = loadingPlan(c.toMap, c.playerSize);
        // A wrong count ends the test here, before front() could be called on an empty list.
        ASSERT_EQ(plan.textures.size(), c.count);
        EXPECT_EQ(plan.textures.front(), c.first);
        float progress = 0;
        // Adds the step once for each texture but the last: nine textures at 11.12 give 88.96
        // after eight and 100.08 after the ninth.
        for (size_t i = 0; i + 1 < plan.textures.size(); ++i) progress += plan.step;
        EXPECT_LT(progress, 100.0f);  // not done before the last texture
        progress += plan.step;
        EXPECT_GE(progress, 100.0f);
        EXPECT_NEAR(progress, c.finalProgress, 0.001f);
    }
}

TEST(LoadingLists, BattleListsEndWithTheCommonSetAndTheShotgunAsksForFireTwice) {
    const LoadingPlan shotgun = loadingPlan(false, 4);
    EXPECT_EQ(std::count(shotgun.textures.begin(), shotgun.textures.end(), "gun/fire.png"), 2);
    EXPECT_EQ(shotgun.textures[9], "gun/sq_aim.png");
    EXPECT_EQ(shotgun.textures[14], "npc/bubing_run.png");
    EXPECT_EQ(shotgun.textures.back(), "tx/blood8.jpg");

    const LoadingPlan basic = loadingPlan(false, 0);
    EXPECT_EQ(basic.textures[8], "gun/130.png");
    EXPECT_EQ(basic.textures[12], "gun/zd_fire.png");
    // The gun's own 13 pictures come first, so this is place 31 of the common set. The shotgun's
    // common set starts at 14, and 54 - 14 and 53 - 13 both leave 40.
    EXPECT_EQ(basic.textures[13 + 31], "bt/missile.png");
}

}  // namespace
