/*
 * Plays many unattended battles for each pairing of level and loadout and turns the outcomes into
 * win rates and averages. simulate() lists the battles, forks workers that draw job numbers from a
 * shared counter, and gathers fixed-size records over one pipe per worker. A worker runs
 * playBattle(), which wipes the global game state, saves a loadout and lets the Autoplay bot
 * fight, so one process can play just one battle at a time. The resulting cells lie level by level
 * with the loadouts side by side, and the summary and the chart rely on that order.
 */
#include "app/BalanceSim.h"

#include <SDL.h>
#include <SDL_image.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <new>
#include <ostream>
#include <sstream>

#include "app/Autoplay.h"
#include "app/QaEngineCommands.h"
#include "app/Startup.h"
#include "battle/CBlank.h"
#include "battle/Game_Layer.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/TextureCache.h"
#include "state/LevelTable.h"
#include "state/globals.h"

namespace balance {

namespace {

// The three keys of a row are either all set or all null: saveLoadout() tests shopKey alone before
// it writes through the other two.
struct GunInfo {
    const char* name;
    const char* shopKey;  // bought
    const char* equippedKey;
    const char* levelKey;
};
// By the gun in hand (the saved "playerSize").
constexpr GunInfo kGuns[] = {
    {"basic", nullptr, nullptr, nullptr},         {"gold", "shop4", "shop4ZB", "Gun4Level"},
    {"rocket", "shop1", "shop1ZB", "Gun1Level"},  {"heavy", "shop2", "shop2ZB", "Gun2Level"},
    {"shotgun", "shop3", "shop3ZB", "Gun3Level"},
};
// Must equal the number of rows in kGuns, because it bounds the parser's search and the clamps
// that index the table.
constexpr int kGunCount = 5;

// "With items": a stock of each, as a player who bought a few of everything.
constexpr int kItemStock = 5;
// Each of these is written for every loadout, as kItemStock with items and as 0 without.
constexpr const char* kItemKeys[] = {"ArmorShu", "BloodShu", "ShouLeiShu", "FlareShu", "HBShu", "KXShu"};

// Game time handed to each stepFrame() call, and the factor that turns counted frames back into
// seconds.
constexpr double kFrame = 1.0 / 60.0;
// That is 108,000 frames; a battle still open then is reported with finished false.
constexpr long kFrameLimit = 60L * 60 * 30;  // half an hour of play decides every battle
constexpr int kOpenFrames = 600;             // the loading screen opens the battle well within this

}  // namespace

// Writes the form parseLoadout() reads: gun 1 at level 8 with both extras gives
// "gold:8+merc+items". The basic gun gets no level because the parser rejects one for it. A gun
// number outside the table is named after the nearest row.
std::string Loadout::name() const {
    std::string text = kGuns[std::clamp(gun, 0, kGunCount - 1)].name;
    if (gun != 0) text += ":" + std::to_string(level);
    if (mercenary) text += "+merc";
    if (items) text += "+items";
    return text;
}

// Reads a gun name, an optional ":level" and any number of "+extra" parts. For "gold:8+merc" the
// first plus is at index 6, so gunPart is "gold:8" and rest is "+merc". Extras may come in either
// order and a repeated one changes nothing. On failure the result is empty and error says which
// part was refused.
std::optional<Loadout> parseLoadout(std::string_view text, std::string& error) {
    Loadout loadout;
    const std::string whole(text);
    std::string_view rest = text;
    const size_t plus = rest.find('+');
    std::string_view gunPart = rest.substr(0, plus);
    rest = plus == std::string_view::npos ? std::string_view{} : rest.substr(plus);
    const size_t colon = gunPart.find(':');
    const std::string_view gunName = gunPart.substr(0, colon);
    int gun = -1;
    for (int i = 0; i < kGunCount; ++i)
        if (gunName == kGuns[i].name) gun = i;
    if (gun < 0) {
        error = "loadout '" + whole + "': unknown gun '" + std::string(gunName) +
                "' (basic, gold, rocket, heavy, shotgun)";
        return std::nullopt;
    }
    loadout.gun = gun;
    if (colon != std::string_view::npos) {
        const std::string levelText(gunPart.substr(colon + 1));
        char* end = nullptr;
        const long level = std::strtol(levelText.c_str(), &end, 10);
        // Empty text needs its own test: strtol() converts nothing and leaves end on the
        // terminator, which looks like success. A number too large for long saturates, so the
        // range test still refuses it.
        if (gun == 0 || levelText.empty() || *end != '\0' || level < 0 || level > kMaxGunLevel) {
            error = "loadout '" + whole + "': " +
                    (gun == 0 ? std::string("the basic gun has no upgrade level")
                              : "the upgrade level must be 0 to " + std::to_string(kMaxGunLevel));
            return std::nullopt;
        }
        loadout.level = static_cast<int>(level);
    }
    while (!rest.empty()) {
        // Here rest starts with a plus, which is dropped. A trailing one, as in "gold+", leaves an
        // empty extra that is refused below.
        rest.remove_prefix(1);
        const size_t next = rest.find('+');
        const std::string_view extra = rest.substr(0, next);
        if (extra == "merc")
            loadout.mercenary = true;
        else if (extra == "items")
            loadout.items = true;
        else {
            error = "loadout '" + whole + "': unknown extra '" + std::string(extra) + "' (merc, items)";
            return std::nullopt;
        }
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next);
    }
    return loadout;
}

