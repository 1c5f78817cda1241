// The battle's main loop, driven frame by frame through the real scene.
#include <random>
#include <vector>

#include "battle/BattleFixture.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "hud/ContinuousKill.h"
#include "hud/EnemyOverRush.h"
#include "hud/FenShu.h"
#include "weapons/HJ_TX.h"

using engine::Point;

namespace {
// Pressing here fires the gun instead of reaching a button, so holding this point empties the
// belt.
constexpr Point kField{400, 300};
}

// g_nWeaponStatus goes from 1 (ready) to 0 (belt empty, reloading) to 2 (refilled, waiting for a
// press) and back to 1.
TEST_F(BattleTest, BeltRunsReadyEmptyReloadedReadyAndTheReloadFrameSkipsTheRest) {
    open(2, 0);
    Game_Layer* layer = battle();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->magazine(), 100);
    EXPECT_EQ(g_nBullet, 100);
    EXPECT_EQ(g_nWeaponStatus, 1);

    // Three rounds instead of the full 100 keep the test short: 0.35 s is 21 frames, enough for
    // shots 0.1 s apart to use them up.
    g_nBullet = 3;
    down(kField);
    seconds(0.35);  // three shots at 0.1 s empty the belt
    EXPECT_EQ(g_nBullet, 0);
    EXPECT_EQ(g_nWeaponStatus, 0);
    EXPECT_TRUE(layer->reloadSprite()->isVisible());
    // An empty belt ends the fire even with the finger held still.
    EXPECT_FALSE(layer->touchHeld());

    // 150 frames outlast the reload. The status stops at 2, and lifting the finger does not change
    // it.
    seconds(2.5);
    EXPECT_EQ(g_nWeaponStatus, 2);
    EXPECT_EQ(g_nBullet, 100);
    EXPECT_FALSE(layer->reloadSprite()->isVisible());
    up(kField);
    EXPECT_EQ(g_nWeaponStatus, 2);

    // Only a new press turns the refilled belt back to ready.
    down(kField);
    EXPECT_EQ(g_nWeaponStatus, 1);
    // The first frame that sees the refilled belt shows it and stops there.
    PlayerHasBeenShoot = 1;
    frames(1);
    EXPECT_EQ(layer->shotCounter()->shownValue(), 100);
    // The hit flag serves as a probe: still set, it shows that the reload frame ended before the
    // step that consumes it. The next frame runs in full and clears it.
    EXPECT_TRUE(PlayerHasBeenShoot);
    frames(1);
    EXPECT_FALSE(PlayerHasBeenShoot);
    up(kField);
}

// The bar's home is x = 697, and each spent shot of the 100 moves it 1.24 to the right: 25 spent
// give 31, 60 spent give 74.4.
TEST_F(BattleTest, AmmoBarSlidesWithSpentShotsAndReloadButtonBringsItHome) {
    open(2, 0);
    Game_Layer* layer = battle();
    engine::Sprite* bar = layer->ammoBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 697);

    g_nBullet = 75;
    frames(1);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 697 + 31);
    g_nBullet = 40;
    frames(1);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 697 + 74.4f);

    // Tag 7 is the reload button. It works with 40 rounds still in the belt, so a reload does not
    // have to wait for an empty one.
    press(7);
    EXPECT_EQ(g_nWeaponStatus, 0);
    seconds(2.5);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 697);
    EXPECT_EQ(g_nBullet, 100);
    EXPECT_EQ(g_nWeaponStatus, 2);

    // A full belt does not reload.
    g_nWeaponStatus = 1;
    // The status was put back to 1 by hand because the reload left it at 2. A reload starting here
    // would show as 0.
    press(7);
    EXPECT_EQ(g_nWeaponStatus, 1);
}

