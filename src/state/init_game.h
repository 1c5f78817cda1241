#pragma once

struct LevelRow;

// Sets up the globals of one battle from a row of the level table (its
// briefing is the level map's, not read here).
void init_game(const LevelRow& level);

// Hit points added to every enemy kind for a content number (0 for content 1).
constexpr int levelHitPointBonus(int content) {
    if (content <= 1) return 0;
    return content == 4 ? 30 : 15 * (content - 1);
}
