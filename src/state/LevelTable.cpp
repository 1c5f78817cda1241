/*
 * Unpacks a map's table row into the init_game call, and checks at compile time that the table's
 * numbering is consistent.
 */
#include "state/LevelTable.h"

#include "state/globals.h"
#include "state/init_game.h"

namespace {

constexpr bool contentMatchesMap() {
    for (int map = 1; map <= kLevelCount; ++map) {
        const LevelRow& row = kLevelTable[map - 1];
        if (row.content != convertLevelNumber(map)) return false;
        // Map 5 has content 6 and so briefing 10; map 1 has none.
        if (row.briefing != (map == 1 ? 0 : row.content + 4)) return false;
    }
    return true;
}
static_assert(contentMatchesMap());

}  // namespace

void init_game_for_map(int mapNumber) {
    const LevelRow& r = levelRow(mapNumber);
    const auto& w = r.weights;
    init_game(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9], 0, 0, 0, player_size, r.enemies,
              r.spawnSeconds, r.night, r.field, r.content, r.spawnY, r.calm, r.rush, r.pauseSeconds);
}
