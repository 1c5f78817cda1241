#pragma once

#include "engine/base/Geometry.h"
#include "state/globals.h"

// What one spawn tick can bring. A tick draws one number d in 0..99 and every kind
// whose weight is at least d qualifies, so the weights act as cumulative thresholds.

enum class SpawnKind {
    BuBing,
    QingBing,
    Tank,
    ZhuangJiaC,
    QingjiaC,
    DunBing,
    Xiaoniao,
    Wuzhi,
    Air_plane,
    Boat,
    BoatZJ
};

// Where a group is tried: the soldier pair and the ground vehicles only on land,
// the aircraft everywhere, the boats only at sea.
enum class SpawnGroup {
    SoldierPair,  // both come together when their shared weight qualifies
    GroundOne,    // only the first qualifying kind of the group
    Air,          // each qualifying kind
    Sea,          // each qualifying kind
};

struct SpawnEntry {
    SpawnKind kind;
    SpawnGroup group;
    int* weight;            // the level's weight global
    const char* image;      // taken from the texture cache
    engine::Rect frame;     // the first frame; an empty rectangle means the whole texture
    float xSpan;            // x = 200 + xSpan * r
    bool high;              // y = h / 2 + 150 instead of the spawn line
    bool knowsBattleLayer;  // the unit adds its shots and effects to the battle layer
};

inline constexpr float kSpawnLeft = 200.0f;
inline constexpr float kHighAbove = 150.0f;

// In the order a tick tries them.
inline constexpr SpawnEntry kSpawnTable[] = {
    {SpawnKind::BuBing,
     SpawnGroup::SoldierPair,
     &bubing_BFB,
     "npc/bubing_run.png",
     {0, 0, 50, 96},
     400,
     false,
     true},
    {SpawnKind::QingBing,
     SpawnGroup::SoldierPair,
     &bubing_BFB,
     "npc/qingjiaB_run.png",
     {0, 0, 50, 96},
     400,
     false,
     true},
    {SpawnKind::Tank, SpawnGroup::GroundOne, &tank_BFB, "npc/tank.png", {0, 0, 94, 80}, 400, false, false},
    {SpawnKind::ZhuangJiaC,
     SpawnGroup::GroundOne,
     &zhuangjiache_BFB,
     "npc/zhuangjiache.png",
     {0, 0, 102, 108},
     400,
     false,
     false},
    {SpawnKind::QingjiaC,
     SpawnGroup::GroundOne,
     &qingjiache_BFB,
     "npc/qingjiache.png",
     {0, 0, 89, 108},
     400,
     false,
     false},
    {SpawnKind::DunBing,
     SpawnGroup::GroundOne,
     &dunbing_BFB,
     "npc/dunbing_run.png",
     {0, 0, 54.375f, 96},
     400,
     false,
     true},
    {SpawnKind::Xiaoniao,
     SpawnGroup::Air,
     &xiaoniao_BFB,
     "npc/xiaoniao.png",
     {150, 0, 150, 57},
     400,
     true,
     true},
    {SpawnKind::Wuzhi, SpawnGroup::Air, &wuzhi_BFB, "npc/wuzhi.png", {228, 0, 228, 91}, 400, true, true},
    // The fighter's picture is one of two whole textures, chosen per plane.
    {SpawnKind::Air_plane, SpawnGroup::Air, &airplane_BFB, nullptr, {}, 250, true, true},
    {SpawnKind::Boat, SpawnGroup::Sea, &bota_BFB, "npc/boat.png", {0, 0, 84.25f, 95}, 400, false, false},
    {SpawnKind::BoatZJ, SpawnGroup::Sea, &botaZJ_BFB, "npc/boatZJ.png", {0, 0, 102, 95}, 400, false, false},
};

// The fighter shows the first picture when int(5 r) is 1, the second otherwise.
inline constexpr const char* kAirPlaneImages[2] = {"npc/air_plane1.png", "npc/air_plane2.png"};

// Battlefields (IsSkyOrLand).
inline constexpr int kLandField = 0;
inline constexpr int kSeaField = 1;

constexpr bool groupTriedOn(SpawnGroup group, int field) {
    switch (group) {
        case SpawnGroup::SoldierPair:
        case SpawnGroup::GroundOne:
            return field == kLandField;
        case SpawnGroup::Air:
            return true;
        case SpawnGroup::Sea:
            return field == kSeaField;
    }
    return false;
}

// How a spawn moves the supply and rush counters (each unit also takes one z-order and
// one kill). A soldier pair is booked as one step: one supply step in calm, three in a rush.
struct SpawnCount {
    int supply;
    int rush;
};
constexpr SpawnCount spawnCount(bool pair, bool calm) {
    if (pair) return calm ? SpawnCount{1, 0} : SpawnCount{3, 2};
    return calm ? SpawnCount{1, 0} : SpawnCount{2, 1};
}