// The first two numbers are the gun's row and its upgrade level, so {3, 8, false, false} prints as
// "heavy:8". The position in the list feeds battleSeed(), so inserting or reordering rows changes
// the battles of the rows that move.
std::vector<Loadout> defaultLoadouts() {
    return {
        {0, 0, false, false}, {0, 0, true, true},   {1, 0, false, false}, {1, 8, false, false},
        {2, 0, false, false}, {2, 8, false, false}, {3, 8, false, false}, {4, 0, false, false},
        {4, 8, false, false}, {1, 8, true, true},
    };
}

// The basic gun contributes level 0 alone, the others each level up to kMaxGunLevel. The two low
// bits of extras run from 0 to 3 and so give the four on and off combinations of the two flags.
std::vector<Loadout> allLoadouts() {
    std::vector<Loadout> all;
    for (int gun = 0; gun < kGunCount; ++gun) {
        for (int level = 0; level <= (gun == 0 ? 0 : kMaxGunLevel); ++level) {
            for (int extras = 0; extras < 4; ++extras)
                all.push_back({gun, level, (extras & 1) != 0, (extras & 2) != 0});
        }
    }
    return all;
}

// The same arguments give the same seed, whichever worker plays the battle. The packed fields stay
// apart while battle is below 65536 and loadout and map are below 256; larger values run into the
// neighbouring field.
uint32_t battleSeed(uint32_t seed, int map, int loadout, int battle) {
    // splitmix64 over the battle's coordinates: neighbouring battles get unrelated streams.
    uint64_t x = (static_cast<uint64_t>(seed) << 32) ^ (static_cast<uint64_t>(map) << 24) ^
                 (static_cast<uint64_t>(loadout) << 16) ^ static_cast<uint64_t>(battle);
    // Without this addition all-zero coordinates would yield seed 0, because the shifts and
    // multiplications below turn zero into zero.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(x ^ (x >> 31));
}