TEST_F(BattleTest, ArmourWearsOutVestByVest) {
    // One row holds the vests and armour before a single frame, then what that frame must leave.
    // The last field tells whether the frame reports a vest as used up.
    struct Case {
        int vests;
        float armour;
        int vestsAfter;
        float armourAfter;
        bool used;
    };
    const Case cases[] = {
        {2, 15, 1, 100, true},  // a spare vest goes on fresh
        {3, 21, 3, 21, false},  // above 20 nothing wears
        {1, 15, 1, 15, false},  // the last vest is worn to the end
        {1, 0, 0, 0, true},     // and then it is gone
        {2, 0, 1, 0, true},     // a spare taken at 0 stays at 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vests << " vests at " << c.armour);
        open(2, 0);
        // Cleared for each row, so that a flag read as set below comes from this row.
        GAIN_SUPPLY_USE[1] = 0;
        // Set after open(), because building the armour bar on worn-out armour changes the armour
        // by itself, as the next test shows.
        player_armor = c.vests;
        G_ARMOR_BLOOD = c.armour;
        frames(1);
        EXPECT_EQ(player_armor, c.vestsAfter);
        EXPECT_FLOAT_EQ(G_ARMOR_BLOOD, c.armourAfter);
        EXPECT_EQ(GAIN_SUPPLY_USE[1], c.used);
        // The stored count is checked only where a vest was used; the other rows make no demand on
        // the store.
        if (c.used) {
            EXPECT_EQ(stored("ArmorShu"), c.vestsAfter);
        }
        EXPECT_EQ(battle()->armorCounter()->shownValue(), c.vestsAfter);
    }
}

// Putting a vest on while the bar is built differs from wearing one out in a frame: armour goes
// from 0 to 100, but the count stays at 2.
TEST_F(BattleTest, ArmourBarBuiltOnAWornOutVestPutsTheNextOneOn) {
    store()->setIntegerForKey("ArmorShu", 2);
    store()->setFloatForKey("ArmorBlood", 0);
    // SetUp has already loaded the saved progress, so the global must be set along with the store.
    G_ARMOR_BLOOD = 0;
    open(2, 0);
    EXPECT_EQ(player_armor, 2);
    EXPECT_FLOAT_EQ(G_ARMOR_BLOOD, 100);
    EXPECT_EQ(stored("ArmorBlood"), 100);
    EXPECT_FLOAT_EQ(battle()->armorBar()->getPercentage(), 100);
}

TEST_F(BattleTest, LowHealthWarningAppearsBelow25AndGoesAt25) {
    open(2, 0);
    Game_Layer* layer = battle();
    player_blood = 25;
    frames(1);
    EXPECT_EQ(layer->lowHpWarning(), nullptr);  // came and went in the same frame

    // Just under the limit the warning stays up. It starts at opacity 90 and is already fading six
    // frames later.
    player_blood = 24.9f;
    frames(1);
    engine::Sprite* warning = layer->lowHpWarning();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->getOpacity(), 90);
    seconds(0.1);
    EXPECT_LT(warning->getOpacity(), 90);

    player_blood = 25.1f;
    frames(1);
    EXPECT_EQ(layer->lowHpWarning(), nullptr);
}

// The banner and the streak have separate clocks: the banner is gone within a second, while the
// count lives on until two seconds have passed without a kill.
TEST_F(BattleTest, KillStreakShowsFromTheSecondKillAndEndsAfterTwoSeconds) {
    open(2, 0);
    Game_Layer* layer = battle();
    SUCCESSIVE_KILL_ARMOR = 1;
    frames(1);
    EXPECT_EQ(layer->streakBanner(), nullptr);

    SUCCESSIVE_KILL_ARMOR = 2;
    frames(1);
    ASSERT_NE(layer->streakBanner(), nullptr);
    EXPECT_EQ(layer->streakBanner()->count(), 2);
    EXPECT_EQ(layer->streakBanner()->getParent(), layer);
    seconds(1.0);
    EXPECT_EQ(layer->streakBanner(), nullptr);  // its pop and fade are over
    EXPECT_EQ(SUCCESSIVE_KILL_ARMOR, 2);
    // Together with the second above this passes the two-second limit, and the count falls back to
    // 0.
    seconds(1.1);
    EXPECT_EQ(SUCCESSIVE_KILL_ARMOR, 0);
}

TEST_F(BattleTest, StreakCarriedIntoABattleShowsNoBanner) {
    // Set before open(): a count of 3 is high enough for a banner, but it was not reached in this
    // battle.
    SUCCESSIVE_KILL_ARMOR = 3;
    open(2, 0);
    frames(2);
    EXPECT_EQ(battle()->streakBanner(), nullptr);
}

