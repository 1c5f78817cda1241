#pragma once

// The shared game state: every screen and unit reads and writes these by name.
// Initial values are those the program starts with; saved progress and level
// values are overwritten by the loading of the store and by the level set-up.
//
// Above each declaration: who writes it (w:) and who reads it (r:), by unit;
// front-end screens and drivers by name. "its writers" means only the writers
// read it. resetGlobals() and the QA console (GlobalRegistry, by name) may
// set any of them and are not listed.

#include "engine/base/Geometry.h"

namespace engine {
class Array;
class Layer;
}  // namespace engine

// Saved progress.
// w: SavedProgress, enemies (kill pay), frontend (Achievement, LoginAward, Mission, ShopPurchase),
// drivers (Exerciser);
// r: support, battle, frontend (GuanKa, Select, Shop), drivers (BalanceSim, Demonstration)
extern int Coin;
// w: SavedProgress, hud, drivers (Exerciser); r: Rank, drivers (BalanceSim)
extern int GOAL;
// w: SavedProgress, Rank, hud, drivers (Exerciser); r: frontend (GuanKa), the dialogue (TeachLayer)
extern int PLAYER_LEVEL;
// w: SavedProgress, hud; r: frontend (GuanKa)
extern int unlock_level;
// w: SavedProgress, init_game, frontend (Shop_Gun); r: hud, weapons, battle, frontend (TexturnLoad)
extern int player_size;
// w: SavedProgress, frontend (Shop_Gun); r: frontend (Achievement)
extern int SHOP1_IS_BUY, SHOP2_IS_BUY, SHOP3_IS_BUY, SHOP4_IS_BUY;
// w: SavedProgress, frontend (Shop_Gun); r: its writers
extern int SHOP1_IS_ZB, SHOP2_IS_ZB, SHOP3_IS_ZB, SHOP4_IS_ZB;
// w: SavedProgress, frontend (Shop_Gun); r: init_game
extern int GUN1_LEVEL, GUN2_LEVEL, GUN3_LEVEL, GUN4_LEVEL;
// w: SavedProgress, init_game, hud, battle, frontend (GuanKa, LoginAward, Shop_Gift);
// r: support, drivers (Autoplay)
extern int player_blood_shu;
// w: SavedProgress, init_game, hud, support, battle, frontend (GuanKa, Shop_Gift); r: its writers
extern int player_armor;
// w: SavedProgress, init_game, hud, battle, frontend (GuanKa, LoginAward, Shop_Gift);
// r: support, frontend (Achievement), drivers (Autoplay)
extern int shoulei_shu;
// w: SavedProgress, init_game, hud, battle, frontend (GuanKa, Shop_Gift); r: support, drivers (Autoplay)
extern int flare_shu;
// w: SavedProgress, battle, frontend (GuanKa, LoginAward, Shop_BS);
// r: frontend (Achievement), drivers (Autoplay)
extern int hb_shu;
// w: SavedProgress, battle, frontend (GuanKa, LoginAward, Shop_BS); r: drivers (Autoplay)
extern int kx_shu;
// w: SavedProgress, enemies, support, battle, frontend (Shop_Gift); r: hud
extern float G_ARMOR_BLOOD;
// w: SavedProgress, support, frontend (LoginAward, Shop_Gift); r: battle
extern bool ARMOR_ONCE_USE;
// w: SavedProgress, frontend (CMercenary); r: its writers
extern bool MERCENARY_IS_BUY;
// w: SavedProgress, frontend (CMercenary); r: enemies, battle
extern bool MERCENARY_IS_ZB;
// w: SavedProgress, frontend (CMercenary); r: init_game, support, battle
extern int MERCENARY_FIRE_LEVEL;
// w: SavedProgress, frontend (CMercenary); r: init_game, support, battle
extern int MERCENARY_ARMOR_LEVEL;
// w: SavedProgress, frontend (CMercenary); r: init_game, support, battle
extern int MERCENARY_BLOOD_LEVEL;
// w: frontend (Menu); r: SavedIndex, hud, support, battle, frontend (Mission)
extern int TODAYMISSION;
// w: frontend (LoginAward, Menu); r: its writers
extern bool isTodaySendMission;
// w: SavedProgress, frontend (LoginAward, Menu, Mission); r: its writers
extern bool TODAYMISSIONISCOMPLETE;
// w: SavedProgress, frontend (LoginAward, Mission); r: its writers
extern bool isTodayMissionReceive;
// w: SavedProgress, hud, frontend (LoginAward, Menu, Mission), drivers (Exerciser); r: support, battle
extern int MISSIONKILL;
// w: SavedProgress, hud, drivers (Exerciser); r: frontend (Achievement)
extern int achieveKillSoldier;
// w: SavedProgress, hud, drivers (Exerciser); r: frontend (Achievement)
extern int achieveKillArmored;
// w: SavedProgress, hud, drivers (Exerciser); r: frontend (Achievement)
extern int achieveKillBattlePlane;
// w: SavedProgress, hud, frontend (Achievement); r: its writers
extern bool achieveIsComplete[12];
// w: SavedProgress, hud, frontend (Achievement); r: its writers
extern bool achieveIsReceive[12];
// w: SavedProgress, hud, frontend (LoginAward, Menu); r: every unit and screen that plays a sound
extern int MUSIC_IS_PLAY;
// w: SavedProgress, battle, frontend (Menu); r: its writers
extern bool TEACH_USE_FLARE;
// w: SavedProgress, frontend (LoginAward), the dialogue (TeachLayer); r: frontend (GuanKa)
extern bool IS_FIRST_TEACH;
// w: SavedProgress, hud, frontend (LoginAward); r: its writers
extern bool RECRUIT_LOGIN;

