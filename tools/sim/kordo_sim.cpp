// kordo-sim: plays the chosen levels many times with the autoplay bot, headless, on
// every core, for a set of loadouts, and writes what it saw as a CSV table, a readable
// summary and a chart of win rate by level.
#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "app/BalanceSim.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Texture2D.h"
#include "state/LevelTable.h"

#ifndef KORDO_DEFAULT_RES_DIR
// Fallback when the build defines no path. It is relative, so it is looked up from the directory
// the program is started in.
#define KORDO_DEFAULT_RES_DIR "res"
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: kordo-sim [--levels LIST] [--loadouts default|all|LIST] [--battles N] [--jobs N]\n"
    "                 [--seed N] [--out DIR] [--res DIR]\n"
    "  --levels    levels to play: 1-9 (the default), 9, 1,3,5 or 2-4,9\n"
    "  --loadouts  comma-separated, each GUN[:LEVEL][+merc][+items] with GUN one of\n"
    "              basic, gold, rocket, heavy, shotgun and LEVEL 0 to 8; or default, all\n"
    "  --battles   battles per level and loadout (default 100)\n"
    "  --jobs      worker processes (default: the number of cores)\n"
    "  --seed      results repeat exactly for the same seed (default 1)\n"
    "  --out       where balance.csv, balance.txt and balance.png go (default sim-out)\n";

// Accepts text only if strtol consumes all of it and the result lies in low..high: "12x" stops at
// the x and fails. Empty text needs its own test, because strtol then returns 0 with end already
// on the terminator. errno is cleared first, since strtol sets it on overflow but never resets it.
// value is written even on failure, so callers must look at the result first.
bool parseInt(const std::string& text, long low, long high, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && errno == 0 && value >= low && value <= high;
}

// "1-9", "9", "1,3,5", "2-4,9".
bool parseLevels(const std::string& text, std::vector<int>& maps, std::string& error) {
    // Drops the defaults that main put in, so a given list replaces them. Duplicates are kept:
    // "1,1" yields level 1 twice.
    maps.clear();
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, ',')) {
        const size_t dash = item.find('-');
        long from = 0, to = 0;
        // A single level becomes a range of one through the comma expression. Splitting at the
        // first dash makes "-3" fail on its empty left side and "1-3-5" on the right side "3-5";
        // "4-2" fails on from <= to. An empty item, as in "1,,3", is refused too.
        const bool ok = dash == std::string::npos
                            ? parseInt(item, 1, kLevelCount, from) && (to = from, true)
                            : parseInt(item.substr(0, dash), 1, kLevelCount, from) &&
                                  parseInt(item.substr(dash + 1), 1, kLevelCount, to) && from <= to;
        if (!ok) {
            error = "--levels: '" + item + "' is not a level 1 to 9 or a range of them";
            return false;
        }
        for (long m = from; m <= to; ++m) maps.push_back(static_cast<int>(m));
    }
    if (maps.empty()) error = "--levels: no level given";
    return !maps.empty();
}

// The words default and all count only as the whole text; inside a list they go to
// balance::parseLoadout like other items. On failure the list may be partly filled, which is
// harmless as main then exits.
bool parseLoadouts(const std::string& text, std::vector<balance::Loadout>& loadouts, std::string& error) {
    if (text == "default") {
        loadouts = balance::defaultLoadouts();
        return true;
    }
    if (text == "all") {
        loadouts = balance::allLoadouts();
        return true;
    }
    loadouts.clear();
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, ',')) {
        auto loadout = balance::parseLoadout(item, error);
        if (!loadout) return false;
        loadouts.push_back(*loadout);
    }
    if (loadouts.empty()) error = "--loadouts: no loadout given";
    return !loadouts.empty();
}

// One line on standard error, redrawn in place: [#####.....] done/total battles, rate, time left.
class ProgressBar {
public:
    void show(int done, int total) {
        const auto now = Clock::now();
        // Redraws at most every 100 ms, but lets the first and last calls through, so the bar
        // appears at once and ends on the full count with its newline.
        if (done != total && done != 0 && now - last_ < std::chrono::milliseconds(100)) return;
        last_ = now;
        constexpr int kWidth = 40;
        // With 25 of 100 battles done after 10 s, 10 of 40 cells are filled, the rate is 150 a
        // minute and 30 s are left. The guards avoid dividing by zero before anything is done.
        const int filled = total > 0 ? done * kWidth / total : kWidth;
        const double spent = std::chrono::duration<double>(now - start_).count();
        const double perMinute = spent > 0 ? done / spent * 60.0 : 0.0;
        const double left = done > 0 ? spent / done * (total - done) : 0.0;
        std::fprintf(stderr, "\r[%s%s] %d/%d battles  %.0f/min  %.0f s left ",
                     std::string(static_cast<size_t>(filled), '#').c_str(),
                     std::string(static_cast<size_t>(kWidth - filled), '.').c_str(), done, total, perMinute,
                     left);
        if (done == total) std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    double seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

private:
    using Clock = std::chrono::steady_clock;
    // The clock starts at construction, so the bar must be created just before the work it times.
    Clock::time_point start_ = Clock::now();
    Clock::time_point last_{};
};

}  // namespace

