#pragma once

// Sets up the globals of one battle from a level's 23 parameters (the order of
// a level table row; 11 to 13 are unused, 14 is the equipped gun, unused).
void init_game(int bubing, int dunbing, int zhuangjiache, int qingjiache, int tank, int wuzhi, int xiaoniao,
               int airplane, int bota, int botaZJ, int unused11, int unused12, int unused13, int unused14,
               int enemies, float spawnSeconds, int night, int field, int content, float spawnY, int calm,
               int rush, float pauseSeconds);

// Hit points added to every enemy kind for a content number (0 for content 1).
constexpr int levelHitPointBonus(int content) {
    if (content <= 1) return 0;
    return content == 4 ? 30 : 15 * (content - 1);
}