// Not saved, but carried between screens.
// w: hud, frontend (GuanKa, Menu), drivers (QaEngineCommands); r: frontend (TexturnLoad)
extern bool IsMainMenu;
// w: hud; r: the dialogue (TeachLayer)
extern bool FLICK_RECRUIT_PACK;
// w: battle, frontend (CMercenary); r: enemies, support
extern bool IS_PLAY_SOUND_AT_GAME;
// w: hud, battle, frontend (Menu); r: its writers
extern bool MUSIC_BACKGROUND_PLAY[10];
// w: hud, weapons, battle; r: its writers
extern unsigned int SOUND_EFFECT_ID[10];
// w: battle; r: hud
extern int ACMusicID;
// w: battle, frontend (CMercenary); r: support, drivers (Autoplay, BalanceSim)
extern engine::Layer* myGameLayer;  // not owned

// Level parameters, written by init_game.
// w: init_game; r: battle
extern int bubing_BFB, dunbing_BFB, zhuangjiache_BFB, qingjiache_BFB, tank_BFB;
// w: init_game; r: battle
extern int wuzhi_BFB, xiaoniao_BFB, airplane_BFB, bota_BFB, botaZJ_BFB;
// w: init_game; r: battle, drivers (Demonstration)
extern int enemy_shuliang;
// w: init_game; r: battle
extern float Create_NPC_time;
// w: init_game; r: battle
extern float NPC_CREATE_PAUSE_TIME;
// w: init_game; r: battle
extern int ATTACK_ENEMY;
// w: init_game; r: battle
extern int ALL_ATTACK_ENEMY;
// w: init_game; r: battle
extern int OVER_RUSH;
// w: init_game; r: support, battle, drivers (Autoplay)
extern int IsNight;
// w: init_game; r: hud, enemies, battle, drivers (Autoplay)
extern int IsSkyOrLand;
// w: init_game, hud; r: enemies, support, battle, drivers (Autoplay)
extern int GUANKA_SHU;
// w: none; r: init_game, battle
extern engine::Point all_start_pos;
// w: init_game; r: battle
extern int child_zhi;

// Combat values of the battle, written by init_game.
// w: init_game; r: enemies
extern int bubing_HP, qingjiaB_HP, dunbing_HP, zhuangjiache_HP, qingjiache_HP;
// w: init_game; r: enemies
extern int tank_HP, wuzhi_HP, xiaoniao_HP, airplane_HP;
// w: init_game; r: enemies
extern float HURT_NPC1, HURT_NPC2, HURT_NPC3, HURT_NPC4, HURT_NPC5, HURT_NPC6, HURT_NPC7;
// w: none (a constant start value); r: weapons
extern int GUN1_HURT;
// w: init_game; r: weapons
extern int GUN2_HURT;
// w: init_game; r: weapons
extern int HJ1_HURT;
// w: init_game; r: weapons
extern int HJ2_HURT;
// w: init_game; r: weapons
extern int GUN3_HURT;
// w: SavedProgress, init_game; r: support
extern int AI_GUN_HURT;
// w: SavedProgress, init_game; r: enemies
extern float MERCENARY_ARMOR;
// w: SavedProgress, init_game; r: hud, enemies, support, battle
extern float MERCENARY_BLOOD;
// w: init_game; r: hud
extern float MERCENARY_BLOOD_ONCE_USE;

