// The battle's main loop: one pass over the flags the units leave, every frame, in a fixed order.
#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "battle/Game_Layer.h"
#include "enemies/NPC.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "hud/EnemyOverRush.h"
#include "hud/FenShu.h"
#include "hud/OverGame.h"
#include "state/CachedCast.h"
#include "state/RemoveWhere.h"
#include "state/SavedState.h"
#include "state/globals.h"
#include "weapons/TX.h"

using namespace engine;

namespace {

// The slide of the ammo bar remembers the belt for the whole run, across battles.
struct AmmoBarMemory {
    bool started = false;
    int count = 0;
    float offset = 0;
};
AmmoBarMemory ammoMemory;

void follow(FenShu* counter, int value) {
    if (counter) counter->show(value);
}

}  // namespace

void Game_Layer::forgetAmmoBarMemory() { ammoMemory = {}; }

void Game_Layer::update(float) {
    if (shotCounter_) follow(shotCounter_, g_nBullet);
    if (slideAmmoBar()) return;  // a reload just finished: the rest waits a frame
    mercenaryFall();
    followStreak();
    dropSupply();
    followCrate();
    shadeMercenary();
    removeAirRaidShells();
    orderEnemiesByDepth();
    removeNuclearObjects();
    followItemCounters();
    followLessons();
    // After the lessons moved on: a lesson closed this frame frees the fire now,
    // not a frame after the lock was set again from the step before.
    if (GUANKA_SHU == 1) ENTER_TEACH = actAllowed_;
    showDamageFlash();
    showShellBurst();
    followBars();
    followLowHealth();
    wearArmour();
    checkDefeat();
    startRush();
    endRush();
    checkAllSpawned();
    strikeHits();
    removeFinishedStrikes();
    removeFinishedBlasts();
    markDeadEnemies();
    removeDeadEnemies();
}

bool Game_Layer::slideAmmoBar() {
    if (!ammoBar_ || g_nWeaponStatus != 1) return false;
    if (!ammoMemory.started) {
        ammoMemory.started = true;
        ammoMemory.count = g_nBullet;
        ammoMemory.offset = 0;
    }
    if (g_nBullet > ammoMemory.count) {
        ammoMemory.count = g_nBullet;
        ammoMemory.offset = 0;
        return true;
    }
    if (g_nBullet < ammoMemory.count) {
        const float offset = static_cast<float>(magazine_ - g_nBullet) * 124 / magazine_;
        Point p = ammoBar_->getPosition();
        ammoBar_->setPosition({p.x + offset - ammoMemory.offset, p.y});
        ammoMemory.offset = offset;
        ammoMemory.count = g_nBullet;
    }
    return false;
}

void Game_Layer::followStreak() {
    if (followKillStreak(streak_, this)) {
        unschedule(&Game_Layer::successiveUpdate);
        schedule(&Game_Layer::successiveUpdate, 2.0f);
    }
    removeFinishedStreakBanner(streak_);
}

namespace {

// The first index from `j` on whose enemy stands lower than `bottom` and is drawn under `z`, or `n`.
// In blocks without branches on the data: which pairs qualify is as good as random.
unsigned nextBelow(const float* bottoms, const int* zs, unsigned j, unsigned n, float bottom, int z) {
    constexpr unsigned kBlock = 8;
    for (; j + kBlock <= n; j += kBlock) {
        unsigned mask = 0;
        for (unsigned k = 0; k < kBlock; ++k)
            mask |= static_cast<unsigned>((bottoms[j + k] < bottom) & (zs[j + k] < z)) << k;
        if (mask) return j + static_cast<unsigned>(std::countr_zero(mask));
    }
    for (; j < n; ++j)
        if (bottoms[j] < bottom && zs[j] < z) return j;
    return n;
}

}  // namespace

