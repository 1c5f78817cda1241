/*
 * Puts single enemy units into the real battle scene and checks what their shots and deaths do to
 * it. The fixture opens level 2 and switches the spawner off, so a test meets just the unit it
 * brings in through enter. Time then moves by hand-stepped frames, and the results are read from
 * shared globals such as player_blood, Coin and the kill counters, and from the actions running on
 * the battle's layers.
 */
#include "battle/BattleFixture.h"
#include "enemies/Air_TX.h"
#include "enemies/Air_ZD.h"
#include "enemies/BuBing.h"
#include "enemies/Tank.h"
#include "enemies/Wuzhi.h"

using namespace engine;

namespace {

// The enemies inside the real battle scene: the battle layer owns them and the
// backdrop is the layer that shakes. The spawner stays off; units enter as it brings them.
class InBattleTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        open(2);
        battle()->unschedule(&Game_Layer::create_npc);
    }
    template <typename T>
    T* enter(T* unit, bool knowsLayer) {
        if (!unit) return nullptr;
        // With knowsLayer false the owner stays as creation left it; the tank test uses this to
        // check that the shake still reaches the backdrop.
        if (knowsLayer) unit->owner = battle();
        battle()->addChild(unit, battle()->zOrderCounter());
        npc_arr->addObject(unit);
        return unit;
    }
};

TEST_F(InBattleTest, ASoldierAtTheFrontWearsTheArmourDownAndFlashesThePortrait) {
    auto* soldier = enter(BuBing::createWithSpriteFrame(
                              SpriteFrame::create("npc/bubing_run.png", Rect(0, 0, 50, 96)), all_start_pos),
                          true);
    ASSERT_NE(soldier, nullptr);
    // Without the burst timer the approach takes its plain 20 s, so the soldier stands at the
    // front at 20.1 s.
    soldier->unschedule(&SurfaceUnit::my_action);
    seconds(20.1);
    ASSERT_TRUE(soldier->isScheduled(&SurfaceUnit::sch_shoot));
    G_ARMOR_BLOOD = 20;
    const float blood = player_blood;
    // Three seconds hold one shot; with armour above zero, half of it goes to the vest and half to
    // the health.
    seconds(3);
    EXPECT_FLOAT_EQ(G_ARMOR_BLOOD, 20 - HURT_NPC1 / 2);
    EXPECT_FLOAT_EQ(player_blood, blood - HURT_NPC1 / 2);
    EXPECT_FALSE(PlayerHasBeenShoot);  // the battle layer has shown it
    EXPECT_GT(battle()->redFlash()->numberOfRunningActions(), 0u);
}

TEST_F(InBattleTest, ADestroyedTankShakesTheBackdropAndBooksItsKill) {
    auto* tank = enter(
        Tank::createWithSpriteFrame(SpriteFrame::create("npc/tank.png", Rect(0, 0, 94, 80)), all_start_pos),
        false);
    seconds(2);
    const int coin = Coin;
    // Setting dying to 1 only requests the death; the next frame carries it out, hence the single
    // step.
    tank->dying = 1;
    frames(1);
    EXPECT_EQ(K_tank, 1);
    EXPECT_GE(Coin - coin, 12);
    EXPECT_EQ(stored("coin"), Coin);
    EXPECT_EQ(layer_arr->objectAtIndex(0), backdrop());
    EXPECT_GT(backdrop()->numberOfRunningActions(), 0u);
    seconds(0.5);
    EXPECT_EQ(backdrop()->getPosition(), Point(0, 0));
    EXPECT_TRUE(npc_arr->containsObject(tank));
    // One frame, 0.5 s and 1.1 s make about 1.6 s, just past the 1 s wreck and the 0.5 s fade-out.
    seconds(1.1);
    EXPECT_FALSE(npc_arr->containsObject(tank)) << "the finished wreck leaves the battle";
}

TEST_F(InBattleTest, AHelicopterFiresOnTheBattleLayerAndExplodesThere) {
    auto* heli = enter(Wuzhi::createWithSpriteFrame(
                           SpriteFrame::create("npc/wuzhi.png", Rect(228, 0, 228, 91)), {400, 240 + 150}),
                       true);
    // Armour below zero sends the full damage to the health, so two shots cost exactly 2 *
    // HURT_NPC6.
    G_ARMOR_BLOOD = -1;
    const float blood = player_blood;
    seconds(5.6);
    EXPECT_NEAR(player_blood, blood - 2 * HURT_NPC6, 1e-4);
    heli->dying = 1;
    frames(1);
    EXPECT_EQ(countChildren<Air_TX>(battle()), 1);
    EXPECT_EQ(K_airplane, 1);
    EXPECT_EQ(heli->alive, 0);
}

}  // namespace
