/*
 * Checks that converting a map number twice gives it back, that each row carries its converted
 * number, and that maps 0 and 12 use rows 1 and 9.
 */
#include <gtest/gtest.h>

#include "state/LevelTable.h"

namespace {

TEST(LevelTable, MapAndContentSwapFiveSixAndSevenEight) {
    constexpr int kContentOfMap[] = {0, 1, 2, 3, 4, 6, 5, 8, 7, 9};
    for (int map = 1; map <= kLevelCount; ++map) {
        EXPECT_EQ(convertLevelNumber(map), kContentOfMap[map]) << map;
        EXPECT_EQ(convertLevelNumber(convertLevelNumber(map)), map) << map;
        EXPECT_EQ(levelRow(map).content, kContentOfMap[map]) << map;
    }
    EXPECT_EQ(&levelRow(0), &levelRow(1));
    EXPECT_EQ(&levelRow(12), &levelRow(9));
}

}  // namespace
