// Frame cost of 1,000 textured, rotated, tinted sprites drawn through the
// engine against the same quads handed straight to SDL_RenderGeometry, both in
// each iteration so that the ratio compares like with like.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "OpenGLWindow.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlBackend.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kSprites = 1000;
constexpr float kDesignW = 800, kDesignH = 480;

// Both drawing paths read the same states, which is what makes their times comparable.
struct SpriteState {
    Point position;
    float rotation;
    float scale;
    Color4B tint;
};

// The fixed seed gives the same sprites in each run; braced initialisers are evaluated left to
// right, so the random draws keep their order. Scale runs from 0.5 to 1.5 and the tint channels
// from 128 to 255, with full alpha.
std::vector<SpriteState> makeSprites() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0, 1);
    std::vector<SpriteState> sprites(kSprites);
    for (auto& s : sprites) {
        s = {{u(rng) * kDesignW, u(rng) * kDesignH},
             u(rng) * 360,
             0.5f + u(rng),
             {static_cast<uint8_t>(128 + u(rng) * 127), static_cast<uint8_t>(128 + u(rng) * 127),
              static_cast<uint8_t>(128 + u(rng) * 127), 255}};
    }
    return sprites;
}

// Paints a disc with a half-transparent rim, so that blending has work to do. From the centre at
// 15.5, pixel (15, 15) lies 0.7 away and is opaque, (0, 15) lies 15.5 away and gets alpha 128, and
// the corner (0, 0) at 21.9 is clear.
SDL_Surface* makeTexture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            float d = std::hypot(x - 15.5f, y - 15.5f);
            uint8_t a = d < 14 ? 255 : d < 16 ? 128 : 0;
            // The pitch is in bytes and may exceed the row's pixels; dividing by 4 turns it into
            // 32-bit pixels.
            px[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, 255, static_cast<uint8_t>(x * 8), 80, a);
        }
    }
    return s;
}

// Corners of a 32x32 sprite, anchored at its centre, rotated clockwise.
void corners(const SpriteState& s, Point out[4]) {
    // The y axis points up here, so a clockwise turn needs a negative angle. At 90 degrees and
    // scale 1, c is 0 and n is -1, and the corner (16, 16) goes to (16, -16): top right becomes
    // bottom right.
    float r = -s.rotation * std::numbers::pi_v<float> / 180;
    float c = std::cos(r) * s.scale, n = std::sin(r) * s.scale;
    const Point local[4] = {{-16, -16}, {16, -16}, {16, 16}, {-16, 16}};
    for (int i = 0; i < 4; ++i) {
        out[i] = {s.position.x + c * local[i].x - n * local[i].y,
                  s.position.y + n * local[i].x + c * local[i].y};
    }
}

// A scene of sprite nodes, walked by the draw pass every frame.
RefPtr<Node> makeScene(const std::vector<SpriteState>& sprites, Texture2D* texture) {
    RefPtr<Node> root = Node::create();
    for (const auto& s : sprites) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(s.position);
        sprite->setRotation(s.rotation);
        sprite->setScale(s.scale);
        sprite->setColor({s.tint.r, s.tint.g, s.tint.b});
        root->addChild(sprite);
    }
    // Drained only once the RefPtr holds the root and the sprites hang under it, so the pool's
    // claims are settled before timing starts.
    AutoreleasePool::instance().drain();
    return root;
}

// The list comes from the caller and is reused from frame to frame. Presenting is part of the
// cost, as it is in directFrame.
void engineFrame(Node* root, DrawList& list, SdlBackend& backend) {
    collectDrawList(root, list);
    backend.render(list);
    SDL_RenderPresent(backend.renderer());
}