TEST_F(BattleTest, ItemCountersFollowTheGlobals) {
    open(4, 0);  // a night level: the flare counter is there too
    Game_Layer* layer = battle();
    player_armor = 4;
    // Above 20 no vest wears out, so the count of 4 set above survives the frame. The counters all
    // get different values, so a counter tied to the wrong global would show.
    G_ARMOR_BLOOD = 50;
    shoulei_shu = 12;
    player_blood_shu = 9;
    hb_shu = 100;
    kx_shu = 3;
    flare_shu = 10;
    Coin = 4321;
    frames(1);
    EXPECT_EQ(layer->armorCounter()->shownValue(), 4);
    EXPECT_EQ(layer->grenadeCounter()->shownValue(), 12);
    EXPECT_EQ(layer->bloodCounter()->shownValue(), 9);
    EXPECT_EQ(layer->hbCounter()->shownValue(), 100);
    EXPECT_EQ(layer->kxCounter()->shownValue(), 3);
    EXPECT_EQ(layer->flareCounter()->shownValue(), 10);
    EXPECT_EQ(layer->coinCounter()->shownValue(), 4321);
    EXPECT_EQ(layer->coinCounter()->digitCount(), 4);
}

TEST_F(BattleTest, BarsFollowHealthAndArmourAndTheStoreKeepsTheArmour) {
    open(2, 0);
    Game_Layer* layer = battle();
    player_blood = 61;
    // 42.5 lies above the wear limit of 20, so the frame leaves it alone, and it is exact in
    // binary, so the stored value can be compared for equality.
    G_ARMOR_BLOOD = 42.5f;
    player_armor = 1;
    frames(1);
    EXPECT_FLOAT_EQ(layer->bloodBar()->getPercentage(), 61);
    EXPECT_FLOAT_EQ(layer->armorBar()->getPercentage(), 42.5f);
    EXPECT_EQ(stored("ArmorBlood"), 42.5);
}

TEST_F(BattleTest, WithoutAVestTheFirstSoldierShotLandsOnArmourAtZeroAndItsStrengthBelowZeroIsKept) {
    open(2, 0);  // a new player: no vest, so the bar starts at 0
    ASSERT_EQ(player_armor, 0);
    ASSERT_EQ(G_ARMOR_BLOOD, 0);
    // Waits up to a minute of battle, 3600 frames, for the first hit to take health below 100.
    for (int i = 0; i < 60 * 60 && player_blood == 100; ++i) frames(1);
    ASSERT_FLOAT_EQ(HURT_NPC1, 0.25f);
    // The strength of 0.25 is split in half: 0.125 comes off health and 0.125 off armour, which
    // goes below 0 instead of stopping there.
    EXPECT_FLOAT_EQ(player_blood, 100 - 0.125f);
    EXPECT_FLOAT_EQ(G_ARMOR_BLOOD, -0.125f);
    // One more frame is run before the store is read, so that the new armour value has been
    // written.
    frames(1);
    EXPECT_FLOAT_EQ(stored("ArmorBlood"), -0.125);
    // A new start reads the vest back as it was saved.
    G_ARMOR_BLOOD = 50;
    loadSavedProgress();
    EXPECT_FLOAT_EQ(G_ARMOR_BLOOD, -0.125f);
}

// isWin reads 0 while the battle is open, 3 while a victory is pending and 1 once it is final.
// Spawns are only booked through countSpawn, so no units have to be fought.
TEST_F(BattleTest, VictoryFollowsThreeSecondsAfterTheLastEnemyIsSpawnedAndGone) {
    open(2, 0);
    Game_Layer* layer = battle();
    layer->countSpawn(enemy_shuliang - 1, 0, 0);
    frames(1);
    EXPECT_EQ(isWin, 0);
    EXPECT_TRUE(layer->isScheduled(&Game_Layer::create_npc));
    layer->countSpawn(1, 0, 0);
    frames(1);
    EXPECT_EQ(isWin, 3);
    EXPECT_FALSE(layer->isScheduled(&Game_Layer::create_npc));
    EXPECT_FLOAT_EQ(layer->enemyBar()->getPercentage(), 100);
    seconds(3.0);
    EXPECT_EQ(isWin, 1);
}

