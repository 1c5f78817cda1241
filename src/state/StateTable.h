/*
 * Holds the list of globals as a macro that declares nothing until a user passes it an X taking
 * nine arguments and expands it. Each user picks the columns it needs, so a changed row reaches
 * all of them on the next build, and a new column means changing every X. Braces do not shield
 * commas from the preprocessor, so an initial value with a bare comma would split into two
 * arguments. Comments between rows need the block form, because a line comment would swallow the
 * rows continued after it. The constants below must be visible where the macro is expanded, not
 * where it is defined.
 */
#pragma once

// The game's shared state, one row per global. Everything else about a global
// is derived from its row: the declaration (globals.h), the definition with its
// initial value (globals.cpp), resetGlobals and the console's registry
// (GlobalRegistry.cpp), the loading at every build of the main menu, the
// saving by key and the range a loaded value is brought into (SavedState.cpp).
//
// X(type, name, dims, initial, key, load, low, high, meaning)
//   dims     empty for a scalar, [N] for an array
//   key      the settings key, "...%d" for an array (element i under key i);
//            nullptr when the global is not saved
//   load     kNotSaved; kAtStart: read at every load of the saved progress;
//            kAtStartSaveClamp: read so, and a value above its top is saved
//            back as the top;
//            kByItsScreen: saved, but read only by the screen that owns it
//   low/high the range a loaded value is brought into (kAny: no bound);
//            a float that is not a finite number reads as 0, then so
//
// Who writes and reads a global: scripts/state-writers NAME.

#include <limits>

