/*
 * Checks the level table at compile time and starts battles from its rows; map 5, for example,
 * must hold content 6 and briefing 10.
 */
#include "state/LevelTable.h"

#include "state/init_game.h"

namespace {

constexpr bool contentMatchesMap() {
    for (int map = 1; map <= kLevelCount; ++map) {
        const LevelRow& row = kLevelTable[map - 1];
        if (row.content != convertLevelNumber(map)) return false;
        if (row.briefing != (map == 1 ? 0 : row.content + 4)) return false;
    }
    return true;
}
static_assert(contentMatchesMap());

}  // namespace

void init_game_for_map(int mapNumber) { init_game(levelRow(mapNumber)); }
