// A whole battle, map 9, played by the autoplay bot headless: how many simulated
// seconds one wall second carries (goal: 1000 or more) and the costliest frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include "app/Autoplay.h"
#include "app/QaConsole.h"
#include "app/Startup.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/NullAudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "state/globals.h"

namespace fs = std::filesystem;

namespace {

// The resource pack beside the benchmark binary (build/res), or KORDO_RES.
std::string resourceRoot() {
    if (const char* env = std::getenv("KORDO_RES")) return env;
    std::error_code error;
    return (fs::read_symlink("/proc/self/exe", error).parent_path() / "res").string();
}

struct Session {
    Session() : dir(fs::temp_directory_path() / ("kordo-bench-battle-" + std::to_string(getpid()))) {
        fs::create_directories(dir);
        engine::UserDefault::setDataDirectory(dir.string());
        resetGlobals();
        resetStartupForTests();
        engine::Director::getInstance()->resetForTests();
        engine::AudioEngine::setInstance(std::make_unique<engine::NullAudioEngine>());
        engine::FileUtils::getInstance()->setResourceRoot(resourceRoot());
        engine::seedRandom(9);
    }
    ~Session() {
        Autoplay::shared().setEnabled(false);
        engine::Director::getInstance()->resetForTests();
        resetStartupForTests();
        engine::AudioEngine::setInstance(nullptr);
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setMemoryOnly(false);
        engine::UserDefault::setDataDirectory("");
        resetGlobals();
        fs::remove_all(dir);
    }
    fs::path dir;
};

// The saved game the battle starts from: 0 a fresh install with the basic machine gun
// (map 9 overwhelms it), 1 a veteran with the gold machine gun fully upgraded, who
// plays all 220 enemies to the victory, 2 the veteran with the mercenary taken along and
// stocks of every item, which the bot uses (map 9 is a night level: flares, lightning).
void saveProfile(int profile) {
    if (profile < 1) return;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey("playerSize", 1);
    store->setIntegerForKey("Gun4Level", 8);
    if (profile < 2) return;
    for (const char* key : {"BloodShu", "ShouLeiShu", "KXShu", "HBShu", "FlareShu"})
        store->setIntegerForKey(key, 5);
    store->setBoolForKey("mercenaryIsBuy", true);
    store->setBoolForKey("mercenaryIsZB", true);
}

// Launches the game and opens map 9 through the loading screen, as the level map does.
void openMap9() {
    std::ostringstream out;
    QaConsole console(out, out);
    std::istringstream script("launch\nframes 1\nseed 9\nstart-level 9\n");
    console.run(script);
    for (int i = 0; i < 600 && !myGameLayer; ++i) engine::Director::getInstance()->stepFrame();
}

struct BattleRun {
    long frames = 0;
    double wall = 0;  // seconds spent in the battle's frames
    double peak = 0;  // the costliest frame's
    int outcome = 0;
};

// The bot plays map 9 to its end from the profile's saved game; unseen, as the balance
// simulator plays it (without the particles' paths that only a drawn frame shows, the saved
// game kept in memory). Nullopt when the battle does not open.
std::optional<BattleRun> playOneBattle(int profile, bool picturesUnseen) {
    using Clock = std::chrono::steady_clock;
    constexpr double kFrame = 1.0 / 60.0;
    constexpr long kFrameLimit = 60L * 3600;  // an hour of play at most
    Session session;
    engine::Director::getInstance()->setPicturesUnseen(picturesUnseen);
    engine::UserDefault::setMemoryOnly(picturesUnseen);
    saveProfile(profile);
    openMap9();
    if (!myGameLayer) return std::nullopt;
    Autoplay::shared().setUseItems(profile >= 2);
    Autoplay::shared().setEnabled(true);
    engine::Director* director = engine::Director::getInstance();
    BattleRun run;
    const auto start = Clock::now();
    // To the end: victory (isWin 1 once the result shows) or defeat.
    while ((isWin == 0 || isWin == 3) && run.frames < kFrameLimit) {
        const auto before = Clock::now();
        director->stepFrame(kFrame);
        run.peak = std::max(run.peak, std::chrono::duration<double>(Clock::now() - before).count());
        ++run.frames;
    }
    run.wall = std::chrono::duration<double>(Clock::now() - start).count();
    run.outcome = isWin;
    Autoplay::shared().setUseItems(false);
    return run;
}

void playMap9(benchmark::State& state, bool picturesUnseen) {
    constexpr double kFrame = 1.0 / 60.0;
    const int profile = static_cast<int>(state.range(0));
    // A simulator's worker decodes each picture once for all its battles; one battle before the
    // timed ones puts this run where the simulator stands after its first battle.
    engine::Texture2D::keepDecodedImages(picturesUnseen);
    if (picturesUnseen && !playOneBattle(profile, true)) {
        state.SkipWithError("the battle did not open");
        return;
    }
    double simulated = 0, wall = 0, peak = 0;
    long frames = 0;
    int outcome = 0;
    for (auto _ : state) {
        const std::optional<BattleRun> run = playOneBattle(profile, picturesUnseen);
        if (!run) {
            state.SkipWithError("the battle did not open");
            break;
        }
        state.SetIterationTime(run->wall);
        wall += run->wall;
        peak = std::max(peak, run->peak);
        simulated += static_cast<double>(run->frames) * kFrame;
        frames += run->frames;
        outcome = run->outcome;
    }
    engine::Texture2D::keepDecodedImages(false);
    if (wall <= 0) return;
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    state.counters["peak_frame_us"] = peak * 1e6;
    state.counters["sim_s_per_battle"] = simulated / static_cast<double>(state.iterations());
    state.counters["frames_per_battle"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["isWin"] = outcome;
}

void BM_Map9Autoplay(benchmark::State& state) { playMap9(state, false); }
void BM_Map9Simulated(benchmark::State& state) { playMap9(state, true); }
// The three profiles, three battles each, timed over the battle's frames alone.
void map9Runs(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
}
BENCHMARK(BM_Map9Autoplay)->Apply(map9Runs);
BENCHMARK(BM_Map9Simulated)->Apply(map9Runs);

}  // namespace