namespace {

// Everything of a previous battle goes: scenes, timers, saved game, globals. A battle's saved game
// is thrown away after it, so it lives in memory from the start: no file is read or written.
void resetGame() {
    engine::UserDefault::setMemoryOnly(true);
    // The bot stops first: its release() sends a touch through the director's dispatcher and its
    // hook is still scheduled, so both are dealt with before the director is reset.
    Autoplay::shared().setEnabled(false);
    engine::Director::getInstance()->resetForTests();
    resetStartupForTests();
    engine::UserDefault::destroyInstance();
    resetGlobals();
}

// Writes keys just for the gun in hand and clears none of the other guns' keys, so it counts on
// resetGame() having dropped the previous store. Flags and stocks are written even when false or
// zero.
void saveLoadout(const Loadout& loadout) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->writeTogether([&] {
        const GunInfo& gun = kGuns[std::clamp(loadout.gun, 0, kGunCount - 1)];
        store->setIntegerForKey("playerSize", loadout.gun);
        if (gun.shopKey) {
            store->setIntegerForKey(gun.shopKey, 1);
            store->setIntegerForKey(gun.equippedKey, 1);
            store->setIntegerForKey(gun.levelKey, loadout.level);
        }
        store->setBoolForKey("mercenaryIsBuy", loadout.mercenary);
        store->setBoolForKey("mercenaryIsZB", loadout.mercenary);
        for (const char* key : kItemKeys) store->setIntegerForKey(key, loadout.items ? kItemStock : 0);
        // The menu's first-start offers stay out of the way of the battle.
        store->setBoolForKey("isFirstTeach", false);
    });
}

}  // namespace

// Runs one battle from a clean state to its decision in the calling process. The loadout is saved
// before the game starts up, and the random generator is seeded after the menu's frame and before
// the battle is set up. If the battle layer doesn't appear in time, the default result is
// returned.
BattleResult playBattle(int map, const Loadout& loadout, uint32_t seed) {
    BattleResult result;
    resetGame();
    // Nothing here draws a frame.
    engine::Director::getInstance()->setPicturesUnseen(true);
    saveLoadout(loadout);
    // A fixed moment makes everything drawn from the clock the same in each run, including the
    // generator the menu seeds from it.
    engine::Clock::shared().setManualTime({2026, 3, 2, 12, 0, 0});
    engine::TextureCache::getInstance()->setWaitForLoads(true);
    rendererStarted(800, 480);
    engine::Director* director = engine::Director::getInstance();
    director->stepFrame(kFrame);
    // After the menu, which draws the day's mission from a generator seeded by the clock.
    engine::seedRandom(seed);
    init_game_for_map(map);
    enterBattle();
    // myGameLayer becoming non-null is the sign that the battle is open; the limit of 600 frames
    // is ten seconds of game time.
    for (int i = 0; i < kOpenFrames && !myGameLayer; ++i) director->stepFrame(kFrame);
    if (!myGameLayer) return result;

    // Both globals are running totals that may not start at zero, so the result reports the
    // difference from here.
    const int coins = Coin, goal = GOAL;
    // With items the bot taps the item buttons it has stock for, as such a player would.
    Autoplay::shared().setUseItems(loadout.items);
    Autoplay::shared().setEnabled(true);
    long frames = 0, decided = -1;
    // Won: isWin turns 3 when the field is clear and 1 once the result shows; lost: 2.
    while (isWin != 1 && isWin != 2 && frames < kFrameLimit) {
        director->stepFrame(kFrame);
        ++frames;
        // Keeps the first frame with a decision, including the interim 3, so the wait for the
        // result screen isn't counted. If isWin turns 3 at frame 3600 and 1 at frame 3780, the
        // battle lasted 60 seconds, not 63.
        if (decided < 0 && isWin != 0) decided = frames;
    }
    Autoplay::shared().setEnabled(false);
    Autoplay::shared().setUseItems(false);
    result.finished = isWin == 1 || isWin == 2;
    result.won = isWin == 1;
    // A battle that was never decided counts with all its frames, which is 1800 seconds at the
    // limit.
    result.seconds = static_cast<double>(decided < 0 ? frames : decided) * kFrame;
    result.coins = Coin - coins;
    result.experience = GOAL - goal;
    // The last hit can push the health below zero, which would drag the averages down.
    result.health = std::max(0.0f, player_blood);
    return result;
}

