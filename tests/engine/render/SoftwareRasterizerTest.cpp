// The software path draws textured triangles itself; every pixel must come
// out as SDL's own per-triangle drawing gives it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "Golden.h"
#include "engine/render/DrawList.h"
#include "engine/render/OffscreenRenderer.h"

using namespace engine;

namespace {

// Soft edges and every alpha from 0 to 255, so that blending rounds everywhere.
SDL_Surface* fadingPicture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Alpha climbs from 0 in the first column to 255 in the last; at width 24, column 1
            // gets 255 / 23 = 11. The max keeps a picture one column wide from dividing by zero.
            auto a = static_cast<uint8_t>((x * 255) / std::max(1, w - 1));
            // The casts wrap modulo 256, so a channel can jump in the larger pictures: at y = 31
            // red is 40 + 217 = 257, stored as 1.
            px[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, static_cast<uint8_t>(40 + 7 * y), static_cast<uint8_t>(200 - 5 * x),
                            static_cast<uint8_t>(90 + 11 * (x ^ y)), a);
        }
    }
    return s;
}

// Takes over the surface passed in and frees it once the copy exists, which lets calls be nested.
// The caller must not touch the argument afterwards and holds only the result.
SDL_Surface* converted(SDL_Surface* s, Uint32 format) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, format, 0);
    SDL_FreeSurface(s);
    return c;
}

// Textures of different sizes and pixel formats, picked by index in busyFrame. Adding or
// reordering entries therefore changes what a given seed draws.
struct Pictures {
    std::vector<RenderTexture> all;
    Pictures() {
        all.emplace_back(golden::quadrantPicture(16));
        all.emplace_back(fadingPicture(24, 24));
        all.emplace_back(fadingPicture(8, 18));
        all.emplace_back(converted(golden::quadrantPicture(40), SDL_PIXELFORMAT_RGB24));  // no alpha
        all.emplace_back(converted(fadingPicture(13, 7), SDL_PIXELFORMAT_ABGR8888));      // other order
        all.emplace_back(converted(fadingPicture(200, 120), SDL_PIXELFORMAT_ABGR8888));  // kept premultiplied
    }
};

// A busy frame: sprites turned at any angle or square to the axes (SDL
// copies some of those as rectangles), mirrored, tinted, faded, added,
// cut by scissors, half off the picture, with sub-rectangles of their
// textures, a few with a colour per corner, and flat polygons between.
void busyFrame(DrawList& list, const Pictures& pictures, unsigned seed, Size design, int limit = 400) {
    // The generator's numbers are fixed by the seed, but the distributions may turn them into
    // different values in another standard library. The comparison does not suffer, because both
    // renderers get the same finished list.
    std::mt19937 rng(seed);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    // The upper bound of an integer distribution is inclusive, hence n - 1. A test such as pick(3)
    // == 0 holds about one time in three.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // About a third of the colours are opaque white, which leaves a texture unchanged. Of the
    // rest, roughly a quarter are opaque and the others take any alpha, including 0.
    auto colour = [&]() {
        if (pick(3) == 0) return Color4B{255, 255, 255, 255};
        return Color4B{static_cast<uint8_t>(pick(256)), static_cast<uint8_t>(pick(256)),
                       static_cast<uint8_t>(pick(256)), static_cast<uint8_t>(pick(4) == 0 ? 255 : pick(256))};
    };
    // Counts the pushes not yet popped. It keeps a pop from meeting an empty stack and tells the
    // last loop how many are still open.
    int scissors = 0;
    for (int i = 0; i < limit; ++i) {
        if (pick(25) == 0) {
            // The corner may lie up to 50 units outside the design area and the sides may be close
            // to 0, so some scissors cut away nearly everything. They can also nest, since a push
            // does not wait for a pop.
            list.pushScissor(
                {uniform(-50, design.width), uniform(-50, design.height), uniform(0, 400), uniform(0, 300)});
            ++scissors;
        } else if (scissors > 0 && pick(20) == 0) {
            list.popScissor();
            --scissors;
        }
        if (pick(12) == 0) {
            const Point centre{uniform(0, design.width), uniform(0, design.height)};
            std::vector<Point> shape;
            // Six points 60 degrees apart on an ellipse with half-axes 30 and 20, given in order
            // around the centre so that the shape is convex.
            for (int k = 0; k < 6; ++k) {
                const float a = static_cast<float>(k) * std::numbers::pi_v<float> / 3;
                shape.push_back({centre.x + 30 * std::cos(a), centre.y + 20 * std::sin(a)});
            }
            list.addConvexPolygon(shape, colour(), pick(2) ? BlendMode::Normal : BlendMode::Additive);
            // The polygon uses up this turn of the loop, so no sprite is drawn in it.
            continue;
        }
        const RenderTexture& picture = pictures.all[pick(static_cast<int>(pictures.all.size()))];
        float w = uniform(2, 160), h = uniform(2, 160);
        Point origin{uniform(-80, design.width), uniform(-80, design.height)};
        // Kind 0 sits on whole pixels with a quarter turn, kind 1 has a quarter turn at a
        // fractional position, and kinds 2 and 3 take any angle.
        const int kind = pick(4);
        if (kind == 0) {  // whole pixels, square to the axes
            w = std::round(w);
            h = std::round(h);
            origin = {std::round(origin.x), std::round(origin.y)};
        }
        // In float, the cosine of a quarter turn is about -4e-8 and not exactly 0, so even a
        // sprite square to the axes can have corners a hair off the line.
        const float angle = kind <= 1 ? static_cast<float>(pick(4)) * std::numbers::pi_v<float> / 2
                                      : uniform(0, 2 * std::numbers::pi_v<float>);
        const float mirror = pick(4) == 0 ? -1.0f : 1.0f;
        const float c = std::cos(angle), s = std::sin(angle);
        // Mirrors in the sprite's own x, then turns around the origin, then shifts. With a quarter
        // turn and no mirror, (10, 0) lands 10 above the origin. The mirror must come before the
        // turn, and it reverses the winding of the quad.
        auto place = [&](float x, float y) {
            x *= mirror;
            return Point{origin.x + x * c - y * s, origin.y + x * s + y * c};
        };
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        if (pick(3) == 0) {
            // The lower ends stay below 0.5 and the upper ones start there, so the sub-rectangle
            // is never reversed; mirroring comes from the positions alone.
            u0 = uniform(0, 0.5f);
            u1 = uniform(0.5f, 1);
            v0 = uniform(0, 0.5f);
            v1 = uniform(0.5f, 1);
        }
        Color4B tint = colour();
        Color4B corners[4] = {tint, tint, tint, tint};
        // About one sprite in eight gets separate corner colours, which makes the tint vary across
        // its triangles.
        if (pick(8) == 0) {
            for (Color4B& corner : corners) corner = colour();
        }
        // Bottom corners take v1 and top corners v0, because v runs down the image while y runs
        // up.
        const Vertex quad[4] = {{place(0, 0), {u0, v1}, corners[0]},
                                {place(w, 0), {u1, v1}, corners[1]},
                                {place(w, h), {u1, v0}, corners[2]},
                                {place(0, h), {u0, v0}, corners[3]}};
        list.addQuad(picture.handle(), pick(4) == 0 ? BlendMode::Additive : BlendMode::Normal, quad);
    }
    while (scissors-- > 0) list.popScissor();
}

