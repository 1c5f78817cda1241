// The draw cost of a busy battle frame at 800 x 480 (goal: 16 ms or less at the
// 99th percentile on the software renderer). Map 9 is replayed from the same seed
// with the autoplay bot; from its 20th second on, 900 frames are drawn, each timed
// from the walk of the scene to the finished picture.
//
//   build/kordo_bench --benchmark_filter=BattleStep          (the update alone)
//   build/kordo_bench --benchmark_filter=BattleFrame_Software
//   xvfb-run -a build/kordo_bench --benchmark_filter=BattleFrame_OpenGL
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "OpenGLWindow.h"
#include "app/Autoplay.h"
#include "app/QaConsole.h"
#include "app/Startup.h"
#include "engine/base/Array.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/DrawList.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlBackend.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "state/globals.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// 20 simulated seconds at 60 steps each, so 1,200 frames pass untimed before the first
// measurement.
constexpr int kLeadInFrames = 20 * 60;
// Another 15 simulated seconds. With 900 samples the 99th percentile is the sorted sample at index
// 891, so only eight frames rank above it.
constexpr int kTimedFrames = 900;

// KORDO_RES wins when set. The error_code overload keeps a failed symlink read from throwing; the
// path is then empty and the result is the relative "res".
std::string resources() {
    if (const char* env = std::getenv("KORDO_RES")) return env;
    std::error_code error;
    return (fs::read_symlink("/proc/self/exe", error).parent_path() / "res").string();
}

// Map 9 for a veteran (the gold machine gun fully upgraded), so the field fills and stays full.
class BusyBattle {
public:
    // The process id in the directory name keeps runs in parallel apart. Globals, startup and
    // director are reset first, so that a battle begins from the same state whatever ran before it
    // in this process.
    BusyBattle() : dir_(fs::temp_directory_path() / ("kordo-bench-frame-" + std::to_string(getpid()))) {
        fs::create_directories(dir_);
        engine::UserDefault::setDataDirectory(dir_.string());
        resetGlobals();
        resetStartupForTests();
        engine::Director::getInstance()->resetForTests();
        engine::AudioEngine::setInstance(nullptr);
        engine::FileUtils::getInstance()->setResourceRoot(resources());
        // The veteran's profile goes into the store ahead of the launch script, so it is there
        // when the game starts.
        engine::UserDefault::getInstance()->setIntegerForKey("playerSize", 1);
        engine::UserDefault::getInstance()->setIntegerForKey("Gun4Level", 8);
        std::ostringstream out;
        QaConsole console(out, out);
        std::istringstream script("launch\nframes 1\nseed 9\nstart-level 9\n");
        console.run(script);
        // The loading screen gets at most 600 steps; the loop ends as soon as the game layer
        // exists.
        for (int i = 0; i < 600 && !myGameLayer; ++i) engine::Director::getInstance()->stepFrame();
        Autoplay::shared().setEnabled(true);
        // The bot plays the lead-in, which stops early if the layer goes away.
        for (int i = 0; i < kLeadInFrames && myGameLayer; ++i)
            engine::Director::getInstance()->stepFrame(1.0 / 60);
    }
    ~BusyBattle() {
        Autoplay::shared().setEnabled(false);
        engine::Director::getInstance()->resetForTests();
        resetStartupForTests();
        // The store instance is destroyed before its directory is deleted below.
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setDataDirectory("");
        resetGlobals();
        fs::remove_all(dir_);
    }
    // Asked after the lead-in, so false covers both a battle that never opened and one whose layer
    // was gone before timing.
    bool open() const { return myGameLayer != nullptr; }

private:
    fs::path dir_;
};

void replay(benchmark::State& state, SDL_Renderer* renderer) {
    engine::SdlBackend backend(renderer);
    engine::DrawList list;
    std::vector<double> ms;
    size_t items = 0;
    for (auto _ : state) {
        BusyBattle battle;
        if (!battle.open()) return state.SkipWithError("the battle did not open");
        engine::Director* director = engine::Director::getInstance();
        for (int i = 0; i < kTimedFrames && director->getRunningScene(); ++i) {
            // The simulation step stays outside the clock: only collecting, rendering and
            // presenting count.
            director->stepFrame(1.0 / 60);
            const auto start = Clock::now();
            engine::collectDrawList(director->getRunningScene(), list);
            backend.render(list);
            SDL_RenderPresent(renderer);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            // Four vertices make a quad; the counter keeps the fullest frame, not an average.
            items = std::max(items, list.vertices().size() / 4);
        }
    }
    // With no samples, size() - 1 would wrap around and back() would be undefined.
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    // Picks a sample by rank without interpolating: for 900 samples 0.5 gives index 450. The min
    // keeps q = 1 inside the vector.
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
    state.counters["quads"] = static_cast<double>(items);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name);
}

// The update alone (no drawing) of the same 900 frames: how far the slowest frames stand above the
// median (`spike`: the worst over the median; `spike_p999`: the 99.9th percentile over it), and how
// many running actions the worst frame added or removed on balance (`worst_frame_actions`, beside
// `actions`, the most running at once), to tell actions ending or starting together from the rest.
void BM_BattleStep(benchmark::State& state) {
    struct Frame {
        double us;
        int actionsChanged;
    };
    std::vector<Frame> frames;
    unsigned mostActions = 0;
    for (auto _ : state) {
        BusyBattle battle;
        if (!battle.open()) return state.SkipWithError("the battle did not open");
        engine::Director* director = engine::Director::getInstance();
        const engine::ActionManager& actions = *director->getActionManager();
        for (int i = 0; i < kTimedFrames && director->getRunningScene(); ++i) {
            const int before = static_cast<int>(actions.actionCount());
            const auto start = Clock::now();
            director->stepFrame(1.0 / 60);
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            const unsigned after = actions.actionCount();
            frames.push_back({us, std::abs(static_cast<int>(after) - before)});
            mostActions = std::max(mostActions, after);
        }
    }
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.us < b.us; });
    const auto at = [&](double q) { return frames[std::min(frames.size() - 1, static_cast<size_t>(q * frames.size()))].us; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["worst_us"] = frames.back().us;
    state.counters["spike"] = frames.back().us / at(0.5);
    state.counters["spike_p999"] = at(0.999) / at(0.5);
    state.counters["worst_frame_actions"] = frames.back().actionsChanged;
    state.counters["actions"] = mostActions;
}
BENCHMARK(BM_BattleStep)->Iterations(3)->Unit(benchmark::kSecond);

void BM_BattleFrame_Software(benchmark::State& state) {
    engine::OffscreenRenderer out(800, 480);
    if (!out.valid()) return state.SkipWithError("no software renderer");
    replay(state, out.renderer());
}
// One iteration is a whole replay, set-up and lead-in included, so the frame cost is in the
// millisecond counters and not in the benchmark's own time.
BENCHMARK(BM_BattleFrame_Software)->Iterations(1)->Unit(benchmark::kSecond);

void BM_BattleFrame_OpenGL(benchmark::State& state) {
    withOpenGLRenderer(state, [&](SDL_Renderer* renderer) { replay(state, renderer); });
}
BENCHMARK(BM_BattleFrame_OpenGL)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
