#pragma once

#include <algorithm>
#include <array>

// One row per map number: what init_game sets a battle up from.
struct LevelRow {
    std::array<int, 10> weights;  // foot soldier ... armoured boat, compared with a draw 0 to 99
    int enemies;
    float spawnSeconds;
    int night;
    int field;  // 0 land, 1 sea, 2 sky
    int content;
    float spawnY;
    int calm;  // enemies in each calm stretch before a rush
    int rush;  // enemies in each rush
    float pauseSeconds;
    int briefing;  // dialogue shown by the level map before the battle, 0 for none
};

inline constexpr int kLevelCount = 9;

// Map and content numbers differ only in the swaps 5 <-> 6 and 7 <-> 8; the
// swap is its own inverse, so this converts either way.
constexpr int convertLevelNumber(int number) {
    switch (number) {
        case 5:
            return 6;
        case 6:
            return 5;
        case 7:
            return 8;
        case 8:
            return 7;
        default:
            return number;
    }
}

inline constexpr std::array<LevelRow, kLevelCount> kLevelTable = {{
    {{100, 50, -1, -1, -1, -1, -1, -1, -1, -1}, 155, 1, 0, 0, 1, 275, 40, 30, 5, 0},
    {{100, 50, 15, 18, 5, 5, 8, 5, 50, 25}, 90, 3, 0, 0, 2, 299, 20, 10, 10, 6},
    {{0, 0, 0, 0, 0, 5, 11, 8, 80, 25}, 50, 3, 0, 1, 3, 265, 15, 7, 10, 7},
    {{100, 50, 15, 18, 5, 5, 8, 5, 50, 25}, 110, 3, 1, 0, 4, 299, 30, 20, 10, 8},
    {{100, 70, 30, 45, 15, 10, 20, 5, 101, 101}, 110, 3, 0, 0, 6, 320, 40, 25, 10, 10},
    {{101, 101, 101, 101, 101, 50, 100, 25, 101, 101}, 100, 3, 0, 2, 5, 299, 40, 20, 10, 9},
    {{100, 70, 40, 50, 15, 15, 25, 15, 101, 101}, 200, 3, 0, 0, 8, 321, 30, 30, 10, 12},
    {{101, 101, 101, 101, 101, 15, 25, 10, 100, 45}, 130, 3, 1, 1, 7, 265, 30, 10, 10, 11},
    {{100, 70, 35, 45, 10, 10, 20, 10, 101, 101}, 220, 3, 1, 0, 9, 299, 30, 30, 10, 13},
}};

// The row of a map number; numbers outside 1 to 9 give the nearest row.
constexpr const LevelRow& levelRow(int mapNumber) {
    return kLevelTable[std::clamp(mapNumber, 1, kLevelCount) - 1];
}

// The one way callers set up a level: init_game with the map number's row.
void init_game_for_map(int mapNumber);
