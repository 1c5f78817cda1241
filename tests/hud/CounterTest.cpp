/*
 * Checks the number and bar displays of the battle by feeding them values or globals and reading
 * back what their sprites and timers show. The digit counter is read through the texture frames of
 * its sprites, so a wrong picture fails even if the stored number is right. The bars take their
 * share from globals, which the tests set before they create or refresh a bar.
 */
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "hud/FenShu.h"
#include "hud/GoalShow.h"
#include "hud/MercenaryBlood.h"
#include "state/globals.h"
#include "weapons/BattleStage.h"

namespace {

class CounterTest : public BattleStage {
protected:
    // The digits the counter's sprites show, units first, read from their frames.
    std::vector<int> shown(FenShu* counter) {
        // A frame's left edge divided by the digit width gives the digit: with width 8, an edge at
        // 32 is a 4. Adding 0.5 before the cut evens out float error. The walk ends at the first
        // null sprite and checks the spacing on its way, so sprite 2 of width 8 must sit at -16.
        std::vector<int> digits;
        for (int i = 0; counter->digitSprite(i); ++i) {
            engine::Sprite* sprite = counter->digitSprite(i);
            EXPECT_FLOAT_EQ(sprite->getPositionX(), -i * counter->digitWidth());
            digits.push_back(
                static_cast<int>(sprite->getTextureRect().origin.x / counter->digitWidth() + 0.5f));
        }
        return digits;
    }
};

TEST_F(CounterTest, DigitsGrowToTheLeftAndBelowOneShowZero) {
    struct Case {
        int value;
        std::vector<int> digits;
    };
    const Case cases[] = {{0, {0}}, {-7, {0}}, {5, {5}}, {100, {0, 0, 1}}, {2047, {7, 4, 0, 2}}};
    for (const Case& c : cases) {
        FenShu* counter = FenShu::create(2, c.value);
        ASSERT_NE(counter, nullptr);
        layer->addChild(counter);
        EXPECT_EQ(shown(counter), c.digits) << c.value;
        EXPECT_EQ(counter->shownValue(), c.value);
        EXPECT_EQ(counter->digitCount(), static_cast<int>(c.digits.size()));
    }
}

TEST_F(CounterTest, UpdateSwitchesAddsAndRemovesDigits) {
    FenShu* counter = FenShu::create(0, 100);
    layer->addChild(counter);
    // setValue only hands the number over; fenshuUpdate shows it and sets value back to 0.
    counter->setValue(99);
    counter->fenshuUpdate();
    EXPECT_EQ(counter->value(), 0) << "a positive value is consumed";
    EXPECT_EQ(counter->shownValue(), 99);
    EXPECT_EQ(counter->getChildrenCount(), 2u) << "the third digit is gone";
    step(2);  // the digit switch is a 0.01-s animation
    EXPECT_EQ(shown(counter), (std::vector<int>{9, 9}));

    // No frame runs between the two calls, so the second number arrives before the first switch
    // has played and must win.
    counter->show(9);
    counter->show(10);
    step(2);
    EXPECT_EQ(shown(counter), (std::vector<int>{0, 1}));

    counter->setValue(-3);
    counter->fenshuUpdate();
    step(2);
    EXPECT_EQ(counter->value(), -3) << "only positive values are consumed";
    EXPECT_EQ(counter->shownValue(), -3);
    EXPECT_EQ(shown(counter), (std::vector<int>{0}));
}

TEST_F(CounterTest, KindsUseTheirDigitImages) {
    constexpr float widths[] = {13, 8, 11, 9, 30};
    for (int kind = 0; kind < 5; ++kind) {
        FenShu* counter = FenShu::create(kind, 12);
        ASSERT_NE(counter, nullptr);
        EXPECT_FLOAT_EQ(counter->digitWidth(), widths[kind]);
        EXPECT_FLOAT_EQ(counter->digitSprite(1)->getPositionX(), -widths[kind]);
    }
    EXPECT_EQ(FenShu::create(5, 1), nullptr);
}

TEST_F(CounterTest, ExperienceBarShowsProgressWithinTheRank) {
    struct Case {
        int rank, goal;
        float percent;
    };
    // The percent is the place between two ranks: rank 0 runs from 0 to 500, so 250 is half. Rank
    // 15 has no next rank and is full whatever GOAL says.
    constexpr Case cases[] = {{0, 250, 50}, {1, 1000, 50}, {14, 56250, 50}, {15, 0, 100}, {15, 99999, 100}};
    for (const Case& c : cases) {
        PLAYER_LEVEL = c.rank;
        GOAL = c.goal;
        GoalShow* bar = GoalShow::create(1);
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->percentage(), c.percent) << c.rank;
        ASSERT_NE(bar->bar(), nullptr);
        EXPECT_FLOAT_EQ(bar->bar()->getPercentage(), c.percent);
    }
    PLAYER_LEVEL = 0;
    GOAL = 100;
    GoalShow* result = GoalShow::create(2);
    EXPECT_FLOAT_EQ(result->getScaleX(), 0.8f);
    GOAL = 400;
    // A bar made earlier takes up a new GOAL through this call: 400 of 500 is 80 %.
    result->initGoalData();
    EXPECT_FLOAT_EQ(result->percentage(), 80);
    EXPECT_FLOAT_EQ(result->bar()->getPercentage(), 80);
    EXPECT_EQ(result->bar()->getBarChangeRate(), engine::Point(1, 0)) << "fills from the left";
}

TEST_F(CounterTest, MercenaryBarFollowsHisHealth) {
    MERCENARY_BLOOD_ONCE_USE = 40;
    MERCENARY_BLOOD = 40;
    MercenaryBlood* bar = MercenaryBlood::create();
    layer->addChild(bar);
    EXPECT_FLOAT_EQ(bar->percentage(), 100);
    MERCENARY_BLOOD = 10;
    step();
    EXPECT_FLOAT_EQ(bar->percentage(), 25);
    EXPECT_FLOAT_EQ(bar->bar()->getPercentage(), 25);

    MERCENARY_BLOOD_ONCE_USE = 0;
    MERCENARY_BLOOD = 0;
    EXPECT_FLOAT_EQ(MercenaryBlood::create()->percentage(), 0) << "no health at the start: empty, not NaN";
}

}  // namespace
