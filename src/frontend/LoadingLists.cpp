/*
 * Builds the ordered list of texture paths to preload and the bar step that goes with it. The way
 * to the level map uses one fixed list; a battle joins the chosen gun's frames and extras, the
 * common battle pictures and the blood pictures. The steps are constants matched to the list
 * lengths, so adding or removing a path means working out the step again.
 */
#include "frontend/LoadingLists.h"

#include <cstdio>

#include "state/SavedIndex.h"

namespace {

constexpr const char* kToLevelMap[] = {
    "tx/bs_tx.png",   "bt/kongxi.png",  "bt/hedan.png",    "tx/hbhb.jpg",      "UI/dj_shu.png",
    "UI/dj_tile.png", "UI/shopInt.png", "UI/armorzhi.png", "UI/shopCount.png",
};

// Shared by all guns: a change in its length alters the step of each gun set.
constexpr const char* kBattle[] = {
    "npc/bubing_run.png",  "npc/bubing_die.png",  "npc/qingjiaB_run.png", "npc/qingjiaB_die.png",
    "npc/dunbing_run.png", "npc/dunbing_die.png", "npc/zhuangjiache.png", "npc/qingjiache.png",
    "npc/tank.png",        "npc/wuzhi.png",       "npc/xiaoniao.png",     "npc/air_plane1.png",
    "npc/air_plane2.png",  "npc/boat.png",        "npc/boatZJ.png",       "tx/tank_tx.png",
    "tx/bs_tx.png",        "tx/air_tx.png",       "tx/hj_tx.png",         "tx/shoulei.png",
    "bt/kongxi.png",       "bt/dz_aim.png",       "bt/daodan.png",        "bt/hedan.png",
    "tx/hbhb.jpg",         "tx/hp_low.png",       "level/night_ly.png",   "UI/shopInt.png",
    "UI/armorzhi.png",     "UI/game_int.png",     "UI/overInt.png",       "bt/missile.png",
};

// One gun's set: a numbered strip of frames, then its extra pictures.
struct GunSet {
    // Must take exactly one int, the frame number.
    const char* frameFormat;  // printf format of one frame's path
    // Both ends are included: 50 to 130 by 10 gives 9 frames.
    int first, last, by;
    // Unused places at the end are null and get skipped.
    const char* extras[5];
    float step;
};

// Picked by gunIndex. The first set makes 9 frames + 4 extras + 32 battle + 8 blood = 53 textures,
// and 53 * 1.887 = 100.01.
constexpr GunSet kGunSets[] = {
    {"gun/%d.png", 50, 130, 10, {"gun/aim.png", "gun/zd.png", "gun/fire.png", "gun/zd_fire.png"}, 1.887f},
    {"gun/gold_%d.png",
     50,
     130,
     10,
     {"gun/aim.png", "gun/zd.png", "gun/fire.png", "gun/zd_fire.png"},
     1.887f},
    {"gun/pao%d.png", 1, 9, 1, {"gun/AT_nor.png"}, 2.0f},
    {"gun/pao1_%d.png", 1, 9, 1, {"gun/AT_nor.png"}, 2.0f},
    // The shotgun's set asks for "gun/fire.png" twice; each request reports once.
    {"gun/pao3_%d.png",
     1,
     9,
     1,
     {"gun/sq_aim.png", "gun/fire.png", "gun/zd.png", "gun/fire.png", "gun/zd_fire.png"},
     1.852f},
};

}  // namespace

LoadingPlan loadingPlan(bool toLevelMap, int playerSize) {
    LoadingPlan plan;
    if (toLevelMap) {
        plan.textures.assign(std::begin(kToLevelMap), std::end(kToLevelMap));
        // 9 textures * 11.12 = 100.08, so the last one fills the bar.
        plan.step = 11.12f;
        return plan;
    }
    const GunSet& gun = kGunSets[gunIndex(playerSize)];
    char path[64];
    for (int n = gun.first; n <= gun.last; n += gun.by) {
        std::snprintf(path, sizeof path, gun.frameFormat, n);
        plan.textures.emplace_back(path);
    }
    for (const char* extra : gun.extras)
        if (extra) plan.textures.emplace_back(extra);
    plan.textures.insert(plan.textures.end(), std::begin(kBattle), std::end(kBattle));
    for (int n = 1; n <= 8; ++n) {
        std::snprintf(path, sizeof path, "tx/blood%d.jpg", n);
        plan.textures.emplace_back(path);
    }
    plan.step = gun.step;
    return plan;
}
