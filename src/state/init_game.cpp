#include "state/init_game.h"

#include <iterator>
#include <tuple>

#include "engine/base/Array.h"
#include "engine/resources/TextureCache.h"
#include "state/Counters.h"
#include "state/LevelTable.h"
#include "state/SavedState.h"
#include "state/globals.h"

namespace {

void setMercenaryValues() {
    // A level of 0 gives the start values again, so a mercenary who fell in
    // one battle is whole in the next.
    if (MERCENARY_FIRE_LEVEL >= 0 && MERCENARY_FIRE_LEVEL <= 8)
        AI_GUN_HURT = MERCENARY_FIRE_LEVEL == 0 ? 1 : MERCENARY_FIRE_LEVEL;
    if (MERCENARY_ARMOR_LEVEL >= 0 && MERCENARY_ARMOR_LEVEL <= 8)
        MERCENARY_ARMOR = 20.0f + 10.0f * static_cast<float>(MERCENARY_ARMOR_LEVEL);
    if (MERCENARY_BLOOD_LEVEL >= 0 && MERCENARY_BLOOD_LEVEL <= 8)
        MERCENARY_BLOOD = 20.0f + 10.0f * static_cast<float>(MERCENARY_BLOOD_LEVEL);
    MERCENARY_BLOOD_ONCE_USE = MERCENARY_BLOOD;
}

void setEnemyValues() {
    bubing_HP = 8;
    qingjiaB_HP = 15;
    dunbing_HP = 35;
    zhuangjiache_HP = 100;
    qingjiache_HP = 50;
    tank_HP = 150;
    wuzhi_HP = 100;
    xiaoniao_HP = 60;
    airplane_HP = 50;
    HURT_NPC1 = 0.2f;
    HURT_NPC2 = 0.5f;
    HURT_NPC3 = 0.7f;
    HURT_NPC4 = 1.0f;
    HURT_NPC5 = 0.25f;
    HURT_NPC6 = 0.4f;
    HURT_NPC7 = 1.0f;
    if (GUANKA_SHU <= 1) return;
    const int d = levelHitPointBonus(GUANKA_SHU);
    for (int* hp : {&bubing_HP, &qingjiaB_HP, &dunbing_HP, &zhuangjiache_HP, &qingjiache_HP, &tank_HP,
                    &wuzhi_HP, &xiaoniao_HP, &airplane_HP})
        *hp += d;
    const auto j = static_cast<float>(GUANKA_SHU - 1);
    HURT_NPC1 += 0.05f * j;
    HURT_NPC2 += 0.05f * j;
    for (float* hurt : {&HURT_NPC3, &HURT_NPC4, &HURT_NPC5, &HURT_NPC6, &HURT_NPC7}) *hurt += 0.1f * j;
}

void empty(engine::Array* list) {
    if (list) list->removeAllObjects();
}

}  // namespace

void init_game(const LevelRow& level) {
    int* const weights[] = {&bubing_BFB, &dunbing_BFB,  &zhuangjiache_BFB, &qingjiache_BFB, &tank_BFB,
                            &wuzhi_BFB,  &xiaoniao_BFB, &airplane_BFB,     &bota_BFB,       &botaZJ_BFB};
    static_assert(std::size(weights) == std::tuple_size_v<decltype(level.weights)>);
    for (size_t i = 0; i < std::size(weights); ++i) *weights[i] = level.weights[i];

    // The nuclear-strike lists are emptied too: a battle left during a strike
    // must not leave its bombs and blasts to the next one.
    for (engine::Array* list :
         {DZ_k_arr, npc_arr, HJ_tx_arr, player_arr, layer_arr, KX_BT, HB_arr, HBTX_arr, HBTX_shan})
        empty(list);

    enemy_shuliang = level.enemies;
    // The group size in a wider type: large values must not overflow the sum.
    // Groups of no enemies have no rush to announce.
    const long long group = static_cast<long long>(level.calm) + level.rush;
    OVER_RUSH = group == 0 ? 0 : saturatingInt(level.enemies / group);
    child_zhi = 998;
    player_blood = 100.0f;
    Create_NPC_time = level.spawnSeconds;
    IsNight = level.night;
    GUANKA_SHU = level.content;
    all_start_pos.y = level.spawnY;
    IsSkyOrLand = level.field;

    // The tutorial plays with the basic gun for this run only; every other
    // level takes the equipped gun from the store again.
    if (level.content == 1) {
        player_size = 0;
    } else {
        loadGlobalIfSaved(player_size);
    }

    // The loading screen loads the battle's textures afresh.
    engine::TextureCache::getInstance()->removeAllTextures();

    ALL_ATTACK_ENEMY = level.calm;
    ATTACK_ENEMY = level.rush;
    NPC_CREATE_PAUSE_TIME = level.pauseSeconds;

    setMercenaryValues();

    // Recomputed from the start values at every set-up, never accumulated.
    // Levels come from the store as saved, so the sums stop at the top of an int.
    GUN2_HURT = saturatingAdd(4, GUN4_LEVEL);
    HJ1_HURT = saturatingInt(35 + 10LL * GUN1_LEVEL);
    HJ2_HURT = saturatingInt(50 + 10LL * GUN2_LEVEL);
    GUN3_HURT = saturatingAdd(6, GUN3_LEVEL);

    setEnemyValues();

    for (int i = 0; i < 4; ++i) {
        GAIN_SUPPLY_COUNT[i] = 0;
        GAIN_SUPPLY_USE[i] = false;
    }

    for (int* stock : {&player_armor, &player_blood_shu, &shoulei_shu, &flare_shu}) loadGlobalIfSaved(*stock);
}