::testing::AssertionResult samePixels(const OffscreenRenderer& fast, const OffscreenRenderer& reference) {
    const SDL_Surface* a = fast.surface();
    int differing = 0;
    std::string first;
    // The loops run over the size of the fast picture, so both renderers must have been made with
    // the same output size.
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            const Color4B p = fast.pixel(x, y), q = reference.pixel(x, y);
            if (p == q) continue;
            // The increment happens whether or not the text is extended: the count covers each
            // differing pixel, while only the first three are spelled out.
            if (differing++ < 3) {
                first += " (" + std::to_string(x) + "," + std::to_string(y) + "): " + std::to_string(p.r) +
                         "," + std::to_string(p.g) + "," + std::to_string(p.b) + " vs " +
                         std::to_string(q.r) + "," + std::to_string(q.g) + "," + std::to_string(q.b);
            }
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    // Written only on a mismatch. The names are fixed, so a later failing seed or output size in
    // the same directory replaces the pictures of an earlier one.
    fast.savePng("rasterizer_fast.png");
    reference.savePng("rasterizer_reference.png");
    return ::testing::AssertionFailure() << differing << " pixels differ from SDL's own drawing:" << first;
}

// Output size in pixels. Against the design area of 800 by 480, the sizes used below draw at
// scales of 1, 0.5 and 1.5.
struct OutputCase {
    int width, height;
};

class SoftwareRasterizerTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(SoftwareRasterizerTest, BusyFramesMatchSdlsOwnTrianglesPixelForPixel) {
    const OutputCase size = GetParam();
    OffscreenRenderer fast(size.width, size.height), reference(size.width, size.height);
    ASSERT_TRUE(fast.valid() && reference.valid());
    // Puts the reference on SDL's own triangle drawing. Without this line both outputs would take
    // the same path and the test would compare it with itself.
    reference.backend().setSoftwareRasterizer(false);
    Pictures pictures;
    // The renderers and pictures live across the seeds while the list is new each time, so later
    // frames also run with whatever the backend kept from earlier ones.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        DrawList list;
        busyFrame(list, pictures, seed, {800, 480});
        const Color4B background{30, 60, 90, 255};
        fast.render(list, background);
        reference.render(list, background);
        EXPECT_TRUE(samePixels(fast, reference)) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, SoftwareRasterizerTest,
                         ::testing::Values(OutputCase{800, 480}, OutputCase{400, 240},
                                           OutputCase{1200, 720}));

TEST(SoftwareRasterizer, PicturesThatChangeKeepNoStaleTexels) {
    OffscreenRenderer out(64, 64);
    out.backend().setDesignSize({64, 64});
    // Builds a new list per call and returns the centre pixel, so the only things carried from one
    // call to the next are the renderer and its cache.
    auto draw = [&](const RenderTexture& picture) {
        DrawList list;
        const Color4B white{255, 255, 255, 255};
        // Two sides lean by 3 units, so the quad is not square to the axes and cannot be drawn as
        // a plain rectangle copy.
        const Vertex quad[4] = {{{0, 0}, {0, 1}, white},
                                {{64, 3}, {1, 1}, white},
                                {{61, 64}, {1, 0}, white},
                                {{0, 61}, {0, 0}, white}};
        list.addQuad(picture.handle(), BlendMode::Normal, quad);
        out.render(list);
        return out.pixel(32, 32);
    };
    RenderTexture picture(converted(golden::quadrantPicture(16), SDL_PIXELFORMAT_RGB24));
    const Color4B before = draw(picture);
    // Both the pixels and their format change, from three bytes per pixel to four, so texels kept
    // from the first picture would give the old colour again.
    picture.reset(converted(fadingPicture(16, 16), SDL_PIXELFORMAT_ABGR8888));  // new id, same address maybe
    const Color4B after = draw(picture);
    EXPECT_FALSE(before == after);
    // The replaced picture must have left the cache by now, or the count would be 2.
    EXPECT_EQ(out.backend().uploadedTextureCount(), 1u);
}

}  // namespace
