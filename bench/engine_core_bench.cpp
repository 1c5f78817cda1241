// Frame cost of the engine core against a hand-written loop doing the same
// arithmetic on a flat array: 1,000, 10,000 or 100,000 sprites each running an
// endless sequence of move, scale and fade, plus one timed call-back each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

#include "common/AllocationCounter.h"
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
// The sequence's whole length in frames: every sprite's parts end on the same three frames of it.
constexpr int kCycleFrames = 120;

// The flat loops' clock of a sprite's three parts: adds the time left to the running part and
// gives its progress; `left` becomes what the part leaves over, and 0 while it runs on.
[[gnu::always_inline]] inline double partProgress(int phase, double& elapsed, double& left, bool& done) {
    const double length = phase == 0 ? kMove : phase == 1 ? kScale : kFade;
    elapsed += left;
    done = elapsed + 1e-6 >= length;
    left = done ? elapsed - length : 0.0;
    return done ? 1.0 : elapsed / length;
}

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
    // Not inlined, so that an instruction count can take the frames alone:
    //   valgrind --tool=callgrind --toggle-collect='*EngineWorld::frame*' (or *FlatWorld::frame*)
    [[gnu::noinline]] void frame() { Director::getInstance()->stepFrame(kDt); }
};

// The same work with no engine: one struct per sprite, one switch per phase. It does what the
// engine's callers rely on: a move keeps whatever else moved the sprite and moves both axes, a
// scale sets both axes, a fade rounds to a byte and updates the displayed opacity, and a change
// of place or scale marks the transform for the renderer. Its timers follow the engine's rule:
// each keeps the time it is due, and a frame before the earliest of them looks at none.
class FlatWorld {
public:
    explicit FlatWorld(int sprites) : sprites_(static_cast<size_t>(sprites)), timers_(sprites_.size()) {
        for (int i = 0; i < sprites; ++i) {
            Flat& s = sprites_[i];
            s.x = s.startX = s.lastX = static_cast<float>(i % 800);
            s.y = s.startY = s.lastY = static_cast<float>(i % 480);
        }
        for (FlatTimer& timer : timers_) timer.dueAt = kTimer;
        nextDue_ = kTimer;
    }
    // On a cache line, as the engine's action pass is: where the linker put this loop otherwise
    // moved its scale frames by 30 % from one build of the engine to the next.
    [[gnu::noinline, gnu::aligned(64)]] void frame() {
        for (Flat& s : sprites_) {
            double left = kDt;
            while (left > 0.0) {
                bool done;
                const double t = partProgress(s.phase, s.elapsed, left, done);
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
        }
        now_ += kDt;
        if (now_ + 1e-6 >= nextDue_) {
            double next = std::numeric_limits<double>::infinity();
            for (FlatTimer& timer : timers_) {
                if (now_ + 1e-6 >= timer.dueAt) {
                    timer.dueAt += kTimer;
                    ++timer.ticks;
                }
                next = std::min(next, timer.dueAt);
            }
            nextDue_ = next;
        }
        benchmark::DoNotOptimize(sprites_.data());
        benchmark::DoNotOptimize(timers_.data());
        benchmark::ClobberMemory();
    }

private:
    struct Flat {
        float x = 0, y = 0, startX = 0, startY = 0, lastX = 0, lastY = 0;
        float scaleX = 1, scaleY = 1, startScaleX = 1, startScaleY = 1;
        uint8_t opacity = 255, displayedOpacity = 255, startOpacity = 255;
        bool dirty = true;
        int phase = 0;
        double elapsed = 0;
    };
    struct FlatTimer {
        double dueAt = 0;
        long ticks = 0;
    };
    std::vector<Flat> sprites_;
    std::vector<FlatTimer> timers_;
    double now_ = 0, nextDue_ = 0;
    int parentOpacity_ = 255;  // the scene's, read like the engine reads it
};

// The flat loop's arithmetic on nodes of the engine's own: its records keep what it keeps of each
// sprite, the nodes hold the place, scale and opacity, and each timer calls its node's tick. It
// touches the lines that any engine keeping these nodes must (a node's first line a frame, its last
// on a tick), read ahead as the engine reads them: how close an engine on these nodes can come.
class FlatOnNodesWorld {
public:
    explicit FlatOnNodesWorld(int sprites) : controls_(static_cast<size_t>(sprites)), dueAt_(controls_.size(), kTimer) {
        for (int i = 0; i < sprites; ++i) {
            Unit* unit = Unit::create();
            unit->retain();
            unit->setPosition(static_cast<float>(i % 800), static_cast<float>(i % 480));
            nodes_.push_back(unit);
            Control& s = controls_[static_cast<size_t>(i)];
            s.startX = s.lastX = unit->getPositionX();
            s.startY = s.lastY = unit->getPositionY();
        }
        nextDue_ = kTimer;
    }
    FlatOnNodesWorld(const FlatOnNodesWorld&) = delete;
    FlatOnNodesWorld& operator=(const FlatOnNodesWorld&) = delete;
    ~FlatOnNodesWorld() {
        for (Unit* unit : nodes_) unit->release();
    }
    [[gnu::noinline, gnu::aligned(64)]] void frame() {
        constexpr size_t kAhead = 48;
        const size_t count = controls_.size();
        const bool fetch = count > 2048;
        for (size_t i = 0; i < count; ++i) {
            if (fetch && i + kAhead < count) __builtin_prefetch(nodes_[i + kAhead], 1);
            Unit* node = nodes_[i];
            Control& s = controls_[i];
            double left = kDt;
            while (left > 0.0) {
                bool done;
                const double t = partProgress(s.phase, s.elapsed, left, done);
                switch (s.phase) {
                    case 0: {
                        const Point at = node->getPosition();
                        s.startX += at.x - s.lastX;
                        s.startY += at.y - s.lastY;
                        s.lastX = static_cast<float>(s.startX + kMoveBy * t);
                        s.lastY = static_cast<float>(s.startY + 0.0f * t);
                        node->setPosition(Point(s.lastX, s.lastY));
                        break;
                    }
                    case 1:
                        node->setScaleX(static_cast<float>(s.startScaleX + (kScaleTo - s.startScaleX) * t));
                        node->setScaleY(static_cast<float>(s.startScaleY + (kScaleTo - s.startScaleY) * t));
                        break;
                    default: {
                        const double value = s.startOpacity + (kFadeTo - s.startOpacity) * t;
                        node->setOpacity(static_cast<uint8_t>(std::clamp(value, 0.0, 255.0) + 0.5));
                        break;
                    }
                }
                if (!done) break;
                s.phase = (s.phase + 1) % 3;
                s.elapsed = 0.0;
                s.startX = s.lastX = node->getPositionX();
                s.startY = s.lastY = node->getPositionY();
                s.startScaleX = node->getScaleX();
                s.startScaleY = node->getScaleY();
                s.startOpacity = node->getOpacity();
            }
        }
        now_ += kDt;
        if (now_ + 1e-6 >= nextDue_) {
            double next = std::numeric_limits<double>::infinity();
            for (size_t i = 0; i < count; ++i) {
                if (count >= 32768 && i + 64 < count) __builtin_prefetch(&nodes_[i + 64]->ticks, 1);
                if (now_ + 1e-6 >= dueAt_[i]) {
                    dueAt_[i] += kTimer;
                    nodes_[i]->tick(static_cast<float>(kTimer));
                }
                next = std::min(next, dueAt_[i]);
            }
            nextDue_ = next;
        }
        benchmark::DoNotOptimize(controls_.data());
        benchmark::ClobberMemory();
    }

private:
    struct Control {
        float startX = 0, startY = 0, lastX = 0, lastY = 0, startScaleX = 1, startScaleY = 1;
        uint8_t startOpacity = 255;
        int phase = 0;
        double elapsed = 0;
    };
    std::vector<Unit*> nodes_;
    std::vector<Control> controls_;
    std::vector<double> dueAt_;
    double now_ = 0, nextDue_ = 0;
};

void BM_EngineFrame(benchmark::State& state) {
    EngineWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) world.frame();
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_FlatFrame(benchmark::State& state) {
    FlatWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) world.frame();
}
BENCHMARK(BM_FlatFrame)->Arg(1000)->Arg(10000)->Arg(100000);