// Both endings fall due in one frame: all enemies are spawned and gone, and health is 0. Defeat,
// isWin 2, takes precedence.
TEST_F(BattleTest, DefeatInTheFrameOfTheLastKillStaysADefeat) {
    open(2, 0);
    Game_Layer* layer = battle();
    layer->countSpawn(enemy_shuliang, 0, 0);
    player_blood = 0;
    frames(1);
    EXPECT_EQ(isWin, 2);
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_FALSE(layer->isScheduled(&Game_Layer::create_npc));
    // Longer than the three-second victory delay, so a victory booked by mistake would have
    // replaced the defeat by now.
    seconds(3.5);
    EXPECT_EQ(isWin, 2);
}

TEST_F(BattleTest, WavesRushAfterEachCalmQuotaAndPauseAfterEachRush) {
    open(2, 0);  // calm 20, rush 10, pause 10 s, banner at rush 3
    Game_Layer* layer = battle();
    const int calm = ALL_ATTACK_ENEMY, rush = ATTACK_ENEMY;
    ASSERT_EQ(OVER_RUSH, 3);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(testing::Message() << "rush " << n);
        // One short of the quota, 19 of 20, the calm still holds; the next spawn tips it into the
        // rush.
        layer->countSpawn(calm - 1, 0, 0);
        frames(1);
        EXPECT_TRUE(layer->calmPhase());
        layer->countSpawn(1, 0, 0);
        frames(1);
        EXPECT_FALSE(layer->calmPhase());
        // The number moves on as the rush begins, so it reads 2 during the first rush. The banner
        // still belongs to the third rush, when the number is already 4.
        EXPECT_EQ(layer->rushNumber(), n + 1);
        EXPECT_TRUE(layer->isScheduled(&Game_Layer::create_npc));
        EXPECT_EQ(countChildren<EnemyOverRush>(layer), n == 3 ? 1 : 0);

        // The third argument credits the spawns to the rush as well as to the total. Reaching the
        // rush quota of 10 returns to calm, clears the rush count and stops spawning for the
        // pause.
        layer->countSpawn(rush, 0, rush);
        frames(1);
        EXPECT_TRUE(layer->calmPhase());
        EXPECT_EQ(layer->rushSpawned(), 0);
        EXPECT_FALSE(layer->isScheduled(&Game_Layer::create_npc));
        seconds(NPC_CREATE_PAUSE_TIME + 0.1);
        // The third rush brings the level's last enemy: spawning stops for good.
        EXPECT_EQ(layer->isScheduled(&Game_Layer::create_npc), n < 3);
    }
}

TEST_F(BattleTest, LostBattleStartsNoRush) {
    open(2, 0);
    Game_Layer* layer = battle();
    player_blood = 0;
    frames(1);
    // The calm quota is filled only after the defeat has been settled; in a running battle this
    // would start a rush.
    layer->countSpawn(ALL_ATTACK_ENEMY, 0, 0);
    frames(1);
    EXPECT_TRUE(layer->calmPhase());
    EXPECT_FALSE(layer->isScheduled(&Game_Layer::create_npc));
}

TEST_F(BattleTest, EnemiesNearerTheBottomDrawInFrontAndKeepVictoryWaiting) {
    open(2, 0);
    Game_Layer* layer = battle();
    // Each unit goes into the layer, which draws it, and into npc_arr, which the depth pass sorts
    // and victory waits on. The size is set by hand because depth is judged by the bottom edge.
    auto enemy = [&](float y, int z) {
        engine::Sprite* s = engine::Sprite::createEmpty();
        s->setContentSize({50, 100});
        s->setPosition({300, y});
        layer->addChild(s, z);
        npc_arr->addObject(s);
        return s;
    };
    // The z-orders start out backwards. Bottom edges are at 250, 150 and 50, so the pass must hand
    // 998 to the lowest unit and 996 to the highest, while the middle one ends on 997.
    engine::Sprite* far = enemy(300, 998);
    engine::Sprite* near = enemy(200, 997);
    engine::Sprite* nearer = enemy(100, 996);
    frames(1);
    EXPECT_EQ(nearer->getZOrder(), 998);
    EXPECT_EQ(far->getZOrder(), 996);
    EXPECT_EQ(near->getZOrder(), 997);
    EXPECT_EQ(npc_arr->objectAtIndex(0), nearer);
    EXPECT_EQ(npc_arr->objectAtIndex(2), far);

    // A release clears every enemy's tint.
    far->setColor(engine::Color3B::red());
    down({400, 300});
    up({400, 300});
    EXPECT_EQ(far->getColor(), engine::Color3B::white());

    // Every enemy counts as spawned, but three are still listed, so even four seconds bring no
    // victory.
    layer->countSpawn(enemy_shuliang, 0, 0);
    seconds(4.0);
    EXPECT_EQ(isWin, 0);
}