namespace {

// One finished battle, as a worker sends it.
struct Message {
    // Index into the job list. The record crosses the pipe as raw bytes, which works because both
    // ends are forks of one program with the same layout; it must stay free of pointers and of
    // members that own memory.
    int32_t job;
    int32_t won, finished, coins, experience;
    double seconds, health;
};

struct Job {
    // mapIndex and loadout are positions in the option lists, not a level number or a gun.
    int mapIndex, loadout, battle;
};

// The battle number is the outermost loop, so each pairing is queued once before any is queued
// again. With 2 levels and 3 loadouts, job 7 is battle 1 of level index 0 and loadout 1.
std::vector<Job> listJobs(const Options& options) {
    std::vector<Job> jobs;
    for (int b = 0; b < options.battles; ++b)
        for (size_t m = 0; m < options.maps.size(); ++m)
            for (size_t l = 0; l < options.loadouts.size(); ++l)
                jobs.push_back({static_cast<int>(m), static_cast<int>(l), b});
    return jobs;
}

// A pipe may accept part of the data, so the loop goes on from where the last write stopped. An
// interrupted write is retried; any other failure returns false and may leave a partial record
// behind.
bool writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Workers take the next battle from one counter they share, so none sits idle while others
// still have long battles queued; the sums do not depend on who played what.
[[noreturn]] void runWorker(const Options& options, const std::vector<Job>& jobs, int fd,
                            std::atomic<int32_t>* next) {
    // fetch_add() gives each number to exactly one worker. Each worker also takes one number past
    // the end before it stops, so the counter finishes above the job count.
    for (int32_t taken; (taken = next->fetch_add(1)) < static_cast<int32_t>(jobs.size());) {
        const size_t j = static_cast<size_t>(taken);
        const Job& job = jobs[j];
        const int map = options.maps[static_cast<size_t>(job.mapIndex)];
        // The seed uses the level number itself but the loadout's index, so a level keeps its
        // battles when the list of levels changes.
        const BattleResult r = playBattle(map, options.loadouts[static_cast<size_t>(job.loadout)],
                                          battleSeed(options.seed, map, job.loadout, job.battle));
        const Message message{
            static_cast<int32_t>(j), r.won, r.finished, r.coins, r.experience, r.seconds, r.health};
        // The parent reports this status as "exit 3".
        if (!writeAll(fd, &message, sizeof message)) _exit(3);
    }
    resetGame();
    engine::UserDefault::destroyInstance();
    ::close(fd);
    // Unlike exit(), this runs no exit handlers and flushes no stdio buffers inherited from the
    // parent, so output waiting there isn't printed a second time.
    _exit(0);
}

}  // namespace

