/*
 * Checks how the guns turn, fire, sound and stop under a finger, and what their rockets and blasts
 * do afterwards. The stage tests equip a gun, press at an angle worked out by atAngle, step frames
 * and then look at the layer's children, the gun's children, the global lists and the recorded
 * sounds. Timing is counted in frames of 1/60 s: three make one firing tick of the machine gun or
 * shotgun, and sixty make the one-second hold a rocket needs.
 */
#include <cmath>
#include <limits>

#include "engine/base/Random.h"
#include "state/globals.h"
#include "weapons/BattleStage.h"
#include "weapons/Fire.h"
#include "weapons/Fire_HJ.h"
#include "weapons/HJ_TX.h"
#include "weapons/Player1.h"
#include "weapons/Player2.h"
#include "weapons/Player3.h"
#include "weapons/Zd1.h"
#include "weapons/Zd2.h"

using engine::NullAudioEngine;
using engine::Point;

namespace {

// A point at `degrees` from straight up, seen from the gun, far enough to be above the clamp.
Point atAngle(const WJ* gun, double degrees) {
    // The angle is taken from the vertical, so sine gives x and cosine gives y, with positive
    // angles to the right. For a gun at (400, 33.4), 0 degrees is (400, 333.4) and 70 degrees is
    // about (682, 136). Beyond about 77 degrees the point would drop under y 96, where the gun
    // lifts the touch and the angle would no longer be the one asked for.
    const double rad = degrees * 3.14159265358979323846 / 180.0;
    return {gun->getPositionX() + static_cast<float>(300 * std::sin(rad)),
            gun->getPositionY() + static_cast<float>(300 * std::cos(rad))};
}

TEST(WJDirection, SectorsAreLopsidedAroundTheMiddle) {
    struct Case {
        float degrees;
        int direction;
    };
    // Each bound belongs to the sector on its left: -20 is still 4 and 10 still 5. Sector 5 thus
    // covers 30 degrees centred on -5, not on 0, and the last sector is open, so 180 also gives 9.
    constexpr Case cases[] = {
        {-90, 1}, {-50, 1},    {-49.9f, 2}, {-40, 2},   {-39.9f, 3}, {-30, 3},   {-29.9f, 4}, {-20.5f, 4},
        {-20, 4}, {-19.9f, 5}, {-10.5f, 5}, {0, 5},     {10, 5},     {10.1f, 6}, {30, 6},     {30.1f, 7},
        {40, 7},  {40.1f, 8},  {50, 8},     {50.1f, 9}, {90, 9},     {180, 9},
    };
    for (const Case& c : cases) EXPECT_EQ(WJ::directionForAngle(c.degrees), c.direction) << c.degrees;
    // NaN fails every comparison, so it must end in 0, the value that stands for no direction.
    EXPECT_EQ(WJ::directionForAngle(std::numeric_limits<float>::quiet_NaN()), 0);
}

class GunTest : public BattleStage {};

TEST_F(GunTest, MachineGunTurnsThroughTheSectorsAndShowsTheDirectionStrip) {
    equip(0);
    struct Case {
        double degrees;
        int direction;
        float frameWidth;
    };
    constexpr Case cases[] = {{0, 5, 114.75f}, {9.5, 5, 114.75f}, {-10.5, 5, 114.75f}, {-20.5, 4, 126},
                              {-60, 1, 237},   {35, 7, 156.75f},  {70, 9, 249.75f}};
    for (const Case& c : cases) {
        down(atAngle(layer->gun, c.degrees));
        // The press sets the direction at once, but the frame on show is checked after the firing
        // loop has had a step to run.
        step();
        EXPECT_EQ(layer->gun->direction(), c.direction) << c.degrees;
        EXPECT_FLOAT_EQ(layer->gun->getContentSize().width, c.frameWidth) << c.degrees;
        up(atAngle(layer->gun, c.degrees));
        EXPECT_EQ(layer->gun->direction(), 0) << "a release forgets the direction";
        EXPECT_EQ(layer->gun->numberOfRunningActions(), 0u) << "the firing loop stops";
        EXPECT_FLOAT_EQ(layer->gun->getContentSize().width, c.frameWidth) << "on the frame it shows";
    }
}

TEST_F(GunTest, TouchBelowAFifthOfTheScreenAimsFromAFifth) {
    equip(0);
    // From the gun at y 33.4, (340, 10) lies far to the left (direction 1); lifted to
    // y 96 it is 44 degrees to the left (direction 2).
    down({340, 10});
    EXPECT_EQ(layer->gun->direction(), 2);
}

TEST_F(GunTest, PressShorterThanOneTickLeavesNoTrace) {
    equip(0);
    down({400, 300});
    step(2);  // 0.033 s
    up({400, 300});
    // Steps past the time of the first tick, to show that the release cancelled it rather than
    // delayed it.
    step(5);
    EXPECT_EQ(countChildren<Fire>(layer), 0);
    EXPECT_EQ(countChildren<Zd2>(layer), 0);
    EXPECT_EQ(countChildren<Zd1>(layer->gun), 0);
}

TEST_F(GunTest, MachineGunFlashesAndSendsTracersAndCasingsEveryTick) {
    equip(0);
    down({400, 300});
    step(3);  // first tick at 0.05 s
    auto* gun = static_cast<Player1*>(layer->gun);
    ASSERT_NE(gun->flash(), nullptr);
    EXPECT_EQ(gun->flash()->getZOrder(), 1000);
    EXPECT_EQ(gun->flash()->getParent(), layer);
    // Direction 5: the flash sits 10 left of the gun's centre, 10 below its top edge.
    const engine::Size size = gun->getContentSize();
    EXPECT_FLOAT_EQ(gun->flash()->getPositionX(), gun->getPositionX() - 10);
    EXPECT_FLOAT_EQ(gun->flash()->getPositionY(), gun->getPositionY() + size.height / 2 - 10);
    // Tracers are children of the layer, one below the reticle's 1000, while casings are children
    // of the gun and move with it.
    EXPECT_EQ(countChildren<Zd2>(layer, 999), 1);
    EXPECT_EQ(countChildren<Zd1>(gun), 1);

    step(3);  // second tick reuses the flash
    EXPECT_EQ(countChildren<Fire>(layer), 1);
    EXPECT_EQ(countChildren<Zd1>(gun), 2);

    up({400, 300});
    EXPECT_EQ(gun->flash(), nullptr);
    EXPECT_EQ(countChildren<Fire>(layer), 0);
    step(10);
    EXPECT_EQ(countChildren<Zd2>(layer), 0) << "tracers remove themselves after 0.05 s";
}

TEST_F(GunTest, MachineGunFlashFollowsTheBarrelInXOnly) {
    equip(0);
    down({400, 300});
    step(3);
    auto* gun = static_cast<Player1*>(layer->gun);
    const float y = gun->flash()->getPositionY();
    move(atAngle(gun, 70));
    EXPECT_EQ(gun->direction(), 9);
    // A moved flash takes its x from a value of its own for the direction. The rule for a fresh
    // flash, 10 inside the frame's edge, would give 400 + 249.75 / 2 - 10 = 514.875 here, which
    // the comparison would reject.
    EXPECT_FLOAT_EQ(gun->flash()->getPositionX(), 514.85f);
    EXPECT_FLOAT_EQ(gun->flash()->getPositionY(), y);
    gun->flash()->moveWithGun(0);
    gun->flash()->moveWithGun(10);
    EXPECT_FLOAT_EQ(gun->flash()->getPositionX(), 514.85f) << "unknown directions leave it";
}

TEST_F(GunTest, MostTracersFlyHidden) {
    // Replaces the seed 1 from SetUp, so the mix of hidden and shown tracers is the same on every
    // run. The bounds below check the proportion, not exact counts.
    engine::seedRandom(7);
    equip(0);
    int hidden = 0, shown = 0;
    down({400, 400});
    for (int i = 0; i < 200; ++i) {
        step(3);
        for (engine::Node* child : layer->getChildren())
            if (auto* tracer = dynamic_cast<Zd2*>(child)) (tracer->isVisible() ? shown : hidden)++;
        step(3);  // let them go
    }
    EXPECT_GT(hidden, 150);
    EXPECT_GT(shown, 5);
}

TEST_F(GunTest, MachineGunSoundsOnlyWhileTheBattleRuns) {
    equip(0);
    down({400, 300});
    // 21 frames make seven ticks, yet three shots and one falling casing are heard: the sounds
    // keep a slower pace than the tracers.
    stepSeconds(0.35);
    up({400, 300});
    EXPECT_EQ(audio->count(NullAudioEngine::Kind::PlayEffect, "audio/effect/fire.wav"), 3);
    EXPECT_EQ(audio->count(NullAudioEngine::Kind::PlayEffect, "audio/effect/diaoluo.wav"), 1);
    EXPECT_NE(SOUND_EFFECT_ID[1], 0u);

    audio->clearCalls();
    isWin = 3;  // touches still reach the gun while the victory is pending
    down({400, 300});
    stepSeconds(0.35);
    up({400, 300});
    EXPECT_EQ(audio->count(NullAudioEngine::Kind::PlayEffect), 0);
    EXPECT_GT(countChildren<Zd1>(layer->gun), 0) << "it still fires, silently";
}

TEST_F(GunTest, RocketPressUnderOneSecondFiresNothing) {
    equip(2);
    down({400, 300});
    stepSeconds(0.95);
    up({400, 300});
    // Runs well past the full second, so a launch left pending by the release would show up.
    stepSeconds(2);
    EXPECT_EQ(countChildren<Fire_HJ>(layer), 0);
    EXPECT_EQ(HJ_tx_arr->count(), 0u);
    EXPECT_EQ(audio->count(NullAudioEngine::Kind::PlayEffect, "audio/effect/bomb.mp3"), 0);
}

TEST_F(GunTest, RocketBlastsAtTheTargetTheGunHadWhenItFired) {
    equip(3);
    down({300, 250});
    layer->gun->setTarget({300, 180});
    // Otherwise the layer's update would put the target back on the reticle in the next frame. It
    // is cleared after the press and before any step, so (300, 180) is what the gun holds when it
    // fires.
    layer->aim = nullptr;  // keep this target fixed
    stepSeconds(1.0);
    ASSERT_EQ(countChildren<Fire_HJ>(layer, 1999), 1);
    EXPECT_EQ(audio->count(NullAudioEngine::Kind::PlayEffect, "audio/effect/bomb.mp3"), 1);
    // The rocket is already in flight, so the new target must not move its blast.
    layer->gun->setTarget({600, 400});
    stepSeconds(0.2);
    EXPECT_EQ(countChildren<Fire_HJ>(layer), 0);
    ASSERT_EQ(HJ_tx_arr->count(), 1u);
    auto* blast = HJ_tx_arr->at<HJ_TX>(0);
    EXPECT_EQ(blast->getPosition(), Point(300, 180));
    EXPECT_FLOAT_EQ(blast->getScale(), 0.5f);
    EXPECT_EQ(blast->getZOrder(), 1498);
    EXPECT_EQ(blast->live(), 1);
    // 12 frames outlast the blast's 0.175 s. The pointer stays usable after the blast leaves the
    // layer because the list still holds it.
    stepSeconds(0.2);
    EXPECT_EQ(blast->getParent(), nullptr) << "the blast leaves the layer after its 0.175 s";
    EXPECT_EQ(HJ_tx_arr->count(), 1u) << "the list keeps it until the battle loop drops it";
    EXPECT_EQ(blast->live(), 0) << "an unseen blast does not strike later";
    up({300, 250});
}

TEST_F(GunTest, BlastScaleGrowsTowardsThePlayer) {
    // The three points lie on one line, 0.8 * (1 - y / height): at y 180 of 480 that is 0.8 *
    // 0.625 = 0.5, and at the top edge nothing is left.
    EXPECT_FLOAT_EQ(HJ_TX::scaleAt(180, 480), 0.5f);
    EXPECT_FLOAT_EQ(HJ_TX::scaleAt(0, 480), 0.8f);
    EXPECT_FLOAT_EQ(HJ_TX::scaleAt(480, 480), 0.0f);
}

TEST_F(GunTest, InvisibleBlastAtTheTopStillJoinsTheList) {
    equip(2);
    // Building the rocket directly, with its start and its target, skips the one-second hold and
    // allows a target on the very top edge.
    auto* rocket = Fire_HJ::createWithSpriteFrame(hjTxFirstFrame(), {400, 100}, {400, 480});
    rocket->setBattleLayer(layer);
    layer->addChild(rocket, 1999);
    stepSeconds(0.2);
    ASSERT_EQ(HJ_tx_arr->count(), 1u);
    EXPECT_FLOAT_EQ(HJ_tx_arr->at<HJ_TX>(0)->getScale(), 0.0f);
}

TEST_F(GunTest, RocketPunchesTheBattleView) {
    equip(2);
    engine::Node* root = layer->getParent();
    // SetUp leaves this list empty; the scene is entered as the battle view so that the punch can
    // be read from its scale.
    layer_arr->addObject(root);
    auto* rocket = Fire_HJ::createWithSpriteFrame(hjTxFirstFrame(), {400, 100}, {400, 300});
    layer->addChild(rocket);
    step(3);
    EXPECT_FLOAT_EQ(root->getScale(), 1.025f);
    step(3);
    EXPECT_FLOAT_EQ(root->getScale(), 1.0f);
}

TEST_F(GunTest, SecondPressInTheSameSectorRestartsOnlyTheMachineGun) {
    equip(2);
    down(atAngle(layer->gun, 0));
    up(atAngle(layer->gun, 0));
    // Without this wait the action of the first turn could still be running, and the count of 0
    // below would prove nothing about the second press.
    step(10);  // the 0.1-s turn is over
    EXPECT_EQ(layer->gun->direction(), 5) << "a launcher keeps its direction";
    down(atAngle(layer->gun, 5));
    EXPECT_EQ(layer->gun->numberOfRunningActions(), 0u) << "same sector: not turned again";
    up(atAngle(layer->gun, 5));

    equip(0);
    down(atAngle(layer->gun, 0));
    up(atAngle(layer->gun, 0));
    down(atAngle(layer->gun, 5));
    EXPECT_EQ(layer->gun->numberOfRunningActions(), 1u) << "the release reset the direction";
    up(atAngle(layer->gun, 5));
}

TEST_F(GunTest, ShotgunFiresBothBarrels) {
    equip(4);
    down({400, 300});
    step(3);
    auto* gun = static_cast<Player3*>(layer->gun);
    ASSERT_NE(gun->leftFlash(), nullptr);
    ASSERT_NE(gun->rightFlash(), nullptr);
    EXPECT_FLOAT_EQ(gun->leftFlash()->getScale(), 0.7f);
    const float top = gun->getPositionY() + gun->getContentSize().height / 2;
    EXPECT_EQ(gun->leftFlash()->getPosition(), Point(gun->getPositionX() - 25, top));
    EXPECT_EQ(gun->rightFlash()->getPosition(), Point(gun->getPositionX() + 20, top));
    EXPECT_EQ(countChildren<Zd2>(layer, 999), 2);
    EXPECT_EQ(countChildren<Zd1>(gun), 2);

    move(atAngle(gun, -60));
    EXPECT_EQ(gun->direction(), 1);
    // Row 1 of the table in the next shotgun test, worked out for a gun at (400, 35) with a frame
    // of 329 by 179: 400 - 329 / 2 = 235.5 and 35 + 179 / 2 - 25 = 99.5.
    EXPECT_EQ(gun->leftFlash()->getPosition(), Point(235.5f, 99.5f));
    EXPECT_EQ(gun->rightFlash()->getPosition(), Point(291.5f, 104.5f));
    up({400, 300});
    EXPECT_EQ(countChildren<Fire>(layer), 0);
}

// Mid-sector angles of directions 1 to 9.
constexpr double kSectorMiddle[9] = {-60, -45, -35, -25, 0, 20, 35, 45, 60};

TEST_F(GunTest, ShotgunBarrelsFlashWhereTheDirectionPutsThem) {
    struct Case {
        engine::Size frame;
        bool fromLeftEdge;  // turned left the left flash is measured from the left edge
        Point left;         // offsets from (x or left edge, top edge)
        bool fixedRight;    // turned left the right flash stands at a fixed screen x
        // With fixedRight set, x is the screen position itself, otherwise an offset from the gun's
        // x; y is measured from the top edge in both cases.
        Point right;
    };
    const Case cases[9] = {
        {{329, 179}, true, {0, -25}, true, {291.5f, -20}},
        {{329, 175}, true, {30, -15}, true, {317.625f, -5}},
        {{313, 174}, true, {60, -10}, true, {347.625f, 0}},
        {{292, 176}, true, {85, -10}, true, {397.625f, -5}},
        {{297, 175}, false, {-25, 0}, false, {20, 0}},
        {{292, 176}, false, {5, 0}, false, {55, -5}},
        {{313, 174}, false, {45, 0}, false, {95, -5}},
        {{329, 175}, false, {80, -5}, false, {130, -15}},
        {{333, 179}, false, {115, -10}, false, {165, -25}},
    };
    for (int d = 1; d <= 9; ++d) {
        const Case& c = cases[d - 1];
        // A new gun for each row, so the flashes are created in that direction instead of being
        // moved there from another one.
        equip(4);
        auto* gun = static_cast<Player3*>(layer->gun);
        down(atAngle(gun, kSectorMiddle[d - 1]));
        step(3);
        ASSERT_EQ(gun->direction(), d);
        EXPECT_EQ(gun->getContentSize(), c.frame) << d;
        const float x = gun->getPositionX(), top = gun->getPositionY() + c.frame.height / 2;
        // Row 2 with the gun at (400, 35): the left edge is 400 - 164.5 = 235.5 and the top 35 +
        // 87.5 = 122.5, so the left flash belongs at (265.5, 107.5) and the right one at (317.625,
        // 117.5).
        const Point left((c.fromLeftEdge ? x - c.frame.width / 2 : x) + c.left.x, top + c.left.y);
        const Point right(c.fixedRight ? c.right.x : x + c.right.x, top + c.right.y);
        EXPECT_EQ(gun->leftFlash()->getPosition(), left) << d;
        EXPECT_EQ(gun->rightFlash()->getPosition(), right) << d;
        up({400, 300});
    }
}

TEST_F(GunTest, LaunchersShowOneFrameOfTheirSizePerDirection) {
    constexpr engine::Size frames[9] = {{268, 161}, {227, 165}, {181, 167}, {128, 170}, {97, 169},
                                        {124, 170}, {177, 168}, {224, 165}, {265, 161}};
    for (int size : {2, 3}) {
        equip(size);
        for (int d = 1; d <= 9; ++d) {
            down(atAngle(layer->gun, kSectorMiddle[d - 1]));
            // One frame more than the 0.1-s turn takes, and far too short a hold to launch a
            // rocket.
            step(7);
            EXPECT_EQ(layer->gun->direction(), d);
            EXPECT_EQ(layer->gun->getContentSize(), frames[d - 1]) << size << " " << d;
            EXPECT_EQ(layer->gun->numberOfRunningActions(), 0u) << "the frame is kept after 0.1 s";
            up({400, 300});
        }
    }
}

TEST_F(GunTest, MachineGunFlashSitsOnTheSideTheGunFaces) {
    // 45 degrees to either side falls in directions 2 and 8, where the flash sits 10 inside the
    // outer edge; straight up it is 10 left of the centre.
    for (auto [degrees, side] : {std::pair{-45.0, -1}, std::pair{0.0, 0}, std::pair{45.0, 1}}) {
        equip(1);
        auto* gun = static_cast<Player1*>(layer->gun);
        down(atAngle(gun, degrees));
        step(3);
        const engine::Size size = gun->getContentSize();
        const float x = side < 0   ? gun->getPositionX() - size.width / 2 + 10
                        : side > 0 ? gun->getPositionX() + size.width / 2 - 10
                                   : gun->getPositionX() - 10;
        EXPECT_FLOAT_EQ(gun->flash()->getPositionX(), x) << degrees;
        EXPECT_FLOAT_EQ(gun->flash()->getPositionY(), gun->getPositionY() + size.height / 2 - 10);
        up({400, 300});
    }
}

TEST_F(GunTest, ShotgunSoundIgnoresTheOutcomeAndHasNoFolder) {
    equip(4);
    // The machine gun falls silent when isWin is 3; the shotgun is heard even with an outcome set.
    isWin = 2;
    down({400, 300});
    stepSeconds(0.32);
    up({400, 300});
    EXPECT_EQ(audio->count(NullAudioEngine::Kind::PlayEffect, "jiqiang.mp3"), 2);
    EXPECT_EQ(audio->count(NullAudioEngine::Kind::PlayEffect, "audio/effect/diaoluo.wav"), 0);

    audio->clearCalls();
    // isWin stays at 2 from above, so this flag alone accounts for the silence.
    MUSIC_IS_PLAY = 0;
    down({400, 300});
    stepSeconds(0.32);
    up({400, 300});
    EXPECT_EQ(audio->count(NullAudioEngine::Kind::PlayEffect), 0);
}

}  // namespace