// Both in the same run, interleaved frame by frame, so the ratio does not depend on the machine's
// mood. A round is one whole action cycle (kCycleFrames: the frames where a part ends count as
// often as they happen), and every frame of every round is timed:
// - ratio: the engine's time over the flat loop's, summed over all rounds (the figure to quote);
//   ratio_best_round: the best round of each; ratio_typical_cycle: each place of the cycle at its
//   median over the rounds, summed (what ratio is on a quiet machine; other processes add to ratio).
// - *_median_us, *_worst_us: the frames' median and worst.
// - spike: the slowest place in the cycle (the median over rounds of the frames at that place,
//   so a frame another process happened to slow does not count) over the median frame.
// - allocations: heap allocations a frame, which a steady world holds at 0.
template <typename World>
void compareWithFlat(benchmark::State& state) {
    const int sprites = static_cast<int>(state.range(0));
    World engineWorld(sprites);
    FlatWorld flatWorld(sprites);
    for (int i = 0; i < kCycleFrames; ++i) {
        engineWorld.frame();
        flatWorld.frame();
    }
    using Clock = std::chrono::steady_clock;
    std::vector<double> engineNs, flatNs;
    uint64_t allocations = 0;
    const auto ns = [](Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); };
    for (auto _ : state) {
        for (int i = 0; i < kCycleFrames; ++i) {
            const uint64_t allocatedBefore = AllocationCounter::count();
            const auto a = Clock::now();
            engineWorld.frame();
            const auto b = Clock::now();
            allocations += AllocationCounter::count() - allocatedBefore;
            flatWorld.frame();
            const auto c = Clock::now();
            engineNs.push_back(ns(b - a));
            flatNs.push_back(ns(c - b));
        }
    }
    const size_t rounds = engineNs.size() / kCycleFrames;
    if (rounds == 0) return;
    const auto sum = [](const double* from, size_t n) { return std::accumulate(from, from + n, 0.0); };
    const auto median = [](std::vector<double> values) {
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    };
    double engineBest = std::numeric_limits<double>::infinity(), flatBest = engineBest;
    for (size_t r = 0; r < rounds; ++r) {
        engineBest = std::min(engineBest, sum(&engineNs[r * kCycleFrames], kCycleFrames));
        flatBest = std::min(flatBest, sum(&flatNs[r * kCycleFrames], kCycleFrames));
    }
    // Each place in the cycle taken as its median over the rounds: a frame another process slowed
    // down does not count, while every place of the cycle does.
    const auto places = [&](const std::vector<double>& frames) {
        std::vector<double> typical;
        for (int place = 0; place < kCycleFrames; ++place) {
            std::vector<double> atPlace;
            for (size_t r = 0; r < rounds; ++r) atPlace.push_back(frames[r * kCycleFrames + place]);
            typical.push_back(median(std::move(atPlace)));
        }
        return typical;
    };
    const std::vector<double> engineTypical = places(engineNs), flatTypical = places(flatNs);
    const auto spike = [&](const std::vector<double>& typical, const std::vector<double>& frames) {
        return *std::max_element(typical.begin(), typical.end()) / median(frames);
    };
    if (std::getenv("KORDO_CYCLE_TRACE")) {
        // Each place in the cycle: the engine's and the flat loop's median frame there, in us.
        for (int place = 0; place < kCycleFrames; ++place)
            std::printf("%d sprites, frame %3d: engine %9.2f flat %9.2f\n", sprites, place,
                        engineTypical[place] / 1000.0, flatTypical[place] / 1000.0);
    }
    const double engineSum = sum(engineNs.data(), engineNs.size());
    const double flatSum = sum(flatNs.data(), flatNs.size());
    const double frames = static_cast<double>(engineNs.size());
    state.counters["ratio"] = engineSum / flatSum;
    state.counters["ratio_best_round"] = engineBest / flatBest;
    state.counters["engine_us"] = engineSum / frames / 1000.0;
    state.counters["flat_us"] = flatSum / frames / 1000.0;
    state.counters["engine_median_us"] = median(engineNs) / 1000.0;
    state.counters["engine_worst_us"] = *std::max_element(engineNs.begin(), engineNs.end()) / 1000.0;
    state.counters["flat_median_us"] = median(flatNs) / 1000.0;
    state.counters["flat_worst_us"] = *std::max_element(flatNs.begin(), flatNs.end()) / 1000.0;
    state.counters["ratio_typical_cycle"] = sum(engineTypical.data(), engineTypical.size()) /
                                            sum(flatTypical.data(), flatTypical.size());
    state.counters["spike"] = spike(engineTypical, engineNs);
    state.counters["flat_spike"] = spike(flatTypical, flatNs);
    state.counters["rounds"] = static_cast<double>(rounds);
    state.counters["allocations"] = static_cast<double>(allocations) / frames;
}

void BM_EngineToFlatRatio(benchmark::State& state) { compareWithFlat<EngineWorld>(state); }
BENCHMARK(BM_EngineToFlatRatio)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond);

// The same measure for the flat loop on the engine's nodes (its "engine" counters): the share of
// the engine's ratio that the nodes' own memory takes, whatever steps them.
void BM_FlatOnNodesToFlatRatio(benchmark::State& state) {
    Director::getInstance()->resetForTests();
    compareWithFlat<FlatOnNodesWorld>(state);
    Director::getInstance()->resetForTests();
}
BENCHMARK(BM_FlatOnNodesToFlatRatio)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond);

}  // namespace