// Works in phases: lay out the cells, start the workers, drain their pipes, wait for them, then
// sum. Any failure sets error and returns an empty vector, even when some battles were reported.
std::vector<Cell> simulate(const Options& options, const std::function<void(int, int)>& progress,
                           std::string& error) {
    const std::vector<Job> jobs = listJobs(options);
    std::vector<Cell> cells(options.maps.size() * options.loadouts.size());
    for (size_t m = 0; m < options.maps.size(); ++m)
        for (size_t l = 0; l < options.loadouts.size(); ++l) {
            Cell& cell = cells[m * options.loadouts.size() + l];
            cell.map = options.maps[m];
            cell.loadout = static_cast<int>(l);
        }
    // No more workers than battles, and at least one: 16 requested jobs for 10 battles start 10
    // workers, and an empty list starts one that exits at once.
    const int workers = std::max(1, std::min<int>(options.jobs, static_cast<int>(jobs.size())));
    Options used = options;
    used.jobs = workers;

    struct Worker {
        // A pid of -1 marks a slot whose worker never started and an fd of -1 a pipe that isn't
        // open; the loops below skip both.
        pid_t pid = -1;
        int fd = -1;
        std::string pending;
    };
    std::vector<Worker> pool(static_cast<size_t>(workers));
    static_assert(std::atomic<int32_t>::is_always_lock_free, "shared between processes");
    // A shared mapping stays the same memory in parent and children after fork(). An ordinary
    // variable would be copied, and each worker would then play the whole list.
    void* shared = ::mmap(nullptr, sizeof(std::atomic<int32_t>), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        error = std::string("cannot share the battle counter: ") + std::strerror(errno);
        return {};
    }
    // Built before the first fork, so every worker finds the counter at 0.
    auto* next = new (shared) std::atomic<int32_t>(0);
    // If a worker can't be started the loop stops with error set, but those already running are
    // still drained and waited for below.
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) {
            error = std::string("cannot make a pipe: ") + std::strerror(errno);
            break;
        }
        // The child keeps the write end and the parent the read end. The parent must close its
        // copy of the write end before the next fork, or the pipe would never report end of file
        // and the collecting loop would wait for ever.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            // The child inherits the read ends of the earlier workers' pipes and has no use for
            // them.
            for (int v = 0; v < w; ++v) ::close(pool[static_cast<size_t>(v)].fd);
            runWorker(used, jobs, fds[1], next);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            error = std::string("cannot start a worker: ") + std::strerror(errno);
            break;
        }
        pool[static_cast<size_t>(w)] = {pid, fds[0], {}};
    }

    // Results are summed in job order, so the sums do not depend on which worker was quicker.
    std::vector<Message> results(jobs.size());
    std::vector<bool> seen(jobs.size(), false);
    int done = 0;
    if (progress) progress(0, static_cast<int>(jobs.size()));
    // The poll list is rebuilt from the open pipes each round, and the loop ends once every pipe
    // has closed.
    for (;;) {
        std::vector<pollfd> fds;
        for (const Worker& worker : pool)
            if (worker.fd >= 0) fds.push_back({worker.fd, POLLIN, 0});
        if (fds.empty()) break;
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            error = std::string("waiting for the workers: ") + std::strerror(errno);
            break;
        }
        for (Worker& worker : pool) {
            if (worker.fd < 0) continue;
            const auto it =
                std::find_if(fds.begin(), fds.end(), [&](const pollfd& p) { return p.fd == worker.fd; });
            // Any event counts, not just POLLIN: a closed pipe may report only a hang-up, and it
            // takes a read returning 0 to retire it.
            if (it == fds.end() || it->revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(worker.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            // Zero means the worker has closed its end. A read error is handled the same way, and
            // the records it costs show up in the count of unreported battles.
            if (n <= 0) {
                ::close(worker.fd);
                worker.fd = -1;
                continue;
            }
            worker.pending.append(buffer, static_cast<size_t>(n));
            // A read can end in the middle of a record, so the rest waits in pending for the next
            // one. With 40-byte records, a full buffer holds 102 of them and 16 bytes of the next.
            while (worker.pending.size() >= sizeof(Message)) {
                Message message;
                // Copied out because the bytes in pending needn't be aligned for a Message.
                std::memcpy(&message, worker.pending.data(), sizeof message);
                worker.pending.erase(0, sizeof message);
                if (message.job < 0 || static_cast<size_t>(message.job) >= jobs.size()) continue;
                results[static_cast<size_t>(message.job)] = message;
                // A job reported twice is counted once, so done can be compared with the number of
                // jobs.
                if (!seen[static_cast<size_t>(message.job)]) {
                    seen[static_cast<size_t>(message.job)] = true;
                    ++done;
                    if (progress) progress(done, static_cast<int>(jobs.size()));
                }
            }
        }
    }
    // Each started worker is waited for, even after an error, so none is left as a zombie. The
    // first error found is the one kept.
    for (Worker& worker : pool) {
        if (worker.pid <= 0) continue;
        int status = 0;
        while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (error.empty() && (!WIFEXITED(status) || WEXITSTATUS(status) != 0))
            error = "a worker failed (" +
                    (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                         : "exit " + std::to_string(WEXITSTATUS(status))) +
                    ")";
    }
    ::munmap(shared, sizeof(std::atomic<int32_t>));
    if (error.empty() && done != static_cast<int>(jobs.size()))
        error = std::to_string(jobs.size() - static_cast<size_t>(done)) + " battles went unreported";
    if (!error.empty()) return {};

    for (size_t j = 0; j < jobs.size(); ++j) {
        const Message& m = results[j];
        // Cells are indexed by level, then loadout: with 3 loadouts, level index 2 and loadout 1
        // land in cell 7. The fields hold plain totals, which the writers divide by battles.
        Cell& cell = cells[static_cast<size_t>(jobs[j].mapIndex) * options.loadouts.size() +
                           static_cast<size_t>(jobs[j].loadout)];
        ++cell.battles;
        cell.wins += m.won;
        cell.unfinished += !m.finished;
        cell.seconds += m.seconds;
        cell.coins += m.coins;
        cell.experience += m.experience;
        cell.health += m.health;
    }
    return cells;
}

