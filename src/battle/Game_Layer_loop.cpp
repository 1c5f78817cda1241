// The battle's main loop: one pass over the flags the units leave, every frame, in a fixed order.
#include <cmath>
#include <utility>

#include "battle/Game_Layer.h"
#include "battle/RemoveWhere.h"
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
    if (shotCounter_) follow(shotCounter_, g_nBullet);  // 1
    if (slideAmmoBar()) return;                         // 2: a reload just finished
    if (GUANKA_SHU == 1) ENTER_TEACH = actAllowed_;     // 3
    mercenaryFall();                                    // 4
    followStreak();                                     // 5, 6
    dropSupply();                                       // 7
    followCrate();                                      // 8
    shadeMercenary();                                   // 9
    removeAirRaidShells();                              // 10
    orderEnemiesByDepth();                              // 11
    removeNuclearObjects();                             // 12
    followItemCounters();                               // 13
    followLessons();                                    // 14
    showDamageFlash();                                  // 15
    showShellBurst();                                   // 16
    followBars();                                       // 17, 18
    followLowHealth();                                  // 19
    wearArmour();                                       // 20
    checkDefeat();                                      // 21
    startRush();                                        // 22
    endRush();                                          // 23
    checkAllSpawned();                                  // 24, 25
    strikeHits();                                       // 26
    removeFinishedStrikes();                            // 27
    removeFinishedBlasts();                             // 28
    markDeadEnemies();                                  // 29
    removeDeadEnemies();                                // 30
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

void Game_Layer::orderEnemiesByDepth() {
    // Every pair in turn, as one exchange pass: an enemy lower on the screen than one
    // listed before it, yet drawn under it, trades z-order and list place with it. The
    // depths and z-orders are read once; only an actual exchange touches the nodes, in the
    // same order as before, so the children keep their order of arrival.
    const unsigned n = npc_arr->count();
    depthScratch_.resize(n);
    // Settled: z-orders falling and depths rising along the list, as the pass leaves them and
    // as they stay while nobody overtakes; then no pair qualifies and the pass is a no-op.
    bool settled = true;
    for (unsigned i = 0; i < n; ++i) {
        Node* node = npc_arr->at<Node>(i);
        depthScratch_[i] = {
            node,
            node ? node->getPositionY() - node->getContentSize().height * 0.5f * node->getScale() : 0.0f,
            node ? node->getZOrder() : 0};
        if (!node || (i > 0 && !(depthScratch_[i - 1].z > depthScratch_[i].z &&
                                 depthScratch_[i - 1].bottom <= depthScratch_[i].bottom)))
            settled = false;
    }
    if (settled) return;
    for (unsigned i = 0; i < n; ++i) {
        for (unsigned j = i + 1; j < n; ++j) {
            DepthEntry& a = depthScratch_[i];
            DepthEntry& b = depthScratch_[j];
            if (!a.node || !b.node || !(b.bottom < a.bottom && a.z > b.z)) continue;
            Node* first = a.node;
            Node* second = b.node;
            const int za = a.z;
            first->setZOrder(b.z);
            second->setZOrder(za);
            npc_arr->exchangeObjectAtIndex(i, j);
            std::swap(a, b);
            // A unit listed twice shows its new z-order at each of its places.
            for (DepthEntry& entry : depthScratch_)
                if (entry.node == first || entry.node == second) entry.z = entry.node->getZOrder();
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
    if (GUANKA_SHU != 1) UserDefault::getInstance()->setFloatForKey("ArmorBlood", G_ARMOR_BLOOD);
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
        if (save) UserDefault::getInstance()->setIntegerForKey("ArmorShu", player_armor);
    } else if (player_armor == 1 && G_ARMOR_BLOOD <= 0) {
        player_armor = 0;
        GAIN_SUPPLY_USE[1] = 1;
        follow(armorCounter_, 0);
        if (save) UserDefault::getInstance()->setIntegerForKey("ArmorShu", 0);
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
