#pragma once

// The shared game state: every screen and unit reads and writes these by name.
// Initial values are those the program starts with; saved progress and level
// values are overwritten by the loading of the store and by the level set-up.

#include "engine/base/Geometry.h"

namespace engine {
class Array;
class Layer;
}  // namespace engine

// Saved progress.
extern int Coin;
extern int GOAL;
extern int PLAYER_LEVEL;
extern int unlock_level;
extern int player_size;
extern int SHOP1_IS_BUY, SHOP2_IS_BUY, SHOP3_IS_BUY, SHOP4_IS_BUY;
extern int SHOP1_IS_ZB, SHOP2_IS_ZB, SHOP3_IS_ZB, SHOP4_IS_ZB;
extern int GUN1_LEVEL, GUN2_LEVEL, GUN3_LEVEL, GUN4_LEVEL;
extern int player_blood_shu;
extern int player_armor;
extern int shoulei_shu;
extern int flare_shu;
extern int hb_shu;
extern int kx_shu;
extern float G_ARMOR_BLOOD;
extern bool ARMOR_ONCE_USE;
extern bool MERCENARY_IS_BUY;
extern bool MERCENARY_IS_ZB;
extern int MERCENARY_FIRE_LEVEL;
extern int MERCENARY_ARMOR_LEVEL;
extern int MERCENARY_BLOOD_LEVEL;
extern int TODAYMISSION;
extern bool isTodaySendMission;
extern bool TODAYMISSIONISCOMPLETE;
extern bool isTodayMissionReceive;
extern int MISSIONKILL;
extern int achieveKillSoldier;
extern int achieveKillArmored;
extern int achieveKillBattlePlane;
extern bool achieveIsComplete[12];
extern bool achieveIsReceive[12];
extern int MUSIC_IS_PLAY;
extern bool TEACH_USE_FLARE;
extern bool IS_FIRST_TEACH;
extern bool RECRUIT_LOGIN;

// Not saved, but carried between screens.
extern bool IsMainMenu;
extern bool FLICK_RECRUIT_PACK;
extern bool IS_PLAY_SOUND_AT_GAME;
extern bool MUSIC_BACKGROUND_PLAY[10];
extern unsigned int SOUND_EFFECT_ID[10];
extern int ACMusicID;
extern engine::Layer* myGameLayer;  // not owned

// Level parameters, written by init_game.
extern int bubing_BFB, dunbing_BFB, zhuangjiache_BFB, qingjiache_BFB, tank_BFB;
extern int wuzhi_BFB, xiaoniao_BFB, airplane_BFB, bota_BFB, botaZJ_BFB;
extern int enemy_shuliang;
extern float Create_NPC_time;
extern float NPC_CREATE_PAUSE_TIME;
extern int ATTACK_ENEMY;
extern int ALL_ATTACK_ENEMY;
extern int OVER_RUSH;
extern int IsNight;
extern int IsSkyOrLand;
extern int GUANKA_SHU;
extern engine::Point all_start_pos;
extern int child_zhi;

// Combat values of the battle, written by init_game.
extern int bubing_HP, qingjiaB_HP, dunbing_HP, zhuangjiache_HP, qingjiache_HP;
extern int tank_HP, wuzhi_HP, xiaoniao_HP, airplane_HP;
extern float HURT_NPC1, HURT_NPC2, HURT_NPC3, HURT_NPC4, HURT_NPC5, HURT_NPC6, HURT_NPC7;
extern int GUN1_HURT;
extern int GUN2_HURT;
extern int HJ1_HURT;
extern int HJ2_HURT;
extern int GUN3_HURT;
extern int AI_GUN_HURT;
extern float MERCENARY_ARMOR;
extern float MERCENARY_BLOOD;
extern float MERCENARY_BLOOD_ONCE_USE;

// State of the running battle.
extern float player_blood;
extern int isWin;
extern int isPause;
extern int _goal;
extern int All_Kill;
extern int K_bubing;
extern int K_cheliang;
extern int K_tank;
extern int K_airplane;
extern int SUCCESSIVE_KILL_ARMOR;
extern bool PlayerHasBeenShoot;
extern bool IsShootMe;
extern bool MERCENARY_DEAD;
extern int GAIN_SUPPLY_COUNT[4];
extern bool GAIN_SUPPLY_USE[4];
extern int g_nBullet;
extern int g_nWeaponStatus;
extern bool g_bIsShowBullet;
extern bool ENTER_TEACH;
extern bool skyIsRote;
extern bool isRight;

// Shared object lists: created once by the first loading of the saved
// progress and kept for the whole run.
extern engine::Array* npc_arr;
extern engine::Array* DZ_k_arr;
extern engine::Array* layer_arr;
extern engine::Array* HJ_tx_arr;
extern engine::Array* player_arr;
extern engine::Array* flare_arr;
extern engine::Array* HB_arr;
extern engine::Array* HBTX_arr;
extern engine::Array* HBTX_shan;
extern engine::Array* someObject;
extern engine::Array* KX_BT;

// Experience needed for ranks 1 to 15, and the target of each daily mission.
inline constexpr int dataGoal[15] = {500,   1500,  3000,  5000,  7500,  10500, 14000, 18000,
                                     22500, 27500, 33000, 39000, 45500, 52500, 60000};
inline constexpr int MISSIONTARGET[10] = {50, 50, 3, 100, 100, 200, 3, 50, 100, 50};

// Puts every global back to its initial value and releases the shared lists
// (they are created again by the next loading of the saved progress).
void resetGlobals();