namespace {

// A cell without battles yields 0 instead of a division by zero, here and in winRate().
double mean(double sum, int count) { return count > 0 ? sum / count : 0.0; }
// Unfinished battles stay in the divisor, so they count as not won. The leading 100.0 makes the
// arithmetic floating-point: 7 wins in 8 give 87.5.
double winRate(const Cell& c) { return c.battles > 0 ? 100.0 * c.wins / c.battles : 0.0; }

}  // namespace

// The options must be the ones given to simulate(), since a cell stores just its loadout's index.
// Loadout names contain no commas, so the fields need no quoting.
void writeCsv(std::ostream& out, const Options& options, const std::vector<Cell>& cells) {
    out << "level,loadout,battles,wins,win_rate,unfinished,mean_seconds,mean_coins,mean_experience,"
           "mean_health_left\n";
    out << std::fixed;
    for (const Cell& c : cells) {
        out << c.map << ',' << options.loadouts[static_cast<size_t>(c.loadout)].name() << ',' << c.battles
            << ',' << c.wins << ',' << std::setprecision(1) << winRate(c) << ',' << c.unfinished << ','
            << std::setprecision(1) << mean(c.seconds, c.battles) << ',' << mean(c.coins, c.battles) << ','
            << mean(c.experience, c.battles) << ',' << mean(c.health, c.battles) << '\n';
    }
}

void writeSummary(std::ostream& out, const Options& options, const std::vector<Cell>& cells) {
    // Starts at the length of the heading "loadout" and grows to the longest name.
    size_t width = 7;
    for (const Loadout& l : options.loadouts) width = std::max(width, l.name().size());
    out << "Win rate (%) by level, " << options.battles << " battles each, seed " << options.seed << "\n\n";
    out << std::left << std::setw(static_cast<int>(width)) << "loadout" << std::right;
    for (int map : options.maps) out << std::setw(6) << ("L" + std::to_string(map));
    out << '\n';
    for (size_t l = 0; l < options.loadouts.size(); ++l) {
        out << std::left << std::setw(static_cast<int>(width)) << options.loadouts[l].name() << std::right;
        // Picks this row's cells in stored order, which is the order of options.maps, so the
        // values fall under their level headings.
        for (const Cell& c : cells)
            if (c.loadout == static_cast<int>(l))
                out << std::setw(6) << std::fixed << std::setprecision(0) << winRate(c);
        out << '\n';
    }
    out << "\nPer level and loadout: mean battle length (s), coins, experience, health left\n\n";
    out << std::left << std::setw(6) << "level" << std::setw(static_cast<int>(width) + 2) << "loadout"
        << std::right << std::setw(7) << "win%" << std::setw(9) << "seconds" << std::setw(8) << "coins"
        << std::setw(8) << "exp" << std::setw(8) << "health" << '\n';
    // The precision stays set in the stream, so it is switched to one decimal for the seconds and
    // back to none for the columns after them.
    for (const Cell& c : cells) {
        out << std::left << std::setw(6) << c.map << std::setw(static_cast<int>(width) + 2)
            << options.loadouts[static_cast<size_t>(c.loadout)].name() << std::right << std::fixed
            << std::setprecision(0) << std::setw(7) << winRate(c) << std::setprecision(1) << std::setw(9)
            << mean(c.seconds, c.battles) << std::setprecision(0) << std::setw(8) << mean(c.coins, c.battles)
            << std::setw(8) << mean(c.experience, c.battles) << std::setw(8) << mean(c.health, c.battles);
        if (c.unfinished > 0) out << "  (" << c.unfinished << " undecided)";
        out << '\n';
    }
}

