#pragma once

#include "app/globals.h"
#include "enemies/SurfaceKind.h"

// The eight kinds that walk or drive up to the front.
namespace surface {

inline constexpr float kWalk = 0.3f, kFire = 0.1f, kDie = 0.2f, kWreck = 1.0f;

inline constexpr SurfaceKind kBuBing = {&bubing_HP,
                                        {"npc/bubing_run.png", 50, 96, {0, 50, 100, 150}, 4, kWalk},
                                        {"npc/bubing_run.png", 50, 96, {200, 250, 200}, 3, kFire},
                                        {"npc/bubing_die.png", 80, 90, {0, 80, 160, 240, 320}, 5, kDie},
                                        20,
                                        20,
                                        1.0f,
                                        20,
                                        SpeedRule::Remaining,
                                        1,
                                        1,
                                        &K_bubing,
                                        Death::Soldier};

inline constexpr SurfaceKind kQingBing = {&qingjiaB_HP,
                                          {"npc/qingjiaB_run.png", 50, 96, {0, 50, 100, 150}, 4, kWalk},
                                          {"npc/qingjiaB_run.png", 50, 96, {200, 250, 200}, 3, kFire},
                                          {"npc/qingjiaB_die.png", 80, 90, {0, 80, 160, 240, 320}, 5, kDie},
                                          20,
                                          20,
                                          1.0f,
                                          20,
                                          SpeedRule::Remaining,
                                          1,
                                          1,
                                          &K_bubing,
                                          Death::Soldier};

inline constexpr SurfaceKind kDunBing = {
    &dunbing_HP,
    {"npc/dunbing_run.png", 54.375f, 100, {0, 54.375f, 108.75f, 163.125f, 217.5f}, 5, kWalk},
    {"npc/dunbing_run.png", 54.375f, 100, {271.875f, 326.25f, 380.625f, 271.875f}, 4, kFire},
    {"npc/dunbing_die.png", 91, 100, {0, 91, 182, 273, 364}, 5, kDie},
    40,
    20,
    1.0f,
    40,
    SpeedRule::Remaining,
    1,
    2,
    &K_bubing,
    Death::Soldier};

inline constexpr SurfaceKind kZhuangJiaC = {
    &zhuangjiache_HP,
    {"npc/zhuangjiache.png", 102, 108, {0}, 1, kWalk},
    {"npc/zhuangjiache.png", 102, 108, {102, 204, 306, 408, 102}, 5, kFire},
    {"npc/zhuangjiache.png", 102, 108, {510}, 1, kWreck},
    30,
    20,
    1.0f,
    30,
    SpeedRule::Remaining,
    3,
    4,
    &K_cheliang,
    Death::Vehicle};

inline constexpr SurfaceKind kQingjiaC = {&qingjiache_HP,
                                          {"npc/qingjiache.png", 89, 108, {0}, 1, kWalk},
                                          {"npc/qingjiache.png", 89, 108, {89, 178, 267, 89}, 4, kFire},
                                          {"npc/qingjiache.png", 89, 108, {356}, 1, kWreck},
                                          30,
                                          20,
                                          1.0f,
                                          30,
                                          SpeedRule::Remaining,
                                          2,
                                          3,
                                          &K_cheliang,
                                          Death::Vehicle};

inline constexpr SurfaceKind kTank = {&tank_HP,
                                      {"npc/tank.png", 94, 80, {0}, 1, kWalk},
                                      {"npc/tank.png", 94, 80, {94, 188, 282, 376, 94}, 5, kFire},
                                      {"npc/tank.png", 94, 80, {470}, 1, kWreck},
                                      40,
                                      40,
                                      1.5f,
                                      30,
                                      SpeedRule::Distance,
                                      4,
                                      5,
                                      &K_tank,
                                      Death::Vehicle};

inline constexpr SurfaceKind kBoat = {&qingjiache_HP,
                                      {"npc/boat.png", 84.25f, 95, {0}, 1, kWalk},
                                      {"npc/boat.png", 84.25f, 95, {84.25f, 168.5f, 84.25f}, 3, kFire},
                                      {"npc/boat.png", 84.25f, 95, {252.75f}, 1, kWreck},
                                      30,
                                      20,
                                      1.0f,
                                      30,
                                      SpeedRule::Remaining,
                                      2,
                                      3,
                                      &K_cheliang,
                                      Death::Vehicle};

inline constexpr SurfaceKind kBoatZJ = {&zhuangjiache_HP,
                                        {"npc/boatZJ.png", 102, 95, {0}, 1, kWalk},
                                        {"npc/boatZJ.png", 102, 95, {0, 102, 204, 0}, 4, kFire},
                                        {"npc/boatZJ.png", 102, 95, {408}, 1, kWreck},
                                        30,
                                        20,
                                        1.0f,
                                        30,
                                        SpeedRule::Remaining,
                                        4,
                                        4,
                                        &K_cheliang,
                                        Death::Vehicle};

}  // namespace surface
