/*
 * Checks the banners and warnings laid over a battle: the kill streak, low health, the enemy rush
 * and a repeating glint. The streak and low-health steps are driven by a small layer that calls
 * them once a frame and runs their timers; the tests only change the globals SUCCESSIVE_KILL_ARMOR
 * and player_blood and let time pass. The other effects are created directly and followed by their
 * scale, position, opacity and children at set times.
 */
#include "engine/nodes/Sprite.h"
#include "hud/BattleFeedback.h"
#include "hud/ContinuousKill.h"
#include "hud/EnemyOverRush.h"
#include "hud/FenShu.h"
#include "hud/ShineEffect.h"
#include "state/globals.h"
#include "weapons/BattleStage.h"

using engine::Point;

namespace {

// The battle layer's wiring of the feedback steps, with its own timers.
class FeedbackLayer : public engine::Layer {
public:
    static FeedbackLayer* create() { return engine::createAndInit(new FeedbackLayer()); }
    bool init() override {
        if (!Layer::init()) return false;
        streak.lastSeen = SUCCESSIVE_KILL_ARMOR;  // a streak carried over shows no banner
        scheduleUpdate();
        return true;
    }
    // The order matters. A new streak is taken up before a finished banner is cleared away, and
    // the low-health warning is raised before it is tested for removal, so health of exactly 25,
    // which meets both conditions, makes and removes the overlay in one frame.
    void update(float /*dt*/) override {
        if (followKillStreak(streak, this)) {
            // Taking the timer off before scheduling it again starts its 2 s anew at each further
            // kill.
            unschedule(&FeedbackLayer::successiveUpdate);
            schedule(&FeedbackLayer::successiveUpdate, 2.0f);
        }
        removeFinishedStreakBanner(streak);
        if (lowHpShouldWarn(low, player_blood)) {
            createLowHpOverlay(low, this);
            schedule(&FeedbackLayer::low_HP_update, 0.05f);
            ++warnings;
        }
        if (lowHpShouldClear(low, player_blood)) {
            unschedule(&FeedbackLayer::low_HP_update);
            clearLowHp(low);
        }
    }
    // Sets SUCCESSIVE_KILL_ARMOR back to 0 once no kill has come for 2 s.
    void successiveUpdate(float /*dt*/) { endKillStreak(); }
    void low_HP_update(float /*dt*/) { pulseLowHp(low); }