namespace {

constexpr int kChartWidth = 960, kChartHeight = 600;
// Margins around the plot, which is left with 640 by 490 pixels. The right one is wide because the
// legend stands in it.
constexpr int kLeft = 70, kRight = 250, kTop = 50, kBottom = 60;
constexpr SDL_Color kInk{30, 30, 30, 255};
constexpr SDL_Color kGrid{215, 215, 215, 255};
// Distinct line colours; they repeat, with a second dash pattern, past ten loadouts.
constexpr SDL_Color kPalette[] = {
    {31, 119, 180, 255},  {255, 127, 14, 255}, {44, 160, 44, 255},   {214, 39, 40, 255},
    {148, 103, 189, 255}, {140, 86, 75, 255},  {227, 119, 194, 255}, {127, 127, 127, 255},
    {188, 189, 34, 255},  {23, 190, 207, 255},
};
constexpr int kPaletteSize = sizeof kPalette / sizeof kPalette[0];

// y is the vertical middle of the text; x is its left edge, or its middle when centred is set.
// Text that can't be rendered is skipped without an error.
void putText(SDL_Surface* target, const std::string& text, int x, int y, int size, SDL_Color colour,
             bool centred = false) {
    engine::TextStyle style;
    style.size = size;
    SDL_Surface* glyphs = engine::renderText(text, style);
    if (!glyphs) return;
    SDL_SetSurfaceColorMod(glyphs, colour.r, colour.g, colour.b);
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
    SDL_Rect at{centred ? x - glyphs->w / 2 : x, y - glyphs->h / 2, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, target, &at);
    SDL_FreeSurface(glyphs);
}

// Draws the line three times shifted vertically and three times sideways. Vertical shifts alone
// would leave steep lines thin, and sideways shifts alone would do so to flat ones.
void thickLine(SDL_Renderer* r, int x0, int y0, int x1, int y1) {
    for (int d = -1; d <= 1; ++d) {
        SDL_RenderDrawLine(r, x0, y0 + d, x1, y1 + d);
        SDL_RenderDrawLine(r, x0 + d, y0, x1 + d, y1);
    }
}

}  // namespace

