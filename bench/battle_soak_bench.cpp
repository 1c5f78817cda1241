// One process plays battle after battle through the real screens, as a player
// would: the level map, level 1's card, the loading screen, the battle won by
// the autoplay bot (its lessons tapped through), the result's continue button
// and the debriefing, and the map again. Reports
// the resident memory after the first battles and after the last, and the
// growth per battle in between (goal: 2,000 battles within 5 MB of 200).
//
//   build/kordo_bench --benchmark_filter=BattleSoak
//   KORDO_SOAK_BATTLES=N to change the number of battles (default 2000)
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/BalanceSim.h"
#include "app/QaConsole.h"
#include "app/QaEngineCommands.h"
#include "app/Startup.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "state/globals.h"

namespace fs = std::filesystem;

namespace {

std::string resourceRoot() {
    if (const char* env = std::getenv("KORDO_RES")) return env;
    std::error_code error;
    return (fs::read_symlink("/proc/self/exe", error).parent_path() / "res").string();
}

// Resident set size in bytes, from /proc/self/statm.
double residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* file = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(file);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Bytes the allocator has handed out and not taken back: growth here is kept data, not fragmentation.
double heapInUse() { return static_cast<double>(mallinfo2().uordblks); }

// The resident size once the allocator has given back the free pages it holds. A battle's
// pictures come and go in megabyte blocks, and whether those pages are still resident at the
// moment of a plain reading varies by a few megabytes from one battle to the next.
double trimmedResidentBytes() {
    malloc_trim(0);
    return residentBytes();
}

int battleCount() {
    if (const char* env = std::getenv("KORDO_SOAK_BATTLES")) {
        const int n = std::atoi(env);
        if (n > 0) return n;
    }
    return 2000;
}

// Runs console lines in this process; false when one fails.
bool play(QaConsole& console, const std::string& lines) {
    std::istringstream script(lines);
    return console.run(script) == QaConsole::kOk;
}

constexpr double kFrame = 1.0 / 60.0;

void tap(engine::Point at) {
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->touchesBegan(0, at);
    engine::Director::getInstance()->stepFrame(kFrame);
    touches->touchesEnded(0, at);
}

// Steps until `scene` runs, tapping the `reading` points in turn every third frame meanwhile (a
// dialogue read on to its end, a button pressed again); false when it does not come within ten
// seconds.
bool until(const std::string& scene, std::vector<engine::Point> reading = {}) {
    size_t next = 0;
    for (int f = 0; f < 600; ++f) {
        if (runningSceneName() == scene) return true;
        // A lesson timer may still open its lesson over the result panel: close it as a player would.
        if (f % 3 == 0) Autoplay::tapOpenLesson();
        if (!reading.empty() && f % 3 == 0)
            tap(reading[next++ % reading.size()]);
        else
            engine::Director::getInstance()->stepFrame(kFrame);
    }
    return runningSceneName() == scene;
}

// Taps on this empty stretch of the map read a story dialogue to its end, and do nothing else.
constexpr engine::Point kMapReading{130, 230};
constexpr engine::Point kMarker1{210, 285}, kCardStart{343, 162}, kContinue{760, 240}, kDialogue{400, 240};

void readMapDialogues() {
    for (int i = 0; i < 12; ++i) tap(kMapReading);
}

// From the map with level 1 open to the map again, through one won battle (its lessons and
// debriefing read as a player would); empty when done, else what went wrong.
std::string oneBattle(engine::Director* director, int& won) {
    if (runningSceneName() != "GuanKa") return "not on the map but on " + runningSceneName();
    tap(kMarker1);
    tap(kCardStart);
    if (!until("Game_BG")) return "the battle did not open";
    enemy_shuliang = 12;  // a short battle; the field fills as usual
    Autoplay::shared().setEnabled(true);
    for (long f = 0; f < 60L * 600 && (isWin == 0 || isWin == 3); ++f) {
        director->stepFrame(kFrame);
    }
    Autoplay::shared().setEnabled(false);
    if (isWin != 1) return "the battle was not won (isWin " + std::to_string(isWin) + ")";
    ++won;
    for (int f = 0; f < 8 * 60; ++f) director->stepFrame(kFrame);
    tap(kContinue);
    if (!until("GuanKa", {kDialogue, kContinue})) return "continue did not lead back to the map";
    readMapDialogues();
    return {};
}

void BM_BattleSoak(benchmark::State& state) {
    const int battles = battleCount();
    const int early = std::min(200, battles);
    const fs::path dir = fs::temp_directory_path() / ("kordo-bench-soak-" + std::to_string(getpid()));
    for (auto _ : state) {
        fs::create_directories(dir);
        engine::UserDefault::setDataDirectory(dir.string());
        resetGlobals();
        resetStartupForTests();
        engine::Director::getInstance()->resetForTests();
        engine::AudioEngine::setInstance(nullptr);  // the stand-in a muted or headless game plays on
        engine::FileUtils::getInstance()->setResourceRoot(resourceRoot());
        engine::seedRandom(17);

        std::ostringstream out;
        QaConsole console(out, out);
        if (!play(console, "launch\nframes 2\nexpect scene == Menu\ntap 400 144\nframes 2\nstep 1\n") ||
            !until("GuanKa")) {
            state.SkipWithError(("the map did not open: " + out.str()).c_str());
            return;
        }
        readMapDialogues();  // the opening lesson of a new player
        engine::Director* director = engine::Director::getInstance();
        double atEarly = 0, rawEarly = 0, heapEarly = 0, atStart = residentBytes();
        int won = 0;
        for (int b = 1; b <= battles; ++b) {
            if (const std::string wrong = oneBattle(director, won); !wrong.empty()) {
                // KORDO_SOAK_SHOT=FILE.png keeps the screen it stopped on.
                if (const char* shot = std::getenv("KORDO_SOAK_SHOT"))
                    engine::saveSceneScreenshot(director->getRunningScene(), shot);
                state.SkipWithError(("battle " + std::to_string(b) + ": " + wrong).c_str());
                return;
            }
            if (b == early) {
                rawEarly = residentBytes();
                atEarly = trimmedResidentBytes();
                heapEarly = heapInUse();
            }
            if (std::getenv("KORDO_SOAK_TRACE") && b % 100 == 0)
                std::fprintf(
                    stderr, "battle %d: rss %.2f MB (%.2f MB trimmed), heap %.2f MB, actions %u, timers %u\n",
                    b, residentBytes() / 1e6, trimmedResidentBytes() / 1e6, heapInUse() / 1e6,
                    director->getActionManager()->actionCount(), director->getScheduler()->timerCount());
        }
        const double rawEnd = residentBytes();
        const double atEnd = trimmedResidentBytes();
        state.counters["battles"] = battles;
        state.counters["won"] = won;
        state.counters["rss_mb_start"] = atStart / 1e6;
        state.counters["rss_mb_at_200"] = atEarly / 1e6;
        state.counters["rss_mb_at_end"] = atEnd / 1e6;
        state.counters["growth_mb_200_to_end"] = (atEnd - atEarly) / 1e6;
        state.counters["raw_rss_mb_at_200"] = rawEarly / 1e6;
        state.counters["raw_rss_mb_at_end"] = rawEnd / 1e6;
        state.counters["heap_growth_mb_200_to_end"] = (heapInUse() - heapEarly) / 1e6;
        state.counters["kb_per_battle"] = battles > early ? (atEnd - atEarly) / 1e3 / (battles - early) : 0.0;

        Autoplay::shared().setEnabled(false);
        director->resetForTests();
        resetStartupForTests();
        engine::AudioEngine::setInstance(nullptr);
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setDataDirectory("");
        resetGlobals();
        fs::remove_all(dir);
    }
}
BENCHMARK(BM_BattleSoak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