namespace {

// The depth pass as a plain all-pairs exchange, on nodes outside any battle.
void exchangeByDepth(engine::Array* list) {
    const unsigned n = list->count();
    for (unsigned i = 0; i < n; ++i)
        for (unsigned j = i + 1; j < n; ++j) {
            auto* a = list->at<engine::Node>(i);
            auto* b = list->at<engine::Node>(j);
            // The bottom edge is the centre less half the scaled height: y 200, height 100 and
            // scale 0.5 give 175.
            const float bottomA = a->getPositionY() - a->getContentSize().height * 0.5f * a->getScale();
            const float bottomB = b->getPositionY() - b->getContentSize().height * 0.5f * b->getScale();
            // Both comparisons are strict, so units with equal bottoms or equal z-orders keep
            // their places.
            if (bottomB < bottomA && a->getZOrder() > b->getZOrder()) {
                const int za = a->getZOrder();
                a->setZOrder(b->getZOrder());
                b->setZOrder(za);
                // The list places change along with the z-orders, so place i now holds the lower
                // unit and the following j are compared with that one.
                list->exchangeObjectAtIndex(i, j);
            }
        }
}

// Test units are tagged from 10001 up, which tells them apart from the layer's own children.
constexpr int kFirstUnitTag = 10000;

// The tags of the test's units among the children, in drawing order.
std::vector<int> taggedChildren(const engine::Node* parent) {
    std::vector<int> tags;
    for (const engine::Node* child : parent->getChildren())
        if (child->getTag() >= kFirstUnitTag) tags.push_back(child->getTag());
    return tags;
}

}  // namespace

TEST_F(BattleTest, DepthPassMatchesPairwiseExchangesOnCrowdedFields) {
    open(2, 0);
    Game_Layer* layer = battle();
    ASSERT_NE(layer, nullptr);
    // Spawning is stopped, since a real unit joining npc_arr would have no twin in the reference
    // list.
    layer->unschedule(&Game_Layer::create_npc);
    // A fixed seed gives the same fields on every run, so a failing round can be repeated.
    std::mt19937 rng(11);
    for (int round = 0; round < 20; ++round) {
        // The last round's units leave the layer before npc_arr is emptied, because the list is
        // how they are found.
        for (engine::Ref* entry : *npc_arr)
            static_cast<engine::Node*>(entry)->removeFromParentAndCleanup(true);
        npc_arr->removeAllObjects();
        // Held: the frame drains the pool.
        const engine::RefPtr<engine::Node> held = engine::Node::create();
        const engine::RefPtr<engine::Array> heldList = engine::Array::create();
        engine::Node* reference = held.get();
        engine::Array* referenceList = heldList.get();
        // Few distinct heights, scales and z-orders, so that ties of both kinds are common;
        // now and then a unit is listed twice.
        const int units = 2 + static_cast<int>(rng() % 14);
        for (int u = 1; u <= units; ++u) {
            // Ties also arise from different pairs: y 150 at scale 0.5 and y 175 at scale 1 both
            // have their bottom at 125.
            const float y = 150.0f + 25.0f * static_cast<float>(rng() % 6);
            const float scale = 0.5f + 0.25f * static_cast<float>(rng() % 3);
            const int z = 990 + static_cast<int>(rng() % 6);
            const bool twice = rng() % 8 == 0;
            // The random values are drawn before this loop, so the layer and the reference get
            // twins with the same tag, place, scale and z-order.
            for (engine::Node* parent : {static_cast<engine::Node*>(layer), reference}) {
                engine::Sprite* s = engine::Sprite::createEmpty();
                s->setContentSize({50, 100});
                s->setPosition({300, y});
                s->setScale(scale);
                s->setTag(kFirstUnitTag + u);
                parent->addChild(s, z);
                engine::Array* list = parent == reference ? referenceList : npc_arr;
                list->addObject(s);
                if (twice) list->addObject(s);
            }
        }
        // Two frames: the pass on the new field, then on a settled one where one unit moved.
        for (int frame = 0; frame < 2; ++frame) {
            if (frame == 1) {
                // Picks one of the tags 10001 to 10000 + units, and the loop below moves that unit
                // in both lists.
                const int moved = kFirstUnitTag + 1 + static_cast<int>(rng() % units);
                const float y = 150.0f + 25.0f * static_cast<float>(rng() % 6);
                for (engine::Array* list : {npc_arr, referenceList})
                    for (engine::Ref* entry : *list)
                        if (auto* node = static_cast<engine::Node*>(entry); node->getTag() == moved)
                            node->setPositionY(y);
            }
            exchangeByDepth(referenceList);
            frames(1);
            // Stops the test on a mismatch, since the loop below indexes both lists by the same
            // count.
            ASSERT_EQ(npc_arr->count(), referenceList->count()) << "round " << round;
            for (unsigned i = 0; i < npc_arr->count(); ++i) {
                auto* got = npc_arr->at<engine::Node>(i);
                auto* want = referenceList->at<engine::Node>(i);
                EXPECT_EQ(got->getTag(), want->getTag()) << "round " << round << ", place " << i;
                EXPECT_EQ(got->getZOrder(), want->getZOrder()) << "round " << round << ", place " << i;
            }
            // Drawing order is compared too, because it also shows how units with equal z-orders
            // are placed.
            EXPECT_EQ(taggedChildren(layer), taggedChildren(reference)) << "round " << round;
        }
    }
}