void Game_Layer::orderEnemiesByDepth() {
    // Every pair in turn, as one exchange pass: an enemy lower on the screen than one
    // listed before it, yet drawn under it, trades z-order and list place with it. The
    // depths and z-orders are read once; only an actual exchange touches the nodes, in the
    // same order as before, so the children keep their order of arrival.
    const unsigned n = npc_arr->count();
    DepthScratch& d = depth_;
    d.nodes.resize(n);
    d.bottoms.resize(n);
    d.zs.resize(n);
    // Settled: z-orders falling and depths rising along the list, as the pass leaves them and
    // as they stay while nobody overtakes; then no pair qualifies and the pass is a no-op.
    bool settled = true, anyMissing = false;
    for (unsigned i = 0; i < n; ++i) {
        Node* node = npc_arr->at<Node>(i);
        d.nodes[i] = node;
        d.bottoms[i] =
            node ? node->getPositionY() - node->getContentSize().height * 0.5f * node->getScale() : 0.0f;
        d.zs[i] = node ? node->getZOrder() : 0;
        anyMissing = anyMissing || !node;
        if (!node || (i > 0 && !(d.zs[i - 1] > d.zs[i] && d.bottoms[i - 1] <= d.bottoms[i]))) settled = false;
    }
    if (settled) return;
    bool distinct = !anyMissing;
    if (distinct) {
        d.sorted.assign(d.nodes.begin(), d.nodes.end());
        std::sort(d.sorted.begin(), d.sorted.end());
        distinct = std::adjacent_find(d.sorted.begin(), d.sorted.end()) == d.sorted.end();
    }
    if (distinct) {
        exchangeDistinctByDepth();
        return;
    }
    for (unsigned i = 0; i < n; ++i) {
        for (unsigned j = i + 1; j < n; ++j) {
            if (!d.nodes[i] || !d.nodes[j] || !(d.bottoms[j] < d.bottoms[i] && d.zs[i] > d.zs[j])) continue;
            Node* first = d.nodes[i];
            Node* second = d.nodes[j];
            const int za = d.zs[i];
            first->setZOrder(d.zs[j]);
            second->setZOrder(za);
            npc_arr->exchangeObjectAtIndex(i, j);
            std::swap(d.nodes[i], d.nodes[j]);
            std::swap(d.bottoms[i], d.bottoms[j]);
            std::swap(d.zs[i], d.zs[j]);
            // A unit listed twice shows its new z-order at each of its places.
            for (unsigned k = 0; k < n; ++k)
                if (d.nodes[k] == first || d.nodes[k] == second) d.zs[k] = d.nodes[k]->getZOrder();
        }
    }
}

void Game_Layer::exchangeDistinctByDepth() {
    // With every node listed once, an exchange moves the two nodes and their depths while the
    // z-orders stay where they were: each place keeps its z-order, handed to whoever moves in.
    DepthScratch& d = depth_;
    const unsigned n = static_cast<unsigned>(d.nodes.size());
    const float* bottoms = d.bottoms.data();
    const int* zs = d.zs.data();
    for (unsigned i = 0; i < n; ++i) {
        const int z = zs[i];
        for (unsigned j = nextBelow(bottoms, zs, i + 1, n, d.bottoms[i], z); j < n;
             j = nextBelow(bottoms, zs, j + 1, n, d.bottoms[i], z)) {
            Node* first = d.nodes[i];
            Node* second = d.nodes[j];
            first->setZOrder(zs[j]);
            second->setZOrder(z);
            npc_arr->exchangeObjectAtIndex(i, j);
            std::swap(d.nodes[i], d.nodes[j]);
            std::swap(d.bottoms[i], d.bottoms[j]);
        }
    }
}

void Game_Layer::followItemCounters() {
    follow(armorCounter_, player_armor);
    follow(grenadeCounter_, shoulei_shu);
    follow(bloodCounter_, player_blood_shu);
    follow(hbCounter_, hb_shu);
    follow(kxCounter_, kx_shu);
    if (IsNight == 1) follow(flareCounter_, flare_shu);
}

void Game_Layer::showDamageFlash() {
    if (!PlayerHasBeenShoot || isWin != 0) return;
    if (redFlash_) {
        redFlash_->stopAllActions();
        redFlash_->runAction(player_arr->at<Action>(0));
    }
    PlayerHasBeenShoot = 0;
}

void Game_Layer::followBars() {
    if (bloodBar_) bloodBar_->setPercentage(player_blood);
    if (armorBar_) armorBar_->setPercentage(G_ARMOR_BLOOD);
    if (GUANKA_SHU != 1) saveGlobal(G_ARMOR_BLOOD);
    follow(coinCounter_, Coin);
}

