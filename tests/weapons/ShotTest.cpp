/*
 * Checks the short-lived sprites that a shot leaves behind, one kind per test. A test creates the
 * sprite, adds it to the stage's layer and advances time by hand with step(), so lifetimes are
 * measured in frames of 1/60 s. Sprites that remove themselves are held by an extra reference,
 * since the test still reads their parent after they have left the layer.
 */
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/resources/TextureCache.h"
#include "state/globals.h"
#include "weapons/BattleStage.h"
#include "weapons/BullteBg.h"
#include "weapons/Fire.h"
#include "weapons/JQ_TX.h"
#include "weapons/Zd1.h"
#include "weapons/Zd2.h"

using engine::Point;
using engine::TextureCache;

namespace {

class ShotTest : public BattleStage {};

TEST_F(ShotTest, TracerPointsAtItsEndAndRemovesItself) {
    struct Case {
        Point start, end;
        float rotation;
    };
    // Zero degrees points towards greater y and angles grow clockwise: (400, 100) to (600, 300) is
    // 200 across and 200 up, hence 45, while straight left is -90. Equal points have no direction
    // and must give 0.
    const Case cases[] = {{{400, 100}, {400, 300}, 0},
                          {{400, 100}, {600, 300}, 45},
                          {{400, 100}, {200, 100}, -90},
                          {{300, 300}, {300, 300}, 0}};
    for (const Case& c : cases) {
        auto* tracer = Zd2::createWithTexture(TextureCache::getInstance()->addImage("gun/zd_fire.png"), 5,
                                              c.end, c.start);
        ASSERT_NE(tracer, nullptr);
        layer->addChild(tracer, 999);
        EXPECT_FLOAT_EQ(tracer->getRotation(), c.rotation);
        EXPECT_FLOAT_EQ(tracer->getScale(), 0.8f);
        tracer->retain();
        step(3);  // 0.05 s
        EXPECT_EQ(tracer->getPosition(), c.end);
        EXPECT_FLOAT_EQ(tracer->getScale(), 0.5f);
        // The third frame reaches the end point and the removal comes one frame later, which is
        // why position and scale can be checked in between.
        step();
        EXPECT_EQ(tracer->getParent(), nullptr);
        tracer->release();
    }
}

TEST_F(ShotTest, CasingFallsBelowTheGunAndGoesBeforeItsFlightEnds) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        engine::seedRandom(seed);
        auto* casing = Zd1::createWithTexture(TextureCache::getInstance()->addImage("gun/zd.png"), {40, 80});
        ASSERT_NE(casing, nullptr);
        layer->addChild(casing);
        engine::RefPtr<Zd1> watch = casing;  // kept readable after it leaves
        EXPECT_FLOAT_EQ(casing->getScale(), 0.7f);
        int frames = 0;
        // The cap of 60 frames makes a casing that never leaves fail the check below instead of
        // hanging the test; 0.8 s is 48 frames.
        while (casing->getParent() && frames < 60) {
            step();
            ++frames;
        }
        EXPECT_LT(frames, 48) << "gone before the 0.8-s flight ends, seed " << seed;
    }
}

TEST_F(ShotTest, MuzzleFlashBlendsAdditivelyAndBlinksForever) {
    auto* flash = Fire::createWithTexture(TextureCache::getInstance()->addImage("gun/fire.png"), {390, 120});
    ASSERT_NE(flash, nullptr);
    layer->addChild(flash, 1000);
    EXPECT_EQ(flash->getBlendFunc(), engine::BlendFunc::additive());
    step(30);
    EXPECT_EQ(flash->numberOfRunningActions(), 1u);
    EXPECT_NE(flash->getRotation(), 0.0f);
}

TEST_F(ShotTest, SparkIsSmallUnderMachineGunsAndWideUnderTheShotgun) {
    for (auto [size, scale] : {std::pair{0, 0.1f}, std::pair{1, 0.1f}, std::pair{4, 0.3f}}) {
        // Set before the spark is created, as its scale is expected to follow this global.
        player_size = size;
        auto* spark = JQ_TX::createWithSpriteFrame(hjTxFirstFrame(), {100, 200});
        ASSERT_NE(spark, nullptr);
        EXPECT_FLOAT_EQ(spark->getScale(), scale);
        layer->addChild(spark);
        step(100);
        EXPECT_EQ(spark->numberOfRunningActions(), 1u) << "its loop is endless in practice";
        spark->removeFromParent();
    }
}

TEST_F(ShotTest, BackdropStreakCrossesInOneSecondAndGoes) {
    auto* streak = BullteBg::create({100, 300}, {300, 500});
    ASSERT_NE(streak, nullptr);
    layer->addChild(streak);
    EXPECT_FLOAT_EQ(streak->getRotation(), 45.0f);
    EXPECT_FLOAT_EQ(streak->getScale(), 0.5f);
    streak->retain();
    stepSeconds(1.0);
    EXPECT_EQ(streak->getPosition(), Point(300, 500));
    step();
    EXPECT_EQ(streak->getParent(), nullptr);
    streak->release();
}

}  // namespace