// The frame that sees the flag clears it and starts the flash: red after 0.1 s, white again 0.15 s
// later.
TEST_F(BattleTest, AHitFlashesThePortraitRedAndBack) {
    open(2, 0);
    engine::Sprite* portrait = battle()->redFlash();
    ASSERT_NE(portrait, nullptr);
    PlayerHasBeenShoot = 1;
    frames(1);
    EXPECT_FALSE(PlayerHasBeenShoot);
    seconds(0.1);
    EXPECT_EQ(portrait->getColor(), engine::Color3B::red());
    seconds(0.15);
    EXPECT_EQ(portrait->getColor(), engine::Color3B::white());

    isWin = 3;  // no flash once the battle is decided
    PlayerHasBeenShoot = 1;
    frames(1);
    // The flag is left standing, which shows that the flash step was skipped and not merely
    // invisible.
    EXPECT_TRUE(PlayerHasBeenShoot);
}

TEST_F(BattleTest, FlareLessonIsBookedOnceOnTheNightLevel) {
    TEACH_USE_FLARE = 1;
    // The lesson is marked as due in both the global and the store, and booking it must clear
    // both, or it would come again.
    store()->setBoolForKey("teachFlare", true);
    open(4, 0);
    EXPECT_TRUE(battle()->isScheduled(&Game_Layer::teachFlareUpdate));
    EXPECT_FALSE(TEACH_USE_FLARE);
    EXPECT_EQ(stored("teachFlare"), 0);
}

TEST_F(BattleTest, SpentRocketBlastsLeaveTheListOnlyWithALauncherEquipped) {
    for (int gun : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "gun " << gun);
        open(2, gun);
        // Two spent ones in a row: the second moves into the first's place and is looked at too.
        HJ_TX* spent = HJ_TX::createWithSpriteFrame(hjTxFirstFrame(), {300, 200});
        HJ_TX* spent2 = HJ_TX::createWithSpriteFrame(hjTxFirstFrame(), {400, 200});
        HJ_TX* live = HJ_TX::createWithSpriteFrame(hjTxFirstFrame(), {500, 200});
        // The blasts are only listed, not added to the layer; the cleanup looks at their live
        // mark.
        for (HJ_TX* blast : {spent, spent2, live}) HJ_tx_arr->addObject(blast);
        spent->setLive(0);
        spent2->setLive(0);
        frames(1);
        // With gun 0 the spent blasts stay listed and all three remain; with gun 2, the launcher,
        // only the live one does.
        EXPECT_EQ(HJ_tx_arr->count(), gun == 0 ? 3u : 1u);
        EXPECT_TRUE(HJ_tx_arr->containsObject(live));
        HJ_tx_arr->removeAllObjects();
    }
}