void Game_Layer::followLowHealth() {
    if (lowHpShouldWarn(lowHp_, player_blood)) create_lowHP();
    if (lowHpShouldClear(lowHp_, player_blood)) {
        clearLowHp(lowHp_);
        unschedule(&Game_Layer::low_HP_update);
    }
}

void Game_Layer::wearArmour() {
    if (G_ARMOR_BLOOD > 20) return;
    const bool save = GUANKA_SHU != 1;
    if (player_armor >= 2) {
        player_armor -= 1;
        GAIN_SUPPLY_USE[1] = 1;
        follow(armorCounter_, player_armor);
        create_blood(2);
        if (save) saveGlobal(player_armor);
    } else if (player_armor == 1 && G_ARMOR_BLOOD <= 0) {
        player_armor = 0;
        GAIN_SUPPLY_USE[1] = 1;
        follow(armorCounter_, 0);
        if (save) saveGlobalAs(player_armor, 0);
        G_ARMOR_BLOOD = 0;
    }
}

void Game_Layer::checkDefeat() {
    if (player_blood > 0) return;
    if (isWin == 0) {
        isWin = 2;
        addChild(OverGame::create(OverGame::kDefeat), 4000);
        schedule(&Game_Layer::JumpToOver, 3.0f);
        setTouchEnabled(false);
        unschedule(&Game_Layer::create_npc);
    }
    if (GUANKA_SHU == 1) {
        removeLessonOverlay();
        unschedule(&Game_Layer::teachTime);
    }
}

void Game_Layer::startRush() {
    // Neither a lost battle nor an open lesson starts the spawner again.
    if (isWin == 2 || blank_) return;
    const int n = rushNumber_;
    if (zCounter_ > child_zhi + (1 - n) * ATTACK_ENEMY - n * ALL_ATTACK_ENEMY || !calm_) return;
    if (GUANKA_SHU == 1 && teachRushBanners_ == 0) {
        ++teachRushBanners_;
        if (auto* banner = EnemyOverRush::create()) addChild(banner, 999);
    }
    if (n == OVER_RUSH)
        if (auto* banner = EnemyOverRush::create()) addChild(banner, 999);
    unschedule(&Game_Layer::create_npc);
    schedule(&Game_Layer::create_npc, 1.0f);
    rushNumber_ += 1;
    calm_ = false;
}

void Game_Layer::endRush() {
    if (rushSpawned_ < ATTACK_ENEMY) return;
    schedule(&Game_Layer::NpcPause, NPC_CREATE_PAUSE_TIME);
    unschedule(&Game_Layer::create_npc);
    rushSpawned_ = 0;
    calm_ = true;
}

void Game_Layer::checkAllSpawned() {
    const int spawned = child_zhi - zCounter_;
    if (enemyBar_ && enemy_shuliang > 0)
        enemyBar_->setPercentage(static_cast<float>(spawned) * 100 / enemy_shuliang);
    if (spawned < enemy_shuliang) return;
    unschedule(&Game_Layer::create_npc);
    if (npc_arr->count() == 0 && isWin == 0) {
        isWin = 3;
        schedule(&Game_Layer::JumpToOver, 3.0f);
    }
}

void Game_Layer::removeFinishedBlasts() {
    if (player_size != 2 && player_size != 3) return;
    removeWhere<TX>(
        HJ_tx_arr, [](TX* blast) { return blast->live() == 0; }, [](TX*) {});
}

void Game_Layer::markDeadEnemies() {
    for (Ref* entry : *npc_arr) {
        auto* enemy = cachedCast<NPC>(entry);
        if (!enemy || enemy->hp > 0 || enemy->dying != 0) continue;
        enemy->dying = 1;
        enemy->setColor(Color3B::white());
    }
}

void Game_Layer::removeDeadEnemies() {
    removeWhere<Node>(
        npc_arr,
        [](Node* entry) {
            auto* enemy = cachedCast<NPC>(entry);
            return enemy && enemy->alive == 0;
        },
        [](Node* enemy) { enemy->removeFromParentAndCleanup(true); });
}

void Game_Layer::countSpawn(int zOrders, int supply, int rush) {
    zCounter_ -= zOrders;
    supplyCounter_ += supply;
    rushSpawned_ += rush;
}
