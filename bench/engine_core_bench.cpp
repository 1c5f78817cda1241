// Frame cost of the engine core against a hand-written loop doing the same
// arithmetic on a flat array: 1,000 or 10,000 sprites each running an endless
// sequence of move, scale and fade, plus one timed call-back each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

namespace {

using namespace engine;

constexpr double kDt = 1.0 / 60.0;
constexpr double kMove = 1.0, kScale = 0.5, kFade = 0.5;
constexpr float kMoveBy = 10.0f, kScaleTo = 1.5f;
constexpr int kFadeTo = 100;
constexpr double kTimer = 0.05;

class Unit : public Sprite {
public:
    static Unit* create() {
        auto* unit = new Unit();
        unit->init();
        unit->autorelease();
        return unit;
    }
    void tick(float) { ++ticks; }
    long ticks = 0;
};

// The engine: real nodes, actions and timers, stepped by the director.
class EngineWorld {
public:
    explicit EngineWorld(int sprites) {
        Director* director = Director::getInstance();
        director->resetForTests();
        Scene* scene = Scene::create();
        director->runWithScene(scene);
        for (int i = 0; i < sprites; ++i) {
            Unit* unit = Unit::create();
            unit->setPosition(static_cast<float>(i % 800), static_cast<float>(i % 480));
            scene->addChild(unit);
            unit->runAction(RepeatForever::create(
                Sequence::create({MoveBy::create(kMove, Point(kMoveBy, 0)), ScaleTo::create(kScale, kScaleTo),
                                  FadeTo::create(kFade, kFadeTo)})));
            unit->schedule(&Unit::tick, static_cast<float>(kTimer));
        }
        director->stepFrame();
    }
    ~EngineWorld() { Director::getInstance()->resetForTests(); }
    void frame() { Director::getInstance()->stepFrame(kDt); }
};

// The same work with no engine: one struct per sprite, one switch per phase. It does what the
// engine's callers rely on: a move keeps whatever else moved the sprite and moves both axes, a
// scale sets both axes, a fade rounds to a byte and updates the displayed opacity, and a change
// of place or scale marks the transform for the renderer.
class FlatWorld {
public:
    explicit FlatWorld(int sprites) : sprites_(static_cast<size_t>(sprites)) {
        for (int i = 0; i < sprites; ++i) {
            Flat& s = sprites_[i];
            s.x = s.startX = s.lastX = static_cast<float>(i % 800);
            s.y = s.startY = s.lastY = static_cast<float>(i % 480);
        }
    }
    void frame() {
        for (Flat& s : sprites_) {
            double left = kDt;
            while (left > 0.0) {
                const double length = s.phase == 0 ? kMove : s.phase == 1 ? kScale : kFade;
                s.elapsed += left;
                const bool done = s.elapsed + 1e-6 >= length;
                left = done ? s.elapsed - length : 0.0;
                const double t = done ? 1.0 : s.elapsed / length;
                switch (s.phase) {
                    case 0:
                        s.startX += s.x - s.lastX;
                        s.startY += s.y - s.lastY;
                        s.x = s.lastX = static_cast<float>(s.startX + kMoveBy * t);
                        s.y = s.lastY = static_cast<float>(s.startY + 0.0f * t);
                        s.dirty = true;
                        break;
                    case 1:
                        s.scaleX = static_cast<float>(s.startScaleX + (kScaleTo - s.startScaleX) * t);
                        s.scaleY = static_cast<float>(s.startScaleY + (kScaleTo - s.startScaleY) * t);
                        s.dirty = true;
                        break;
                    default: {
                        const double value = s.startOpacity + (kFadeTo - s.startOpacity) * t;
                        s.opacity = static_cast<uint8_t>(std::clamp(value, 0.0, 255.0) + 0.5);
                        s.displayedOpacity = static_cast<uint8_t>(s.opacity * parentOpacity_ / 255);
                        break;
                    }
                }
                if (!done) break;
                s.phase = (s.phase + 1) % 3;
                s.elapsed = 0.0;
                s.startX = s.lastX = s.x;
                s.startY = s.lastY = s.y;
                s.startScaleX = s.scaleX;
                s.startScaleY = s.scaleY;
                s.startOpacity = s.opacity;
            }
            s.timer += kDt;
            if (s.timer + 1e-6 >= kTimer) {
                s.timer -= kTimer;
                ++s.ticks;
            }
        }
        benchmark::DoNotOptimize(sprites_.data());
        benchmark::ClobberMemory();
    }

private:
    struct Flat {
        float x = 0, y = 0, startX = 0, startY = 0, lastX = 0, lastY = 0;
        float scaleX = 1, scaleY = 1, startScaleX = 1, startScaleY = 1;
        uint8_t opacity = 255, displayedOpacity = 255, startOpacity = 255;
        bool dirty = true;
        int phase = 0;
        double elapsed = 0, timer = 0;
        long ticks = 0;
    };
    std::vector<Flat> sprites_;
    int parentOpacity_ = 255;  // the scene's, read like the engine reads it
};

void BM_EngineFrame(benchmark::State& state) {
    EngineWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) world.frame();
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000);

void BM_FlatFrame(benchmark::State& state) {
    FlatWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) world.frame();
}
BENCHMARK(BM_FlatFrame)->Arg(1000)->Arg(10000);

// Both in the same run, interleaved, so the ratio does not depend on the machine's mood.
// The best round of each stands for its undisturbed cost; other processes only add time.
void BM_EngineToFlatRatio(benchmark::State& state) {
    const int sprites = static_cast<int>(state.range(0));
    EngineWorld engineWorld(sprites);
    FlatWorld flatWorld(sprites);
    constexpr int kWarmUpFrames = 120;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        engineWorld.frame();
        flatWorld.frame();
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, flatTime{};
    Clock::duration engineBest = Clock::duration::max(), flatBest = Clock::duration::max();
    constexpr int kFramesPerRound = 20;
    for (auto _ : state) {
        const auto a = Clock::now();
        for (int i = 0; i < kFramesPerRound; ++i) engineWorld.frame();
        const auto b = Clock::now();
        for (int i = 0; i < kFramesPerRound; ++i) flatWorld.frame();
        const auto c = Clock::now();
        engineTime += b - a;
        flatTime += c - b;
        engineBest = std::min(engineBest, b - a);
        flatBest = std::min(flatBest, c - b);
    }
    const auto perFrameUs = [](Clock::duration d, double frames) {
        return std::chrono::duration<double, std::micro>(d).count() / frames;
    };
    const double frames = static_cast<double>(state.iterations()) * kFramesPerRound;
    state.counters["engine_us_per_frame"] = perFrameUs(engineBest, kFramesPerRound);
    state.counters["flat_us_per_frame"] = perFrameUs(flatBest, kFramesPerRound);
    state.counters["ratio"] = perFrameUs(engineBest, 1) / perFrameUs(flatBest, 1);
    state.counters["ratio_mean"] = perFrameUs(engineTime, frames) / perFrameUs(flatTime, frames);
}
BENCHMARK(BM_EngineToFlatRatio)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