// clang-format off
#define KORDO_STATE_TABLE(X) \
    /* Saved progress. */ \
    X(int, Coin, , 0, "coin", kAtStart, 0, kAny, "coins owned") \
    X(int, GOAL, , 0, "goal", kAtStartSaveClamp, 0, 60000, "experience points") \
    X(int, PLAYER_LEVEL, , 0, "playerLevel", kAtStart, kAny, 15, "rank, derived from GOAL by the rank rule") \
    X(int, unlock_level, , 0, "UnLockLevel", kAtStart, kAny, kAny, "map number of the highest level that may be played (0 read as 1)") \
    X(int, player_size, , 0, "playerSize", kAtStart, kAny, kAny, "equipped gun: 0 basic, 1 gold, 2 and 3 rocket launchers, 4 shotgun") \
    X(int, SHOP1_IS_BUY, , 0, "shop1", kAtStart, kAny, kAny, "shop gun 1 (player_size 2) owned") \
    X(int, SHOP2_IS_BUY, , 0, "shop2", kAtStart, kAny, kAny, "shop gun 2 (player_size 3) owned") \
    X(int, SHOP3_IS_BUY, , 0, "shop3", kAtStart, kAny, kAny, "shop gun 3 (player_size 4) owned") \
    X(int, SHOP4_IS_BUY, , 0, "shop4", kAtStart, kAny, kAny, "shop gun 4 (player_size 1) owned") \
    X(int, SHOP1_IS_ZB, , 0, "shop1ZB", kAtStart, kAny, kAny, "shop gun 1 equipped") \
    X(int, SHOP2_IS_ZB, , 0, "shop2ZB", kAtStart, kAny, kAny, "shop gun 2 equipped") \
    X(int, SHOP3_IS_ZB, , 0, "shop3ZB", kAtStart, kAny, kAny, "shop gun 3 equipped") \
    X(int, SHOP4_IS_ZB, , 0, "shop4ZB", kAtStart, kAny, kAny, "shop gun 4 equipped") \
    X(int, GUN1_LEVEL, , 0, "Gun1Level", kAtStart, kAny, kAny, "upgrade level of shop gun 1") \
    X(int, GUN2_LEVEL, , 0, "Gun2Level", kAtStart, kAny, kAny, "upgrade level of shop gun 2") \
    X(int, GUN3_LEVEL, , 0, "Gun3Level", kAtStart, kAny, kAny, "upgrade level of shop gun 3") \
    X(int, GUN4_LEVEL, , 0, "Gun4Level", kAtStart, kAny, kAny, "upgrade level of shop gun 4") \
    X(int, player_blood_shu, , 0, "BloodShu", kAtStart, kAny, kAny, "stock of health packs") \
    X(int, player_armor, , 0, "ArmorShu", kAtStart, kAny, kAny, "stock of armour vests") \
    X(int, shoulei_shu, , 0, "ShouLeiShu", kAtStart, kAny, kAny, "stock of grenades") \
    X(int, flare_shu, , 0, "FlareShu", kAtStart, kAny, kAny, "stock of flares") \
    X(int, hb_shu, , 0, "HBShu", kAtStart, kAny, kAny, "stock of nuclear strikes") \
    X(int, kx_shu, , 0, "KXShu", kAtStart, kAny, kAny, "stock of air raids") \
    X(float, G_ARMOR_BLOOD, , 0.0f, "ArmorBlood", kAtStart, -100, 100, "strength of the vest being worn, in percent; below 0 once spent") \
    X(bool, ARMOR_ONCE_USE, , false, "ArmorOnceUse", kAtStart, kAny, kAny, "the next vest taken into use restores G_ARMOR_BLOOD to 100") \
    X(bool, MERCENARY_IS_BUY, , false, "mercenaryIsBuy", kAtStart, kAny, kAny, "mercenary hired") \
    X(bool, MERCENARY_IS_ZB, , true, "mercenaryIsZB", kAtStart, kAny, kAny, "mercenary taken into battle") \
    X(int, MERCENARY_FIRE_LEVEL, , 0, "mercenaryFireLevel", kAtStart, kAny, kAny, "mercenary fire-power level, 0 to 8") \
    X(int, MERCENARY_ARMOR_LEVEL, , 0, "mercenaryArmorLevel", kAtStart, kAny, kAny, "mercenary armour level, 0 to 8") \
    X(int, MERCENARY_BLOOD_LEVEL, , 0, "mercenaryBloodLevel", kAtStart, kAny, kAny, "mercenary health level, 0 to 8") \
    X(int, TODAYMISSION, , 0, "todayMission", kByItsScreen, kAny, kAny, "daily mission of the day") \
    X(bool, isTodaySendMission, , true, "misssionIsSend", kByItsScreen, kAny, kAny, "the daily mission of the day has been drawn") \
    X(bool, TODAYMISSIONISCOMPLETE, , false, "toDayMissionCom", kAtStart, kAny, kAny, "the daily mission is fulfilled") \
    X(bool, isTodayMissionReceive, , true, "isTodayMissionReceive", kAtStart, kAny, kAny, "the daily mission's reward has been collected") \
    X(int, MISSIONKILL, , 0, "missionKill", kAtStart, 0, kAny, "progress counter of the daily mission") \
    X(int, achieveKillSoldier, , 0, "soldier", kAtStart, 0, kAny, "foot soldiers killed in all battles") \
    X(int, achieveKillArmored, , 0, "armored", kAtStart, 0, kAny, "vehicles and tanks destroyed in all battles") \
    X(int, achieveKillBattlePlane, , 0, "battlePlane", kAtStart, 0, kAny, "aircraft shot down in all battles") \
    X(bool, achieveIsComplete, [12], {}, "achieveComplete%d", kAtStart, kAny, kAny, "achievement i reached") \
    X(bool, achieveIsReceive, [12], {}, "achievementReceive%d", kAtStart, kAny, kAny, "reward of achievement i collected") \
    X(int, MUSIC_IS_PLAY, , 1, "isMusicPlay", kAtStart, kAny, kAny, "music and sound effects on (1) or off (0)") \
    X(bool, TEACH_USE_FLARE, , false, "teachFlare", kAtStart, kAny, kAny, "the flare lesson is still due") \
    X(bool, IS_FIRST_TEACH, , false, "isFirstTeach", kAtStart, kAny, kAny, "the opening lesson is still due on the level map") \
    X(bool, RECRUIT_LOGIN, , false, "recruitLogin", kAtStart, kAny, kAny, "newcomer: winning level 1 gives the newcomer promotion") \
    /* Not saved, but carried between screens. */ \
    X(bool, IsMainMenu, , true, nullptr, kNotSaved, kAny, kAny, "where the loading screen leads: 1 the level map, 0 a battle") \
    X(bool, FLICK_RECRUIT_PACK, , false, nullptr, kNotSaved, kAny, kAny, "the newcomer promotion was given in this run") \
    X(bool, IS_PLAY_SOUND_AT_GAME, , false, nullptr, kNotSaved, kAny, kAny, "a battle scene is up") \
    X(bool, MUSIC_BACKGROUND_PLAY, [10], {}, nullptr, kNotSaved, kAny, kAny, "which background track plays: 0 menu, 1 battle, 2 victory, 3 defeat") \
    X(unsigned, SOUND_EFFECT_ID, [10], {0xFFFFFFFFu}, nullptr, kNotSaved, kAny, kAny, "ids of looping or pausable sound effects") \
    X(int, ACMusicID, , 0, nullptr, kNotSaved, kAny, kAny, "special-strike sound running: 0 none, 1 air raid, 2 bombing loop") \
    X(engine::Layer*, myGameLayer, , nullptr, nullptr, kNotSaved, kAny, kAny, "the layer hosting the mercenary guns (not owned)") \
    /* Level parameters, set by init_game from the level's row. */ \
    X(int, bubing_BFB, , 0, nullptr, kNotSaved, kAny, kAny, "spawn weight of the foot soldier") \
    X(int, dunbing_BFB, , 0, nullptr, kNotSaved, kAny, kAny, "spawn weight of the shield soldier") \
    X(int, zhuangjiache_BFB, , 0, nullptr, kNotSaved, kAny, kAny, "spawn weight of the armoured car") \
    X(int, qingjiache_BFB, , 0, nullptr, kNotSaved, kAny, kAny, "spawn weight of the light vehicle") \
    X(int, tank_BFB, , 0, nullptr, kNotSaved, kAny, kAny, "spawn weight of the tank") \
    X(int, wuzhi_BFB, , 0, nullptr, kNotSaved, kAny, kAny, "spawn weight of the heavy aircraft") \
    X(int, xiaoniao_BFB, , 0, nullptr, kNotSaved, kAny, kAny, "spawn weight of the light aircraft") \
    X(int, airplane_BFB, , 0, nullptr, kNotSaved, kAny, kAny, "spawn weight of the fighter plane") \
    X(int, bota_BFB, , 0, nullptr, kNotSaved, kAny, kAny, "spawn weight of the boat") \
    X(int, botaZJ_BFB, , 0, nullptr, kNotSaved, kAny, kAny, "spawn weight of the armoured boat") \
    X(int, enemy_shuliang, , 0, nullptr, kNotSaved, kAny, kAny, "number of enemies in the level") \
    X(float, Create_NPC_time, , 0.0f, nullptr, kNotSaved, kAny, kAny, "seconds between spawns") \
    X(float, NPC_CREATE_PAUSE_TIME, , 0.0f, nullptr, kNotSaved, kAny, kAny, "seconds of the pause between two attack groups") \
    X(int, ATTACK_ENEMY, , 0, nullptr, kNotSaved, kAny, kAny, "enemies per attack group") \
    X(int, ALL_ATTACK_ENEMY, , 0, nullptr, kNotSaved, kAny, kAny, "enemies per rush") \
    X(int, OVER_RUSH, , 0, nullptr, kNotSaved, kAny, kAny, "the rush whose number equals it shows the rush banner") \
    X(int, IsNight, , 0, nullptr, kNotSaved, kAny, kAny, "1 for a night level") \
    X(int, IsSkyOrLand, , 0, nullptr, kNotSaved, kAny, kAny, "battlefield: 0 land, 1 sea, 2 sky") \
    X(int, GUANKA_SHU, , 0, nullptr, kNotSaved, kAny, kAny, "content number of the level being played, 1 to 9") \
    X(engine::Point, all_start_pos, , {}, nullptr, kNotSaved, kAny, kAny, "its y is the height at which ground units and boats spawn") \
    X(int, child_zhi, , 998, nullptr, kNotSaved, kAny, kAny, "z-order of the first enemy of a battle") \
    /* Combat values, set by init_game. */ \
    X(int, bubing_HP, , 8, nullptr, kNotSaved, kAny, kAny, "hit points of the foot soldier") \
    X(int, qingjiaB_HP, , 15, nullptr, kNotSaved, kAny, kAny, "hit points of the light foot soldier") \
    X(int, dunbing_HP, , 35, nullptr, kNotSaved, kAny, kAny, "hit points of the shield soldier") \
    X(int, zhuangjiache_HP, , 100, nullptr, kNotSaved, kAny, kAny, "hit points of the armoured car") \
    X(int, qingjiache_HP, , 50, nullptr, kNotSaved, kAny, kAny, "hit points of the light vehicle") \
    X(int, tank_HP, , 150, nullptr, kNotSaved, kAny, kAny, "hit points of the tank") \
    X(int, wuzhi_HP, , 100, nullptr, kNotSaved, kAny, kAny, "hit points of the heavy aircraft") \
    X(int, xiaoniao_HP, , 60, nullptr, kNotSaved, kAny, kAny, "hit points of the light aircraft") \
    X(int, airplane_HP, , 50, nullptr, kNotSaved, kAny, kAny, "hit points of the fighter plane") \
    X(float, HURT_NPC1, , 0.3f, nullptr, kNotSaved, kAny, kAny, "damage of a ground enemy's attack kind 1") \
    X(float, HURT_NPC2, , 0.7f, nullptr, kNotSaved, kAny, kAny, "damage of a ground enemy's attack kind 2") \
    X(float, HURT_NPC3, , 0.9f, nullptr, kNotSaved, kAny, kAny, "damage of a ground enemy's attack kind 3") \
    X(float, HURT_NPC4, , 1.2f, nullptr, kNotSaved, kAny, kAny, "damage of a ground enemy's attack kind 4") \
    X(float, HURT_NPC5, , 0.3f, nullptr, kNotSaved, kAny, kAny, "damage of a light aircraft's bullet") \
    X(float, HURT_NPC6, , 0.5f, nullptr, kNotSaved, kAny, kAny, "damage of a heavy aircraft's bullet") \
    X(float, HURT_NPC7, , 1.5f, nullptr, kNotSaved, kAny, kAny, "damage of an air missile") \
    X(int, GUN1_HURT, , 2, nullptr, kNotSaved, kAny, kAny, "damage of the basic machine gun") \
    X(int, GUN2_HURT, , 4, nullptr, kNotSaved, kAny, kAny, "damage of the gold machine gun") \
    X(int, HJ1_HURT, , 35, nullptr, kNotSaved, kAny, kAny, "damage of the first rocket launcher") \
    X(int, HJ2_HURT, , 50, nullptr, kNotSaved, kAny, kAny, "damage of the second rocket launcher") \
    X(int, GUN3_HURT, , 6, nullptr, kNotSaved, kAny, kAny, "damage of the shotgun") \
    X(int, AI_GUN_HURT, , 1, nullptr, kNotSaved, kAny, kAny, "damage of a mercenary gun's shot") \
    X(float, MERCENARY_ARMOR, , 0.0f, nullptr, kNotSaved, kAny, kAny, "mercenary armour points left") \
    X(float, MERCENARY_BLOOD, , 0.0f, nullptr, kNotSaved, kAny, kAny, "mercenary health points left") \
    X(float, MERCENARY_BLOOD_ONCE_USE, , 0.0f, nullptr, kNotSaved, kAny, kAny, "mercenary health at the start of the battle") \
    /* State of the running battle. */ \
    X(float, player_blood, , 100.0f, nullptr, kNotSaved, kAny, kAny, "player health, 0 to 100") \
    X(int, isWin, , 0, nullptr, kNotSaved, kAny, kAny, "battle outcome: 0 running, 2 lost, 3 cleared (result pending), 1 won") \
    X(int, isPause, , 0, nullptr, kNotSaved, kAny, kAny, "1 while the pause screen is open") \
    X(int, _goal, , 0, nullptr, kNotSaved, kAny, kAny, "experience earned in this battle") \
    X(int, All_Kill, , 0, nullptr, kNotSaved, kAny, kAny, "enemies spawned in this battle") \
    X(int, K_bubing, , 0, nullptr, kNotSaved, kAny, kAny, "foot soldiers killed in this battle") \
    X(int, K_cheliang, , 0, nullptr, kNotSaved, kAny, kAny, "vehicles and boats destroyed in this battle") \
    X(int, K_tank, , 0, nullptr, kNotSaved, kAny, kAny, "tanks destroyed in this battle") \
    X(int, K_airplane, , 0, nullptr, kNotSaved, kAny, kAny, "aircraft shot down in this battle") \
    X(int, SUCCESSIVE_KILL_ARMOR, , 0, nullptr, kNotSaved, kAny, kAny, "current kill streak") \
    X(bool, PlayerHasBeenShoot, , false, nullptr, kNotSaved, kAny, kAny, "an enemy shot the player since the last frame") \
    X(bool, IsShootMe, , false, nullptr, kNotSaved, kAny, kAny, "an enemy shell burst near the player since the last frame") \
    X(bool, MERCENARY_DEAD, , false, nullptr, kNotSaved, kAny, kAny, "the mercenary has fallen in this battle") \
    X(int, GAIN_SUPPLY_COUNT, [4], {}, nullptr, kNotSaved, kAny, kAny, "items picked up from crates: packs, vests, grenades, flares") \
    X(bool, GAIN_SUPPLY_USE, [4], {}, nullptr, kNotSaved, kAny, kAny, "an item of that kind was used in this battle") \
    X(int, g_nBullet, , 0, nullptr, kNotSaved, kAny, kAny, "shots left in the machine gun's belt") \
    X(int, g_nWeaponStatus, , 1, nullptr, kNotSaved, kAny, kAny, "machine gun: 1 ready, 0 reloading, 2 reloaded and waiting") \
    X(bool, g_bIsShowBullet, , false, nullptr, kNotSaved, kAny, kAny, "a machine gun has been set up in a battle of this run") \
    X(bool, ENTER_TEACH, , true, nullptr, kNotSaved, kAny, kAny, "firing allowed") \
    X(bool, skyIsRote, , false, nullptr, kNotSaved, kAny, kAny, "the sky backdrop is turned") \
    X(bool, isRight, , false, nullptr, kNotSaved, kAny, kAny, "direction of the sky's turn") \
    /* Shared object lists: created by the first load, kept for the whole run. */ \
    X(engine::Array*, npc_arr, , nullptr, nullptr, kNotSaved, kAny, kAny, "every live enemy") \
    X(engine::Array*, DZ_k_arr, , nullptr, nullptr, kNotSaved, kAny, kAny, "air-raid explosions that can hit enemies") \
    X(engine::Array*, layer_arr, , nullptr, nullptr, kNotSaved, kAny, kAny, "entry 0: the battle scene's root layer") \
    X(engine::Array*, HJ_tx_arr, , nullptr, nullptr, kNotSaved, kAny, kAny, "rocket blasts waiting for the hit test") \
    X(engine::Array*, player_arr, , nullptr, nullptr, kNotSaved, kAny, kAny, "the two actions of the red damage flash") \
    X(engine::Array*, flare_arr, , nullptr, nullptr, kNotSaved, kAny, kAny, "burning flares") \
    X(engine::Array*, HB_arr, , nullptr, nullptr, kNotSaved, kAny, kAny, "nuclear-strike bombs") \
    X(engine::Array*, HBTX_arr, , nullptr, nullptr, kNotSaved, kAny, kAny, "nuclear-strike blast effects") \
    X(engine::Array*, HBTX_shan, , nullptr, nullptr, kNotSaved, kAny, kAny, "white flashes of the blasts, same index") \
    X(engine::Array*, someObject, , nullptr, nullptr, kNotSaved, kAny, kAny, "backdrop nodes that pause with the battle") \
    X(engine::Array*, KX_BT, , nullptr, nullptr, kNotSaved, kAny, kAny, "air-raid shells in flight")