// The baseline rebuilds its geometry each frame and submits all sprites in one call. Clearing the
// vectors keeps their capacity, so later frames need not allocate.
void directFrame(const std::vector<SpriteState>& sprites, SDL_Renderer* renderer, SDL_Texture* texture,
                 std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    // Same corner order as corners(): bottom left first, then counter-clockwise. Texture rows run
    // downwards, so the bottom corners take v = 1.
    static constexpr SDL_FPoint kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // Design units to output pixels; both factors are 1 when the output is 800 x 480.
    float sx = static_cast<float>(w) / kDesignW, sy = static_cast<float>(h) / kDesignH;
    vertices.clear();
    indices.clear();
    for (const auto& s : sprites) {
        Point p[4];
        corners(s, p);
        int base = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i) {
            // SDL counts y from the top, so a design height of 100 lands on row 380 before
            // scaling.
            vertices.push_back(
                {{p[i].x * sx, (kDesignH - p[i].y) * sy}, {s.tint.r, s.tint.g, s.tint.b, 255}, kUv[i]});
        }
        // Two triangles share corners 0 and 2. The second sprite has base 4 and adds 4, 5, 6 and
        // 4, 6, 7.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    SDL_RenderPresent(renderer);
}

void compare(benchmark::State& state, SDL_Renderer* renderer) {
    auto sprites = makeSprites();
    RefPtr<Texture2D> texture = Texture2D::createWithSurface(makeTexture());
    RefPtr<Node> scene = makeScene(sprites, texture);
    SdlBackend backend(renderer);
    DrawList list;
    // Built from the engine texture's own surface, so both paths sample the same pixels.
    SDL_Texture* direct = SDL_CreateTextureFromSurface(renderer, texture->getSurface());
    SDL_SetTextureBlendMode(direct, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    if (std::string(info.name) != "software") SDL_SetTextureScaleMode(direct, SDL_ScaleModeLinear);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    double engineSeconds = 0, directSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engineFrame(scene, list, backend);
        auto t1 = Clock::now();
        directFrame(sprites, renderer, direct, vertices, indices);
        auto t2 = Clock::now();
        double e = std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += e;
        directSeconds += std::chrono::duration<double>(t2 - t1).count();
        // Only the engine's share becomes the iteration time; the direct path shows up in the
        // counters alone.
        state.SetIterationTime(e);
    }
    // Must happen while the renderer is alive, which both callers ensure by keeping it until
    // compare returns.
    SDL_DestroyTexture(direct);
    double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineSeconds / n * 1e3;
    state.counters["direct_ms"] = directSeconds / n * 1e3;
    // A ratio of totals, so long frames weigh more than in a mean of ratios; 2 means the engine
    // took twice as long.
    state.counters["ratio"] = engineSeconds / directSeconds;
    state.SetLabel(info.name);
}

void BM_Sprites1000_Software(benchmark::State& state) {
    OffscreenRenderer out(800, 480);
    if (!out.valid()) return state.SkipWithError("no software renderer");
    compare(state, out.renderer());
}
BENCHMARK(BM_Sprites1000_Software)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Sprites1000_OpenGL(benchmark::State& state) {
    withOpenGLRenderer(state, [&](SDL_Renderer* renderer) { compare(state, renderer); });
}
BENCHMARK(BM_Sprites1000_OpenGL)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A dialogue line typed one character per step with a blinking cursor, as
// the tutorial does every 0.03 s: the cost of one setString.
void BM_LabelTyping(benchmark::State& state) {
    const std::string line =
        "\xE6\x95\x8C\xE4\xBA\xBA\xE6\x9D\xA5\xE4\xBA\x86\xEF\xBC\x8C\xE5\x87\x86\xE5\xA4\x87"
        "\xE6\x88\x98\xE6\x96\x97\xEF\xBC\x81\xE5\xAE\x88\xE4\xBD\x8F\xE9\x98\xB5\xE5\x9C\xB0";
    RefPtr<Label> label = Label::create("", "", Label::kDefaultFontSize, Size(270, 0), TextAlignment::Left);
    size_t typed = 0;
    bool cursor = false;
    for (auto _ : state) {
        // Characters in this line take three UTF-8 bytes each, so steps of 3 never cut one in
        // half. The 42 bytes give lengths 3, 6 and so on to 42, then 0. That cycle of 15 steps is
        // odd, so over two rounds each length is set both with and without the cursor.
        typed = typed + 3 > line.size() ? 0 : typed + 3;
        cursor = !cursor;
        label->setString(line.substr(0, typed) + (cursor ? "\xE2\x96\x8D" : ""));
    }
    // Runs after the loop, so emptying the pool is not timed.
    AutoreleasePool::instance().drain();
}
BENCHMARK(BM_LabelTyping)->Unit(benchmark::kMicrosecond);

}  // namespace
