/*
 * Checks the random generator's range and repeatability, then the clock in its manual and system
 * modes. The random tests reseed the shared generator before they draw, so their results don't
 * depend on what ran earlier. The clock tests use the engine fixture, whose stepped frames move a
 * manual clock on.
 */
#include <gtest/gtest.h>

#include "../core/EngineFixture.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"

using namespace engine;

namespace {

TEST(RandomTest, FloatsStayBelowOneAndIntsNonNegativeAndSeedRepeats) {
    seedRandom(42);
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        const float r = random01();
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
        // Code that picks an index by multiplying and truncating relies on this: a value of
        // exactly 1 would give 100, one past the end.
        ASSERT_LT(static_cast<int>(r * 100), 100);
        ASSERT_LE(static_cast<int>(5 * r), 4);
        ASSERT_GE(randomInt(), 0);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);

    seedRandom(7);
    const float a = random01();
    const int b = randomInt();
    seedRandom(7);
    EXPECT_EQ(random01(), a);
    EXPECT_EQ(randomInt(), b);
}

TEST(RandomTest, SkippingLeavesTheGeneratorWhereAsManyDrawsWould) {
    for (unsigned count : {0u, 1u, 623u, 624u, 1000u}) {
        seedRandom(5);
        // Alternates between the two kinds of draw, since skip() counts both as one step. The cast
        // only gives both branches one type; the values are dropped.
        for (unsigned k = 0; k < count; ++k) k % 2 ? random01() : static_cast<float>(randomInt());
        const float drawn = random01();
        seedRandom(5);
        Random::shared().skip(count);
        EXPECT_EQ(random01(), drawn) << count << " skipped";
    }
}

TEST(RandomTest, TheLargestPossibleFloatIsBelowOne) {
    // The top value the generator can give: all 24 bits set.
    const float top = static_cast<float>(0xffffff) * (1.0f / 16777216.0f);
    EXPECT_LT(top, 1.0f);
    EXPECT_EQ(static_cast<int>(top * 100), 99);
    EXPECT_EQ(static_cast<int>(top * 9), 8);
}

using ClockTest = engine::testing::EngineTest;

TEST_F(ClockTest, ManualDateMovesOnWithSteppedFrames) {
    Clock::shared().setManualTime({2026, 12, 31, 23, 59, 59});
    EXPECT_EQ(Clock::shared().localTime(), (CalendarTime{2026, 12, 31, 23, 59, 59}));
    const int64_t start = Clock::shared().now();
    // Sixty frames of 1/60 s make one second, enough to carry from the last second of the year
    // through to the year itself.
    step(60);
    EXPECT_EQ(Clock::shared().localTime(), (CalendarTime{2027, 1, 1, 0, 0, 0})) << "a new year, month 1";
    EXPECT_EQ(Clock::shared().now(), start + 1);
    director()->pause();
    step(60);
    EXPECT_EQ(Clock::shared().localTime().second, 1) << "wall time goes on while the game is paused";
}

TEST_F(ClockTest, SystemClockGivesAPlausibleLocalDate) {
    const CalendarTime now = Clock::shared().localTime();
    EXPECT_GE(now.year, 2024);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.day, 1);
    EXPECT_GT(Clock::shared().now(), 1700000000);
    // Stepping frames must not switch a system clock to manual mode.
    step(600);
    EXPECT_FALSE(Clock::shared().isManual());
}

}  // namespace