// State of the running battle.
// w: init_game, enemies, battle; r: drivers (Autoplay, BalanceSim, Demonstration, Exerciser)
extern float player_blood;
// w: battle, frontend (CMercenary);
// r: weapons, enemies, support, drivers (Autoplay, BalanceSim, Demonstration)
extern int isWin;
// w: hud, battle; r: its writers
extern int isPause;
// w: battle; r: hud, enemies
extern int _goal;
// w: battle; r: hud
extern int All_Kill;
// w: hud, battle, frontend (CMercenary), drivers (Exerciser); r: enemies, drivers (Demonstration)
extern int K_bubing;
// w: hud, battle, drivers (Exerciser); r: enemies, drivers (Demonstration)
extern int K_cheliang;
// w: hud, battle, drivers (Exerciser); r: enemies, drivers (Demonstration)
extern int K_tank;
// w: hud, battle, drivers (Exerciser); r: enemies, drivers (Demonstration)
extern int K_airplane;
// w: hud, frontend (CMercenary); r: enemies, battle
extern int SUCCESSIVE_KILL_ARMOR;
// w: enemies, battle; r: its writers
extern bool PlayerHasBeenShoot;
// w: enemies, battle; r: its writers
extern bool IsShootMe;
// w: battle; r: its writers
extern bool MERCENARY_DEAD;
// w: init_game, hud; r: support
extern int GAIN_SUPPLY_COUNT[4];
// w: init_game, battle; r: hud
extern bool GAIN_SUPPLY_USE[4];
// w: battle; r: its writers
extern int g_nBullet;
// w: battle, the lesson overlay (CBlank); r: drivers (Autoplay)
extern int g_nWeaponStatus;
// w: battle; r: its writers
extern bool g_bIsShowBullet;
// w: battle, the lesson overlay (CBlank); r: weapons
extern bool ENTER_TEACH;
// w: battle; r: enemies
extern bool skyIsRote;
// w: battle; r: enemies
extern bool isRight;

// Shared object lists: created once by the first loading of the saved
// progress (SavedProgress) and kept for the whole run; init_game empties them
// all at each level set-up. w: who adds or removes objects; r: who walks them.
// w: SavedProgress, enemies, support, battle, frontend (CMercenary, Shop);
// r: frontend (TexturnLoad), drivers (Autoplay, Demonstration)
extern engine::Array* npc_arr;
// w: SavedProgress, support; r: battle, frontend (TexturnLoad)
extern engine::Array* DZ_k_arr;
// w: SavedProgress, battle, frontend (Shop, Shop_BS); r: weapons, enemies, support, frontend (TexturnLoad)
extern engine::Array* layer_arr;
// w: SavedProgress, weapons, battle; r: frontend (TexturnLoad)
extern engine::Array* HJ_tx_arr;
// w: SavedProgress, battle; r: frontend (TexturnLoad)
extern engine::Array* player_arr;
// w: SavedProgress, battle; r: frontend (TexturnLoad), drivers (Autoplay)
extern engine::Array* flare_arr;
// w: SavedProgress, support; r: battle
extern engine::Array* HB_arr;
// w: SavedProgress, support, battle; r: init_game
extern engine::Array* HBTX_arr;
// w: SavedProgress, support, battle; r: init_game
extern engine::Array* HBTX_shan;
// w: SavedProgress, hud, battle; r: its writers
extern engine::Array* someObject;
// w: SavedProgress, battle, frontend (KX_show); r: frontend (Shop)
extern engine::Array* KX_BT;

// Experience needed for ranks 1 to 15, and the target of each daily mission.
inline constexpr int dataGoal[15] = {500,   1500,  3000,  5000,  7500,  10500, 14000, 18000,
                                     22500, 27500, 33000, 39000, 45500, 52500, 60000};
inline constexpr int MISSIONTARGET[10] = {50, 50, 3, 100, 100, 200, 3, 50, 100, 50};

// Puts every global back to its initial value and releases the shared lists
// (they are created again by the next loading of the saved progress).
void resetGlobals();