// clang-format on

// How a row is saved and loaded.
enum class StateLoad { NotSaved, AtStart, AtStartSaveClamp, ByItsScreen };
// These short names let the rows spell the load column without the enum's prefix. A row of this
// kind carries nullptr as its key, and savedEntryAt turns such a row away, so passing the global
// to saveGlobal or loadGlobal only writes an error to the log. To make a global persistent, change
// both columns together: a row with a key but this kind could be saved by address, yet the load at
// start would pass it over.
inline constexpr StateLoad kNotSaved = StateLoad::NotSaved;
// The range applies to memory only here: a stored playerLevel of 20 gives PLAYER_LEVEL 15, while
// the store keeps 20 until the global is next saved. The initial column is no fallback for an
// absent key, because the load writes whatever the store returns: MUSIC_IS_PLAY starts at 1 but
// becomes 0 when its key is missing at the load. The load runs again at every build of the main
// menu, so a change that was not saved by then is replaced by the stored value.
inline constexpr StateLoad kAtStart = StateLoad::AtStart;
// GOAL is the row that uses this, with the range 0 to 60000. A stored 70000 becomes 60000 in
// memory and in the store, whereas a stored -5 becomes 0 in memory and stays -5 in the store,
// since only values above the top are written back. The write-back happens while loading and does
// not run the rank rule, so PLAYER_LEVEL still comes from its own key. With kAny as the top
// nothing is ever written back, and the row then behaves like kAtStart.
inline constexpr StateLoad kAtStartSaveClamp = StateLoad::AtStartSaveClamp;
// TODAYMISSION and isTodaySendMission use this. loadSavedGlobals skips them, so until something
// reads them by address they hold their initial values, 0 and true, whatever the store contains.
// Saving works as for the other keyed rows, which means that a save made before the first read
// puts the initial value over the stored one. loadSavedGlobals names the two kinds it reads, so a
// kind added to the enum is skipped in the same way until it is listed there.
inline constexpr StateLoad kByItsScreen = StateLoad::ByItsScreen;
// No bound on that side of a range.
inline constexpr double kAny = std::numeric_limits<double>::infinity();
