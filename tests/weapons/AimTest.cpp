/*
 * Drives the reticles with synthetic touches and checks where they land, when they are clamped and
 * what they show while pressed. A test puts a gun and its reticle on the stage with equip, then
 * presses, moves and releases one finger. Positions are read straight after a touch because the
 * touch handler sets them, while the border clamp, the rocket charge and the shotgun pulse need
 * frames to be stepped first.
 */
#include "engine/nodes/ProgressTimer.h"
#include "state/globals.h"
#include "weapons/AIM_SG.h"
#include "weapons/Aim_HJ.h"
#include "weapons/Aim_size1.h"
#include "weapons/BattleStage.h"
#include "weapons/JQ_TX.h"

using engine::Point;

namespace {

class AimTest : public BattleStage {};

// With the 50-high machine-gun reticle on a 480-high screen: lift 100, lowest 111.
TEST_F(AimTest, PressPutsTheReticleAboveTheFinger) {
    equip(0);
    struct Case {
        float fingerY, aimY;
    };
    // Below 111 the reticle rests at 111. From there to 195 it climbs two units per unit of
    // finger, so 150 gives 111 + 2 * 39 = 189. At 196 the full lift applies: 196 + 100 = 296.
    constexpr Case cases[] = {{50, 111}, {111, 111}, {150, 189}, {195, 279}, {196, 296}, {300, 400}};
    for (const Case& c : cases) {
        down({250, c.fingerY});
        EXPECT_EQ(layer->aim->getPosition(), Point(250, c.aimY)) << c.fingerY;
        up({250, c.fingerY});
    }
}

TEST_F(AimTest, MoveStepsTheReticleAheadOfTheFinger) {
    equip(0);
    down({300, 250});  // reticle at (300, 350)
    move({305, 280});
    EXPECT_EQ(layer->aim->getPosition(), Point(310, 380)) << "small x step: shifted by the whole step";
    move({335, 310});
    EXPECT_EQ(layer->aim->getPosition(), Point(335, 380)) << "both steps above 10: x follows, y stays";
    // The step is (-5, -10): x is the finger plus its step, 330 - 5, but y continues from the
    // reticle's own 380, so the rise skipped by the previous move is not made up.
    move({330, 300});
    EXPECT_EQ(layer->aim->getPosition(), Point(325, 370));
}

TEST_F(AimTest, MoveToTheTopTreatsTheFingerAsTwoHeightsBelowIt) {
    equip(0);
    down({300, 370});
    // The press left the reticle at 470, so the counted rise of 10 ends exactly on the top edge.
    move({302, 479});
    // The finger counts as at 380: a step of (2, 10) from 370.
    EXPECT_EQ(layer->aim->getPosition(), Point(304, 480));
}

TEST_F(AimTest, BorderClampHoldsOnlyUntilTheFirstRelease) {
    equip(0);
    down({850, 420});
    EXPECT_EQ(layer->aim->getPosition(), Point(850, 520));
    // The press itself may put the reticle off the screen; the clamp comes with the next frame.
    step();
    EXPECT_EQ(layer->aim->getPosition(), Point(800, 480));
    up({850, 420});

    equip(0);  // a fresh reticle
    down({10, 20});
    EXPECT_EQ(layer->aim->getPosition(), Point(10, 111));
    step();
    EXPECT_EQ(layer->aim->getPosition(), Point(10, 120)) << "no lower than a quarter of the screen";
    up({10, 20});
    down({850, 420});
    step();
    EXPECT_EQ(layer->aim->getPosition(), Point(850, 520)) << "after the first release nothing clamps";
    up({850, 420});
}

TEST_F(AimTest, MachineGunSparkRidesWithTheReticle) {
    equip(1);
    EXPECT_EQ(layer->aim->damage(), GUN2_HURT);
    down({300, 250});
    ASSERT_EQ(layer->aim->impacts()->count(), 1u);
    auto* spark = layer->aim->impacts()->at<JQ_TX>(0);
    EXPECT_EQ(spark->getParent(), layer);
    // One above the reticle, which equip adds at 1000.
    EXPECT_EQ(spark->getZOrder(), 1001);
    EXPECT_EQ(spark->getPosition(), layer->aim->getPosition());
    move({305, 260});
    EXPECT_EQ(spark->getPosition(), layer->aim->getPosition());
    up({305, 260});
    EXPECT_EQ(layer->aim->impacts()->count(), 0u);
    EXPECT_EQ(countChildren<JQ_TX>(layer), 0);
}

TEST_F(AimTest, RocketChargeFillsInFiveStepsAndRestartsAtEachPress) {
    equip(3);
    auto* aim = static_cast<Aim_HJ*>(layer->aim);
    EXPECT_EQ(aim->damage(), HJ2_HURT);
    EXPECT_EQ(aim->impacts(), nullptr);
    down({300, 250});
    engine::ProgressTimer* bar = aim->chargeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), aim);
    const engine::Size reticle = aim->getContentSize();
    EXPECT_EQ(bar->getPosition(), Point(reticle.width / 2, reticle.height / 2)) << "at the reticle's centre";
    EXPECT_EQ(bar->getMidpoint(), Point(0, 0));
    EXPECT_EQ(bar->getBarChangeRate(), Point(0, 1)) << "fills upwards only";
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    stepSeconds(0.6);
    // The charge gains 20 per 0.2 s, so it is full after one second.
    EXPECT_EQ(aim->charge(), 60);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 60);
    stepSeconds(0.6);
    EXPECT_EQ(aim->charge(), 100) << "held at 100 while the per-frame step runs";
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    up({300, 250});
    EXPECT_EQ(aim->chargeBar(), nullptr);
    EXPECT_EQ(aim->getChildrenCount(), 0u);
    down({300, 250});
    // The release took the old bar away, so the bar is fetched again instead of using the earlier
    // pointer.
    ASSERT_NE(aim->chargeBar(), nullptr);
    EXPECT_FLOAT_EQ(aim->chargeBar()->getPercentage(), 0);
    stepSeconds(0.2);
    EXPECT_EQ(aim->charge(), 20) << "a new press starts from 0";
    EXPECT_FLOAT_EQ(aim->chargeBar()->getPercentage(), 20);
    up({300, 250});
}

TEST_F(AimTest, ShotgunReticlePulsesWhilePressed) {
    equip(4);
    EXPECT_EQ(layer->aim->damage(), GUN3_HURT);
    down({300, 250});
    step(3);
    EXPECT_GT(layer->aim->getScale(), 1.0f);
    ASSERT_EQ(layer->aim->impacts()->count(), 1u);
    EXPECT_FLOAT_EQ(layer->aim->impacts()->at<JQ_TX>(0)->getScale(), 0.3f);
    up({300, 250});
    step(3);
    EXPECT_FLOAT_EQ(layer->aim->getScale(), 1.0f);
    EXPECT_EQ(layer->aim->impacts()->count(), 0u);
}

}  // namespace
