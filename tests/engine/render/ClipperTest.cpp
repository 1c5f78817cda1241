/*
 * Checks polygon clipping two ways: through the stencil stack of a DrawList, and by calling the
 * clip functions directly. The stencil tests push shapes, draw one 800 x 480 screen quad and
 * measure the triangles that remain, so they hold however the clipper chooses to cut its pieces.
 * Order matters, because a stencil has to be on the stack when the quad is added.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/render/Clipper.h"
#include "engine/render/DrawList.h"

using namespace engine;

namespace {

// The angles run from one step up to a full turn, so the first point is not repeated at the end.
// With radius 50 and 200 points the area is about 7852.7 against 7854.0 for a true circle, which
// is why expected values come from signedArea of the polygon and not from the formula.
Polygon circle(Point centre, float radius, int points) {
    Polygon p;
    for (int i = 1; i <= points; ++i) {
        float a = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(points);
        p.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return p;
}

// Adds the absolute area of each index triple, so winding cannot cancel anything out. Overlapping
// triangles count twice, which is how geometry drawn double shows up.
float area(const DrawList& list) {
    float total = 0;
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Point a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        total += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return total;
}

void addScreen(DrawList& list, Color4B color) {
    Point screen[] = {{0, 0}, {800, 0}, {800, 480}, {0, 480}};
    list.addConvexPolygon(screen, color);
}

TEST(ClipperTest, InvertedDiscLeavesTheScreenMinusTheDiscAndNothingInsideIt) {
    Polygon disc = circle({300, 200}, 50, 200);
    DrawList list;
    list.pushStencil({disc}, true);
    addScreen(list, {0, 0, 0, 128});
    list.popStencil();
    EXPECT_NEAR(area(list), 800.0f * 480.0f - std::fabs(clip::signedArea(disc)), 1.0f);
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Point centroid = (v[idx[i]].position + v[idx[i + 1]].position + v[idx[i + 2]].position) / 3.0f;
        // The area sum cannot tell where the hole is, so this places it. The polygon's edges come
        // as near as 49.994 to the centre, and 49.9 leaves room for rounding.
        ASSERT_GT(centroid.distance({300, 200}), 49.9f) << "a piece of the dim layer lies inside the disc";
    }
}

TEST(ClipperTest, PlainStencilKeepsTheUnionOfItsShapesOnce) {
    // Two overlapping squares: drawing the overlap twice would darken it.
    Polygon a = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    Polygon b = {{50, 50}, {150, 50}, {150, 150}, {50, 150}};
    DrawList list;
    list.pushStencil({a, b}, false);
    addScreen(list, {255, 0, 0, 255});
    list.popStencil();
    // The sum is 17500; drawing the 50 x 50 overlap twice would give 20000.
    EXPECT_NEAR(area(list), 10000.0f + 10000.0f - 2500.0f, 0.5f);
}

TEST(ClipperTest, NestedStencilsApplyTogetherAndPopRestoresFullGeometry) {
    DrawList list;
    list.pushStencil({{{0, 0}, {400, 0}, {400, 480}, {0, 480}}}, false);  // left half
    list.pushStencil({{{0, 0}, {800, 0}, {800, 240}, {0, 240}}}, true);   // not the bottom half
    addScreen(list, {255, 255, 255, 255});
    // The first stencil keeps x below 400 and the inverted one removes y below 240, so a 400 x 240
    // block remains.
    EXPECT_NEAR(area(list), 400.0f * 240.0f, 0.5f);
    list.popStencil();
    list.popStencil();
    // Without this the clipped triangles would still be in the list and add to the second
    // measurement.
    list.clear();
    addScreen(list, {255, 255, 255, 255});
    EXPECT_NEAR(area(list), 800.0f * 480.0f, 0.5f);
}

TEST(ClipperTest, CutEdgesInterpolateTextureCoordinatesAndColour) {
    clip::Piece square = {{{0, 0}, {0, 1}, {0, 0, 0, 255}},
                          {{100, 0}, {1, 1}, {200, 0, 0, 255}},
                          {{100, 100}, {1, 0}, {200, 0, 0, 255}},
                          {{0, 100}, {0, 0}, {0, 0, 0, 255}}};
    Polygon leftQuarter = {{0, 0}, {25, 0}, {25, 100}, {0, 100}};
    clip::Piece kept = clip::intersect(square, leftQuarter);
    ASSERT_EQ(kept.size(), 4u);
    for (const Vertex& v : kept) {
        // The cut lies a quarter of the way along the 100-wide edge, so u becomes 0.25 and red
        // goes from 0 to 200 * 0.25 = 50.
        if (v.position.x == 25.0f) {
            EXPECT_FLOAT_EQ(v.uv.x, 0.25f);
            EXPECT_EQ(v.color.r, 50);
        }
    }
    auto rest = clip::subtract(square, leftQuarter);
    float restArea = 0;
    for (const auto& piece : rest) {
        Polygon pts;
        for (const Vertex& v : piece) pts.push_back(v.position);
        restArea += std::fabs(clip::signedArea(pts));
    }
    // The pieces together must cover 10000 - 2500, however many there are.
    EXPECT_NEAR(restArea, 7500.0f, 0.01f);
}

TEST(ClipperTest, TriangulatesConcaveOutlinesAndTellsConvexFromConcave) {
    Polygon ell = {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}};
    EXPECT_FALSE(clip::isConvex(ell));
    EXPECT_TRUE(clip::isConvex(circle({0, 0}, 50, 200)));
    float total = 0;
    auto triangles = clip::triangulate(ell);
    // A simple outline of n corners splits into n - 2 triangles, here 6 - 2.
    EXPECT_EQ(triangles.size(), 4u);
    for (const auto& t : triangles) total += std::fabs(clip::signedArea(t));
    EXPECT_NEAR(total, 7500.0f, 0.01f);
}

}  // namespace
