/*
 * Draws short lists into an offscreen picture and reads single pixels back, covering scaling,
 * blending, texturing, scissors, stencils and the texture cache. The helpers place shapes in
 * design space, where y grows upward, while pixels are read with y growing downward, so the bottom
 * of a shape shows up at a high row. Some tests set the design size equal to the output so that
 * one unit is one pixel; the others rely on a design area of 800 by 480.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/render/DrawList.h"
#include "engine/render/OffscreenRenderer.h"

using namespace engine;

namespace {

// Quadrants of a 4x4 texture: red, green on top; blue, half-transparent white
// below. (SDL's software rasteriser mis-samples 2x2 textures.)
SDL_Surface* checker() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            bool right = x >= 2, bottom = y >= 2;
            // The pitch is in bytes, so pitch / 4 is the row stride in 32-bit pixels. Using the
            // width instead would go wrong on a surface with padded rows.
            px[y * s->pitch / 4 + x] = !bottom ? (right ? SDL_MapRGBA(s->format, 0, 255, 0, 255)
                                                        : SDL_MapRGBA(s->format, 255, 0, 0, 255))
                                               : (right ? SDL_MapRGBA(s->format, 255, 255, 255, 128)
                                                        : SDL_MapRGBA(s->format, 0, 0, 255, 255));
        }
    }
    return s;
}

// Lists the corners counter-clockwise from the bottom left, walking the outline in order so that
// the polygon stays convex.
void rect(DrawList& list, Rect r, Color4B color, BlendMode blend = BlendMode::Normal) {
    Point corners[] = {{r.getMinX(), r.getMinY()},
                       {r.getMaxX(), r.getMinY()},
                       {r.getMaxX(), r.getMaxY()},
                       {r.getMinX(), r.getMaxY()}};
    list.addConvexPolygon(corners, color, blend);
}

// Texture row 0 is the top of the image while y grows upward, so the bottom corners take v = 1 and
// the top ones v = 0.
void texturedRect(DrawList& list, TextureHandle texture, Rect r, Color4B color) {
    const Vertex corners[4] = {{{r.getMinX(), r.getMinY()}, {0, 1}, color},
                               {{r.getMaxX(), r.getMinY()}, {1, 1}, color},
                               {{r.getMaxX(), r.getMaxY()}, {1, 0}, color},
                               {{r.getMinX(), r.getMaxY()}, {0, 0}, color}};
    list.addQuad(texture, BlendMode::Normal, corners);
}

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 2) {
    // A channel may be off by the tolerance in either direction, so 178 accepts 176 to 180. Alpha
    // takes no part in the comparison.
    auto off = [&](uint8_t a, uint8_t e) { return std::abs(int(a) - int(e)) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ") expected ("
               << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
    }
    return ::testing::AssertionSuccess();
}

TEST(SdlBackendTest, DesignAreaStretchesToTheOutputOnEachAxisWithYUp) {
    OffscreenRenderer out(400, 120);  // half as wide, a quarter as tall
    ASSERT_TRUE(out.valid());
    DrawList list;
    rect(list, {0, 0, 400, 240}, {255, 0, 0, 255});  // bottom-left quarter of the design area
    out.render(list);
    // The rectangle fills columns 0 to 199 and rows 60 to 119 of the output. The first two samples
    // lie just inside opposite corners, the third just past the right edge and the fourth just
    // above the top one.
    EXPECT_TRUE(near(out.pixel(1, 118), {255, 0, 0, 255}));
    EXPECT_TRUE(near(out.pixel(198, 61), {255, 0, 0, 255}));
    EXPECT_TRUE(near(out.pixel(202, 61), {0, 0, 0, 255}));
    EXPECT_TRUE(near(out.pixel(1, 58), {0, 0, 0, 255}));
}

TEST(SdlBackendTest, NormalAndAdditiveBlendsFollowSourceAlpha) {
    OffscreenRenderer out(100, 100);
    out.backend().setDesignSize({100, 100});
    DrawList list;
    rect(list, {0, 0, 100, 100}, {100, 100, 100, 255});
    rect(list, {0, 0, 50, 100}, {255, 0, 0, 128});
    rect(list, {50, 0, 50, 100}, {255, 0, 0, 128}, BlendMode::Additive);
    out.render(list);
    // The mix gives red 128 + 100 * 127 / 255 = 178 and leaves 100 * 127 / 255 = 50 in green and
    // blue. The additive half keeps the whole background and gets 100 + 128 = 228 in red.
    EXPECT_TRUE(near(out.pixel(25, 50), {178, 50, 50, 255}));    // mix by 128/255
    EXPECT_TRUE(near(out.pixel(75, 50), {228, 100, 100, 255}));  // adds 128/255 of the red
}

TEST(SdlBackendTest, VertexColourTintsTheTextureAndUvPicksTexels) {
    OffscreenRenderer out(100, 100);
    out.backend().setDesignSize({100, 100});
    RenderTexture texture(checker());
    DrawList list;
    texturedRect(list, texture.handle(), {0, 0, 100, 100}, {255, 255, 255, 255});
    out.render(list);
    // Each texel covers 25 pixels, so the samples at 25 and 75 stay 25 pixels away from the seams
    // between quadrants.
    EXPECT_TRUE(near(out.pixel(25, 25), {255, 0, 0, 255}));  // image top-left at screen top-left
    EXPECT_TRUE(near(out.pixel(75, 25), {0, 255, 0, 255}));
    EXPECT_TRUE(near(out.pixel(25, 75), {0, 0, 255, 255}));
    EXPECT_TRUE(near(out.pixel(75, 75), {128, 128, 128, 255}));  // half-transparent white over black
    list.clear();
    // The tint multiplies channel by channel: 255 * 128 / 255 = 128 in green, while the red and
    // blue of this texel are 0 under any tint.
    texturedRect(list, texture.handle(), {0, 0, 100, 100}, {255, 128, 255, 255});
    out.render(list);
    EXPECT_TRUE(near(out.pixel(75, 25), {0, 128, 0, 255}));
}

TEST(SdlBackendTest, ScissorLimitsDrawingToItsRectangle) {
    OffscreenRenderer out(100, 100);
    out.backend().setDesignSize({100, 100});
    DrawList list;
    // The rectangle spans y 20 to 50 counted upward, which is pixel rows 50 to 79. The later
    // samples test one point inside it, one to its left and one above it.
    list.pushScissor({20, 20, 30, 30});
    rect(list, {0, 0, 100, 100}, {0, 255, 0, 255});
    list.popScissor();
    // Lies wholly outside the scissor, so it shows only if the pop took effect before this shape
    // was drawn.
    rect(list, {90, 90, 10, 10}, {0, 0, 255, 255});
    out.render(list);
    EXPECT_TRUE(near(out.pixel(30, 70), {0, 255, 0, 255}));
    EXPECT_TRUE(near(out.pixel(10, 70), {0, 0, 0, 255}));
    EXPECT_TRUE(near(out.pixel(30, 20), {0, 0, 0, 255}));
    EXPECT_TRUE(near(out.pixel(95, 5), {0, 0, 255, 255})) << "popping lifts the scissor";
}

TEST(SdlBackendTest, InvertedDiscStencilLeavesTheDiscExactlyClear) {
    OffscreenRenderer out(800, 480);
    const Point centre{400, 240};
    // Two hundred points 1.8 degrees apart close the circle. Between two of them the straight edge
    // falls short of radius 50 by about 0.006, far less than the margin allowed below.
    Polygon disc;
    for (int i = 1; i <= 200; ++i) {
        float a = static_cast<float>(i) * 1.8f * std::numbers::pi_v<float> / 180.0f;
        disc.push_back({centre.x + 50 * std::cos(a), centre.y + 50 * std::sin(a)});
    }
    DrawList list;
    // With the inverted flag set, the full-screen rectangle that follows is expected to land
    // outside the disc only.
    list.pushStencil({disc}, true);
    rect(list, {0, 0, 800, 480}, {0, 0, 0, 150});
    list.popStencil();
    out.render(list, {200, 200, 200, 255});
    // The dimmed value is 200 * (255 - 150) / 255, about 82.
    const Color4B clear{200, 200, 200, 255}, dim{82, 82, 82, 255};
    int wrong = 0;
    for (int y = 180; y < 300; ++y) {
        for (int x = 340; x < 460; ++x) {
            // Measures from the pixel's centre, with the row flipped into y-up space. Pixels
            // between 49 and 51 from the middle are not judged, since the edge may fall on either
            // side of them. Inside, the colour must match exactly; outside, it may differ by the
            // usual tolerance.
            float d = Point(x + 0.5f, 480 - (y + 0.5f)).distance(centre);
            Color4B p = out.pixel(x, y);
            if (d < 49.0f && !(p == clear)) ++wrong;
            if (d > 51.0f && !near(p, dim)) ++wrong;
        }
    }
    if (wrong) out.savePng("inverted_disc_actual.png");
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(near(out.pixel(5, 5), dim));
}

TEST(SdlBackendTest, ReleasedTexturesLeaveTheUploadCache) {
    OffscreenRenderer out(10, 10);
    RenderTexture texture(checker());
    DrawList list;
    // The design size is left alone here, so a quad of 800 by 480 covers the whole 10 by 10
    // output.
    texturedRect(list, texture.handle(), {0, 0, 800, 480}, {255, 255, 255, 255});
    out.render(list);
    EXPECT_EQ(out.backend().uploadedTextureCount(), 1u);
    texture.reset(checker());  // new pixels, new id
    list.clear();
    texturedRect(list, texture.handle(), {0, 0, 800, 480}, {255, 255, 255, 255});
    out.render(list);
    // A count of 2 would mean that the entry for the replaced pixels had stayed behind.
    EXPECT_EQ(out.backend().uploadedTextureCount(), 1u);
    texture.reset();
    list.clear();
    // The count is read after another frame, and an empty one is enough for the released texture's
    // entry to go.
    out.render(list);
    EXPECT_EQ(out.backend().uploadedTextureCount(), 0u);
}

}  // namespace
