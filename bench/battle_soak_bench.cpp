// One process plays battle after battle through the real screens, as a player
// would: the level map, a level's card, the loading screen, the battle won by
// the autoplay bot, the result's continue button, and the map again. Reports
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

#include "app/Autoplay.h"
#include "app/QaConsole.h"
#include "app/Startup.h"
#include "app/globals.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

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

// From the map with level 1 open to the map again, through one won battle.
constexpr const char* kOneBattle =
    "expect scene == GuanKa\n"
    "tap 210 285\n"
    "frames 1\n"
    "tap 343 122\n"
    "frames 2\n"
    "expect scene == TexturnLoad\n"
    "step 1\n"
    "expect scene == Game_BG\n"
    "set enemy_shuliang 12\n"
    "autoplay on\n";
constexpr const char* kBackToMap =
    "autoplay off\n"
    "step 8\n"
    "tap 760 240\n"
    "frames 2\n"
    "expect scene == TexturnLoad\n"
    "step 1\n"
    "expect scene == GuanKa\n";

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
        if (!play(console, "launch\nframes 2\nexpect scene == Menu\ntap 400 144\nframes 2\nstep 1\n")) {
            state.SkipWithError(("the map did not open: " + out.str()).c_str());
            return;
        }
        engine::Director* director = engine::Director::getInstance();
        double atEarly = 0, rawEarly = 0, heapEarly = 0, atStart = residentBytes();
        int won = 0;
        for (int b = 1; b <= battles; ++b) {
            if (!play(console, kOneBattle)) {
                state.SkipWithError(("battle " + std::to_string(b) + " did not open: " + out.str()).c_str());
                return;
            }
            for (long f = 0; f < 60L * 600 && (isWin == 0 || isWin == 3); ++f)
                director->stepFrame(1.0 / 60.0);
            won += isWin == 1;
            if (!play(console, kBackToMap)) {
                state.SkipWithError(
                    ("battle " + std::to_string(b) + " did not return: " + out.str()).c_str());
                return;
            }
            out.str({});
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
