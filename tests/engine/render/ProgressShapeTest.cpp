/*
 * Checks the geometry of partly filled progress shapes without drawing anything. The bar test
 * compares two opposite corners of the returned outline with an expected rectangle, while the
 * radial test adds up the triangles of the returned fan and compares areas. Both walk a table of
 * percentages that goes past 100, and both expect an empty result at zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ProgressShape.h"

using namespace engine;

namespace {

// Sums the triangles (0, i, i+1), each half the absolute cross product of two edges from the first
// point. The absolute value makes winding irrelevant, so both sweep directions measure alike.
// Writing i + 1 < size() instead of i < size() - 1 keeps an empty fan from wrapping the unsigned
// size; it gives 0.
float fanArea(const std::vector<Point>& fan) {
    float area = 0;
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        Point a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

TEST(ProgressShapeTest, BarsGrowFromTheirMidpointAlongTheChangingAxis) {
    const Size size{200, 20};
    struct Case {
        Point midpoint, rate;
        float percent;
        Rect expected;
    } cases[] = {
        {{0, 0}, {1, 0}, 40, {0, 0, 80, 20}},        // from the left
        {{1, 0}, {1, 0}, 40, {120, 0, 80, 20}},      // from the right
        {{0.5f, 0}, {1, 0}, 50, {50, 0, 100, 20}},   // both ways from the middle
        {{0, 0}, {0, 1}, 25, {0, 0, 200, 5}},        // upward
        {{0, 0}, {1, 0}, 100.08f, {0, 0, 200, 20}},  // clamped to 100
        {{0, 0}, {1, 0}, 120, {0, 0, 200, 20}},
        {{0.1f, 0}, {1, 0}, 100, {0, 0, 200, 20}},  // slid back inside
    };
    for (const auto& c : cases) {
        auto outline = progressBarOutline(size, c.midpoint, c.rate, c.percent);
        ASSERT_EQ(outline.size(), 4u);
        // Corner order matters here: index 0 must be the minimum corner and index 2 the maximum
        // one.
        EXPECT_NEAR(outline[0].x, c.expected.getMinX(), 1e-3f) << c.percent;
        EXPECT_NEAR(outline[0].y, c.expected.getMinY(), 1e-3f) << c.percent;
        EXPECT_NEAR(outline[2].x, c.expected.getMaxX(), 1e-3f) << c.percent;
        EXPECT_NEAR(outline[2].y, c.expected.getMaxY(), 1e-3f) << c.percent;
    }
    EXPECT_TRUE(progressBarOutline(size, {0, 0}, {1, 0}, 0).empty());
    EXPECT_TRUE(progressBarOutline(size, {0, 0}, {1, 0}, -5).empty());
}

TEST(ProgressShapeTest, RadialSweepsFromTwelveOClockInEitherDirection) {
    const Size size{100, 100};
    EXPECT_TRUE(progressRadialFan(size, {0.5f, 0.5f}, 0, false).empty());
    // Half the square's side is 50: between the corners the swept area follows the tangent.
    const float t36 = 0.5f * 50 * 50 * std::tan(36.0f * 3.14159265f / 180.0f);
    // At 40 percent the sweep is 144 degrees, 36 short of straight down, so the right half's 5000
    // loses a triangle with legs 50 and 50 * tan 36, about 908.
    struct Case {
        float percent, area;
    } cases[] = {{12.5f, 1250}, {25, 2500}, {40, 5000 - t36}, {60, 5000 + t36}, {100, 10000}, {150, 10000}};
    for (const auto& c : cases)
        EXPECT_NEAR(fanArea(progressRadialFan(size, {0.5f, 0.5f}, c.percent, false)), c.area, 0.5f)
            << c.percent;
    // A quarter clockwise covers the top-right quarter; counter-clockwise the top-left one.
    auto cw = progressRadialFan(size, {0.5f, 0.5f}, 25, false);
    auto ccw = progressRadialFan(size, {0.5f, 0.5f}, 25, true);
    for (size_t i = 1; i < cw.size(); ++i) EXPECT_GE(cw[i].x, 50 - 1e-3f);
    for (size_t i = 1; i < ccw.size(); ++i) EXPECT_LE(ccw[i].x, 50 + 1e-3f);
    EXPECT_NEAR(fanArea(ccw), 2500.0f, 0.5f);
}

}  // namespace
