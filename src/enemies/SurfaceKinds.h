/*
 * Sets out as constants what tells the surface kinds apart: hit points, picture strips, approach
 * and combat values. A SurfaceUnit reads its entry at setup, and again for each shot and at its
 * death. Hit points and kill counters are pointers to globals, so the values behind a constant
 * entry can still change during play.
 */
#pragma once

#include "enemies/SurfaceKind.h"
#include "state/globals.h"

// The eight kinds that walk or drive up to the front. Approach: seconds, front lift,
// final scale, speed numerator, speed rule. Combat: hurt type, reward class, kill counter, death.
namespace surface {

// Seconds per frame. A soldier's five dying frames take 5 * 0.2 = 1 s, as long as a vehicle's
// single wreck frame.
inline constexpr float kWalk = 0.3f, kFire = 0.1f, kDie = 0.2f, kWreck = 1.0f;

// In each strip the number after the x list must match its length: unlisted places are 0, so a
// higher count would slip in the frame at x = 0.
inline constexpr SurfaceKind kBuBing = {
    .hp = &bubing_HP,
    .walk = {"npc/bubing_run.png", 50, 96, {0, 50, 100, 150}, 4, kWalk},
    .fire = {"npc/bubing_run.png", 50, 96, {200, 250, 200}, 3, kFire},
    .die = {"npc/bubing_die.png", 80, 90, {0, 80, 160, 240, 320}, 5, kDie},
    .approach = {20, 20, 1.0f, 20, SpeedRule::Remaining},
    .combat = {1, 1, &K_bubing, Death::Soldier},
};

// Approach and combat equal those of kBuBing; only hit points and sheets differ.
inline constexpr SurfaceKind kQingBing = {
    .hp = &qingjiaB_HP,
    .walk = {"npc/qingjiaB_run.png", 50, 96, {0, 50, 100, 150}, 4, kWalk},
    .fire = {"npc/qingjiaB_run.png", 50, 96, {200, 250, 200}, 3, kFire},
    .die = {"npc/qingjiaB_die.png", 80, 90, {0, 80, 160, 240, 320}, 5, kDie},
    .approach = {20, 20, 1.0f, 20, SpeedRule::Remaining},
    .combat = {1, 1, &K_bubing, Death::Soldier},
};

// The speed numerator matches the 40 s approach, so the rest of the way after a burst lasts as
// long as for the 20 s kinds: 18 s from scale 0.1.
inline constexpr SurfaceKind kDunBing = {
    .hp = &dunbing_HP,
    .walk = {"npc/dunbing_run.png", 54.375f, 100, {0, 54.375f, 108.75f, 163.125f, 217.5f}, 5, kWalk},
    .fire = {"npc/dunbing_run.png", 54.375f, 100, {271.875f, 326.25f, 380.625f, 271.875f}, 4, kFire},
    .die = {"npc/dunbing_die.png", 91, 100, {0, 91, 182, 273, 364}, 5, kDie},
    .approach = {40, 20, 1.0f, 40, SpeedRule::Remaining},
    .combat = {1, 2, &K_bubing, Death::Soldier},
};

inline constexpr SurfaceKind kZhuangJiaC = {
    .hp = &zhuangjiache_HP,
    .walk = {"npc/zhuangjiache.png", 102, 108, {0}, 1, kWalk},
    .fire = {"npc/zhuangjiache.png", 102, 108, {102, 204, 306, 408, 102}, 5, kFire},
    .die = {"npc/zhuangjiache.png", 102, 108, {510}, 1, kWreck},
    .approach = {30, 20, 1.0f, 30, SpeedRule::Remaining},
    .combat = {3, 4, &K_cheliang, Death::Vehicle},
};

inline constexpr SurfaceKind kQingjiaC = {
    .hp = &qingjiache_HP,
    .walk = {"npc/qingjiache.png", 89, 108, {0}, 1, kWalk},
    .fire = {"npc/qingjiache.png", 89, 108, {89, 178, 267, 89}, 4, kFire},
    .die = {"npc/qingjiache.png", 89, 108, {356}, 1, kWreck},
    .approach = {30, 20, 1.0f, 30, SpeedRule::Remaining},
    .combat = {2, 3, &K_cheliang, Death::Vehicle},
};

// The one kind with the Distance rule. After a burst at scale 0.1 the factor is 30 / 2 = 15 and
// the rest takes 40 / 15 = 2.7 s; at scale 1.0 it is 30 / 20 = 1.5 and takes 26.7 s.
inline constexpr SurfaceKind kTank = {
    .hp = &tank_HP,
    .walk = {"npc/tank.png", 94, 80, {0}, 1, kWalk},
    .fire = {"npc/tank.png", 94, 80, {94, 188, 282, 376, 94}, 5, kFire},
    .die = {"npc/tank.png", 94, 80, {470}, 1, kWreck},
    .approach = {40, 40, 1.5f, 30, SpeedRule::Distance},
    .combat = {4, 5, &K_tank, Death::Vehicle},
};

// Shares hit points, approach and combat with kQingjiaC, so a change to qingjiache_HP affects
// both.
inline constexpr SurfaceKind kBoat = {
    .hp = &qingjiache_HP,
    .walk = {"npc/boat.png", 84.25f, 95, {0}, 1, kWalk},
    .fire = {"npc/boat.png", 84.25f, 95, {84.25f, 168.5f, 84.25f}, 3, kFire},
    .die = {"npc/boat.png", 84.25f, 95, {252.75f}, 1, kWreck},
    .approach = {30, 20, 1.0f, 30, SpeedRule::Remaining},
    .combat = {2, 3, &K_cheliang, Death::Vehicle},
};

// Shares its hit points with kZhuangJiaC but hits with hurt type 4 instead of 3.
inline constexpr SurfaceKind kBoatZJ = {
    .hp = &zhuangjiache_HP,
    .walk = {"npc/boatZJ.png", 102, 95, {0}, 1, kWalk},
    .fire = {"npc/boatZJ.png", 102, 95, {0, 102, 204, 0}, 4, kFire},
    .die = {"npc/boatZJ.png", 102, 95, {408}, 1, kWreck},
    .approach = {30, 20, 1.0f, 30, SpeedRule::Remaining},
    .combat = {4, 4, &K_cheliang, Death::Vehicle},
};

}  // namespace surface