// Draws the shapes through a software renderer onto a surface, adds the text and saves it as a
// PNG. It needs a cell for each level and loadout, in the order simulate() returns them.
bool writeChart(const std::string& path, const Options& options, const std::vector<Cell>& cells,
                const std::string& resourceRoot, std::string& error) {
    if (!resourceRoot.empty()) engine::setFontResourceRoot(resourceRoot);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kChartWidth, kChartHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("cannot make the chart's picture: ") + SDL_GetError();
        return false;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        error = std::string("cannot draw the chart: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return false;
    }
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_RenderClear(r);
    const int plotW = kChartWidth - kLeft - kRight, plotH = kChartHeight - kTop - kBottom;
    const size_t levels = options.maps.size();
    // Spreads the levels evenly over the plot: five stand at x 70, 230, 390, 550 and 710. A single
    // level goes in the middle, which also avoids dividing by zero.
    const auto xAt = [&](size_t i) {
        return kLeft +
               (levels <= 1 ? plotW / 2 : static_cast<int>(i * static_cast<size_t>(plotW) / (levels - 1)));
    };
    // Screen y grows downwards, so the rate is subtracted from the bottom edge: 0% is at y 540,
    // 50% at 295 and 100% at 50.
    const auto yAt = [&](double rate) {
        return kTop + plotH - static_cast<int>(std::lround(rate / 100.0 * plotH));
    };
    // Grid and axes.
    SDL_SetRenderDrawColor(r, kGrid.r, kGrid.g, kGrid.b, 255);
    for (int p = 0; p <= 100; p += 20) SDL_RenderDrawLine(r, kLeft, yAt(p), kLeft + plotW, yAt(p));
    for (size_t i = 0; i < levels; ++i) SDL_RenderDrawLine(r, xAt(i), kTop, xAt(i), kTop + plotH);
    SDL_SetRenderDrawColor(r, kInk.r, kInk.g, kInk.b, 255);
    SDL_RenderDrawLine(r, kLeft, kTop, kLeft, kTop + plotH);
    SDL_RenderDrawLine(r, kLeft, kTop + plotH, kLeft + plotW, kTop + plotH);
    // Lines, one a loadout, with a dot at each level.
    for (size_t l = 0; l < options.loadouts.size(); ++l) {
        const SDL_Color c = kPalette[l % kPaletteSize];
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
        // Negative means there is no previous point yet, so the first level gets a dot but no
        // line.
        int px = -1, py = -1;
        for (size_t i = 0; i < levels; ++i) {
            const Cell& cell = cells[i * options.loadouts.size() + l];
            const int x = xAt(i), y = yAt(winRate(cell));
            // From the eleventh loadout on, just the segments ending at an odd index are drawn: 0
            // to 1 and 2 to 3, with a gap between 1 and 2.
            if (px >= 0 && (l / kPaletteSize == 0 || (i % 2) == 1)) thickLine(r, px, py, x, y);
            const SDL_Rect dot{x - 4, y - 4, 9, 9};
            SDL_RenderFillRect(r, &dot);
            px = x;
            py = y;
        }
        // Legend rows are 22 pixels apart, starting at y 60. The names drawn later repeat this
        // formula, so the two must change together.
        const int ly = kTop + 10 + static_cast<int>(l) * 22;
        const SDL_Rect swatch{kLeft + plotW + 24, ly - 3, 28, 7};
        SDL_RenderFillRect(r, &swatch);
    }
    // Presenting carries out any drawing still queued, so the shapes are on the surface before the
    // text is laid over them. The surface outlives its renderer.
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    // Text last, straight onto the picture.
    putText(surface,
            "Win rate by level (" + std::to_string(options.battles) + " battles each, seed " +
                std::to_string(options.seed) + ")",
            kChartWidth / 2, kTop / 2, 20, kInk, true);
    for (int p = 0; p <= 100; p += 20) putText(surface, std::to_string(p) + "%", 18, yAt(p), 14, kInk);
    for (size_t i = 0; i < levels; ++i)
        putText(surface, "L" + std::to_string(options.maps[i]), xAt(i), kTop + plotH + 18, 15, kInk, true);
    putText(surface, "level", kLeft + plotW / 2, kChartHeight - 16, 15, kInk, true);
    for (size_t l = 0; l < options.loadouts.size(); ++l)
        putText(surface, options.loadouts[l].name(), kLeft + plotW + 60, kTop + 10 + static_cast<int>(l) * 22,
                14, kInk);
    // The surface is released whether or not saving worked, after the error text has been taken.
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) error = "cannot write " + path + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace balance