    KillStreak streak;
    LowHpWarning low;
    int warnings = 0;
};

class BannerTest : public BattleStage {
protected:
    // Create this after setting SUCCESSIVE_KILL_ARMOR to test a carried-over streak, because
    // init() records the value it finds.
    FeedbackLayer* feedback() {
        auto* f = FeedbackLayer::create();
        layer->addChild(f);
        return f;
    }
};

TEST_F(BannerTest, StreakBannerPopsFadesAndReportsItsEnd) {
    ContinuousKill* banner = ContinuousKill::create(12, {641, 397});
    layer->addChild(banner);
    EXPECT_EQ(banner->getPosition(), Point(641, 397));
    EXPECT_EQ(banner->alive(), 1);
    // Six frames are 0.1 s. The checks then fall at about 0.55 s, with the fade past half, and at
    // 0.75 s, just after the banner's end at 0.7 s.
    step(6);
    EXPECT_FLOAT_EQ(banner->getScale(), 1.2f);
    stepSeconds(0.45);
    EXPECT_EQ(banner->alive(), 1);
    EXPECT_LT(banner->getOpacity(), 128) << "title and number fade together";
    stepSeconds(0.2);
    EXPECT_EQ(banner->alive(), 0);
}

TEST(ContinuousKillLayout, NumberStandsFurtherRightAsItGrows) {
    struct Case {
        int count;
        float x;
    };
    // The pairs lie on both sides of each change: 9 and 10, then 90 and 91. The second change
    // comes at 91 and not at 100.
    constexpr Case cases[] = {{2, 60}, {9, 60}, {10, 100}, {90, 100}, {91, 120}, {500, 120}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ContinuousKill::numberX(c.count), c.x) << c.count;
}

TEST_F(BannerTest, StreakOfTwoShowsItsNumberAndEndsTwoSecondsAfterTheLastKill) {
    FeedbackLayer* f = feedback();
    SUCCESSIVE_KILL_ARMOR = 1;
    step();
    EXPECT_EQ(f->streak.banner, nullptr) << "one kill is no streak";
    stepSeconds(1.0);
    SUCCESSIVE_KILL_ARMOR = 2;
    step();
    ASSERT_NE(f->streak.banner, nullptr);
    EXPECT_EQ(f->streak.banner->getZOrder(), 1000);
    EXPECT_EQ(f->streak.banner->count(), 2);
    // Now more than 2 s have passed since the first kill but only 1 s since the second, so the
    // count must still be 2. A further 1.05 s takes it past the limit.
    stepSeconds(1.0);
    EXPECT_EQ(f->streak.banner, nullptr) << "gone once its 0.7 s are over";
    EXPECT_EQ(SUCCESSIVE_KILL_ARMOR, 2) << "the timer restarted at the second kill";
    stepSeconds(1.05);
    EXPECT_EQ(SUCCESSIVE_KILL_ARMOR, 0);
}

TEST_F(BannerTest, CarriedOverStreakShowsNoBanner) {
    SUCCESSIVE_KILL_ARMOR = 5;
    FeedbackLayer* f = feedback();
    step(3);
    EXPECT_EQ(f->streak.banner, nullptr);
    SUCCESSIVE_KILL_ARMOR = 6;
    step();
    EXPECT_NE(f->streak.banner, nullptr);
}

TEST_F(BannerTest, LowHealthWarningAtTwentyFiveComesAndGoesInOneFrame) {
    FeedbackLayer* f = feedback();
    player_blood = 25;
    step(5);
    // The overlay is made and removed again in each of the five frames, so there are five warnings
    // and no sprite left over.
    EXPECT_EQ(f->warnings, 5);
    EXPECT_EQ(f->low.overlay, nullptr);
    EXPECT_EQ(countChildren<engine::Sprite>(f), 0);
}

TEST_F(BannerTest, LowHealthWarningPulsesBelowTwentyFiveAndGoesAbove) {
    FeedbackLayer* f = feedback();
    player_blood = 24.9f;
    step();
    ASSERT_NE(f->low.overlay, nullptr);
    EXPECT_EQ(f->low.overlay->getZOrder(), 3000);
    EXPECT_EQ(f->low.overlay->getOpacity(), 90);
    EXPECT_EQ(f->low.overlay->getPosition(), Point(400, 240));
    // Down from 90 to 0 in 18 steps of 0.05 s, back up in 18 more.
    stepSeconds(0.9);
    EXPECT_EQ(f->low.overlay->getOpacity(), 0);
    stepSeconds(0.9);
    EXPECT_EQ(f->low.overlay->getOpacity(), 90);
    // While the overlay is up no second warning is raised, although health stays below 25 the
    // whole time.
    EXPECT_EQ(f->warnings, 1);
    player_blood = 25.1f;
    step();
    EXPECT_EQ(f->low.overlay, nullptr);
    EXPECT_FALSE(f->low.shown);
    EXPECT_EQ(countChildren<engine::Sprite>(f), 0);
}

TEST_F(BannerTest, RushWarningSlidesZoomsBlinksAndRemovesItself) {
    EnemyOverRush* rush = EnemyOverRush::create();
    layer->addChild(rush, 999);
    // The banner takes itself off the layer, which would drop the last reference. The extra one
    // keeps it valid for the getParent() check and is given back at the end.
    rush->retain();
    EXPECT_EQ(rush->getChildrenCount(), 2u) << "the two stripes";
    stepSeconds(1.0);
    EXPECT_EQ(rush->getChildren()[0]->getPosition(), Point(400, 290));
    EXPECT_EQ(rush->getChildren()[1]->getPosition(), Point(400, 200));
    // The word and triangles come only after the stripes have arrived, hence one more frame before
    // counting.
    step();
    EXPECT_EQ(rush->getChildrenCount(), 5u) << "word and two triangles";
    stepSeconds(2.3);
    EXPECT_EQ(rush->getParent(), nullptr);
    rush->release();
}

TEST_F(BannerTest, GlintSweepsAndRepeats) {
    ShineEffect* shine = ShineEffect::create(1, 200);
    ASSERT_NE(shine, nullptr);
    layer->addChild(shine);
    EXPECT_FLOAT_EQ(shine->duration(), 0.8f);
    EXPECT_FLOAT_EQ(shine->period(), 3.0f);
    ASSERT_NE(shine->glint(), nullptr);
    EXPECT_EQ(shine->glint()->getBlendFunc(), engine::BlendFunc::additive());
    stepSeconds(0.8);
    EXPECT_FLOAT_EQ(shine->glint()->getPositionX(), 200);
    // A sweep takes 0.8 s and the pause fills up the 3 s period; the extra frame lets the next
    // sweep begin.
    stepSeconds(2.2 + 1.0 / 60);
    EXPECT_LT(shine->glint()->getPositionX(), 10) << "the sweep starts again every 3 s";
    EXPECT_EQ(ShineEffect::create(4, 10), nullptr);
}

}  // namespace