int main(int argc, char** argv) {
    balance::Options options;
    options.maps = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    options.loadouts = balance::defaultLoadouts();
    // hardware_concurrency() may return 0 when the count is unknown; at least one worker is
    // needed.
    options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string outDir = "sim-out", resourceDir = KORDO_DEFAULT_RES_DIR, error;
    // Options other than help come in pairs with a value, which is why help is tested first and
    // the inner ++i steps over the value.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (i + 1 >= argc) {
            std::cerr << "kordo-sim: " << arg
                      << (arg.rfind("--", 0) == 0 ? " needs a value\n" : ": unknown\n") << kUsage;
            return 2;
        }
        const std::string value = argv[++i];
        long number = 0;
        bool ok = true;
        if (arg == "--levels") {
            ok = parseLevels(value, options.maps, error);
        } else if (arg == "--loadouts") {
            ok = parseLoadouts(value, options.loadouts, error);
        } else if (arg == "--battles") {
            ok = parseInt(value, 1, 1000000, number);
            options.battles = static_cast<int>(number);
            if (!ok) error = "--battles: '" + value + "' is not a number from 1 to 1000000";
        } else if (arg == "--jobs") {
            ok = parseInt(value, 1, 1024, number);
            options.jobs = static_cast<int>(number);
            if (!ok) error = "--jobs: '" + value + "' is not a number from 1 to 1024";
        } else if (arg == "--seed") {
            // The upper bound is the largest uint32_t, so the cast below keeps the value intact.
            ok = parseInt(value, 0, 0xFFFFFFFFL, number);
            options.seed = static_cast<uint32_t>(number);
            if (!ok) error = "--seed: '" + value + "' is not a number from 0 to 4294967295";
        } else if (arg == "--out") {
            outDir = value;
        } else if (arg == "--res") {
            resourceDir = value;
        } else {
            std::cerr << "kordo-sim: unknown option " << arg << '\n' << kUsage;
            return 2;
        }
        // Exit status 2 means a wrong command line or resource directory; 1 means that the run or
        // its output failed.
        if (!ok) {
            std::cerr << "kordo-sim: " << error << '\n';
            return 2;
        }
    }
    if (!fs::is_directory(resourceDir)) {
        std::cerr << "kordo-sim: no resource pack at " << resourceDir << " (build it, or give --res DIR)\n";
        return 2;
    }
    std::error_code failed;
    // The error_code overload reports failure without throwing, and a directory that already
    // exists is no error.
    fs::create_directories(outDir, failed);
    if (failed) {
        std::cerr << "kordo-sim: cannot make " << outDir << ": " << failed.message() << '\n';
        return 1;
    }
    // Headless and silent: no window, no sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The final 0 keeps a value already set in the environment, so a user can still choose another
    // driver. SDL reads these variables when it starts its subsystems, so they must be set before
    // that.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::FileUtils::getInstance()->setResourceRoot(resourceDir);
    // Each worker decodes the pictures of its first battles once and shares them with the rest.
    engine::Texture2D::keepDecodedImages(true);
    engine::setFontResourceRoot(resourceDir);

    ProgressBar bar;
    const auto cells = balance::simulate(
        options, [&](int done, int total) { bar.show(done, total); }, error);
    // An empty result means failure, with the reason in error. The leading newline moves off the
    // progress line, which may be unfinished.
    if (cells.empty()) {
        std::cerr << "\nkordo-sim: " << error << '\n';
        return 1;
    }
    // Taken before any output is written, so the rates below cover the simulation alone.
    const double wall = bar.seconds();
    double played = 0;
    int battles = 0;
    for (const balance::Cell& c : cells) {
        played += c.seconds;
        battles += c.battles;
    }

    const fs::path csv = fs::path(outDir) / "balance.csv", text = fs::path(outDir) / "balance.txt",
                   chart = fs::path(outDir) / "balance.png";
    std::ofstream csvOut(csv), textOut(text);
    balance::writeCsv(csvOut, options, cells);
    balance::writeSummary(textOut, options, cells);
    std::ostringstream timing;
    // For example, 900 battles in 90 s on 8 workers, with 36000 s played in all, give 600 a minute
    // and 36000 / 90 / 8 = 50x real time per worker. The text is built once, so the file and the
    // console show the same figures.
    timing << "\n"
           << battles << " battles in " << std::fixed << std::setprecision(1) << wall << " s on "
           << options.jobs << " workers (" << std::setprecision(0) << battles / wall * 60.0 << " a minute; "
           << played / wall / options.jobs << "x real time per worker)\n";
    textOut << timing.str();
    // Closing flushes the buffers, so a late write error shows in the stream state tested next; a
    // failed open shows there as well.
    csvOut.close();
    textOut.close();
    if (!csvOut || !textOut) {
        std::cerr << "kordo-sim: cannot write the tables in " << outDir << '\n';
        return 1;
    }
    balance::writeSummary(std::cout, options, cells);
    std::cout << timing.str();
    // The chart comes last, so if it fails the tables are already on disk and the summary has been
    // printed.
    if (!balance::writeChart(chart.string(), options, cells, resourceDir, error)) {
        std::cerr << "kordo-sim: " << error << '\n';
        return 1;
    }
    std::cout << "wrote " << csv.string() << ", " << text.string() << ", " << chart.string() << '\n';
    return 0;
}
