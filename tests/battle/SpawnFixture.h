/*
 * Makes a spawn tick repeatable and its outcome readable. A test picks a draw, tick() reseeds the
 * shared generator so that this draw comes first and then runs the spawner directly, and the
 * helpers read the result back from npc_arr and the z-order counter. A battle must already be
 * open, since these helpers work on battle() and the global state.
 */
#pragma once

#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "enemies/Air_plane.h"
#include "enemies/Boat.h"
#include "enemies/BoatZJ.h"
#include "enemies/BuBing.h"
#include "enemies/DunBing.h"
#include "enemies/QingBing.h"
#include "enemies/QingjiaC.h"
#include "enemies/Tank.h"
#include "enemies/Wuzhi.h"
#include "enemies/Xiaoniao.h"
#include "enemies/ZhuangJiaC.h"
#include "engine/base/Array.h"
#include "engine/base/Random.h"
#include "state/globals.h"

// A battle whose spawn ticks can be given a chosen draw.
class SpawnTest : public BattleTest {
protected:
    // A seed whose first draw int(r * 100) is d: a tick seeded so draws d.
    static uint32_t seedForDraw(int d) {
        // Searches upwards from 1. The product is truncated, so 0.057 gives draw 5. A d that no
        // seed can yield, such as 100, would keep the loop running.
        for (uint32_t seed = 1;; ++seed) {
            engine::Random random;
            random.seed(seed);
            if (static_cast<int>(random.nextFloat() * 100) == d) return seed;
        }
    }
    void tick(int d) {
        engine::seedRandom(seedForDraw(d));
        battle()->create_npc(0);
    }
    // The battle's counter falls from child_zhi as units take their z orders, so after six spawns
    // the difference is 6 even if some have since died.
    int spawned() const { return child_zhi - battle()->zOrderCounter(); }

    static std::string kindName(const engine::Ref* unit) {
        if (dynamic_cast<const BuBing*>(unit)) return "BuBing";
        if (dynamic_cast<const QingBing*>(unit)) return "QingBing";
        if (dynamic_cast<const Tank*>(unit)) return "Tank";
        if (dynamic_cast<const ZhuangJiaC*>(unit)) return "ZhuangJiaC";
        if (dynamic_cast<const QingjiaC*>(unit)) return "QingjiaC";
        if (dynamic_cast<const DunBing*>(unit)) return "DunBing";
        if (dynamic_cast<const Xiaoniao*>(unit)) return "Xiaoniao";
        if (dynamic_cast<const Wuzhi*>(unit)) return "Wuzhi";
        if (dynamic_cast<const Air_plane*>(unit)) return "Air_plane";
        if (dynamic_cast<const Boat*>(unit)) return "Boat";
        if (dynamic_cast<const BoatZJ*>(unit)) return "BoatZJ";
        return "?";
    }
    // The kinds of npc_arr from entry `first` on, in order.
    static std::vector<std::string> kindsFrom(unsigned first) {
        // A count of npc_arr taken before a tick serves as `first`, provided nothing is removed in
        // between; a tick that spawns nothing gives an empty list.
        std::vector<std::string> kinds;
        for (unsigned i = first; i < npc_arr->count(); ++i)
            kinds.push_back(kindName(npc_arr->objectAtIndex(i)));
        return kinds;
    }
};
