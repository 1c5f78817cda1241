#pragma once

// The balance simulator: plays levels many times with the autoplay bot, headless and
// in this process, for a set of loadouts, and sums up how each level treats each one.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace balance {

// What the player takes into a battle.
struct Loadout {
    // 0 the basic machine gun; 1 to 4 the guns of the gun shop by the gun in hand:
    // 1 gold machine gun, 2 rocket launcher, 3 heavy rocket launcher, 4 shotgun.
    int gun = 0;
    int level = 0;           // the bought gun's upgrade level, 0 to 8
    bool mercenary = false;  // hired and taken along, at upgrade level 0
    bool items = false;      // a stock of every item
    std::string name() const;
};

inline constexpr int kMaxGunLevel = 8;

// "basic", "gold:8", "rocket:0+merc", "shotgun:4+merc+items"; nothing and `error` set when wrong.
std::optional<Loadout> parseLoadout(std::string_view text, std::string& error);
// The ten shown in the README.
std::vector<Loadout> defaultLoadouts();
// The basic gun and every bought gun at every level, each with and without mercenary and items.
std::vector<Loadout> allLoadouts();

struct BattleResult {
    bool won = false;
    bool finished = false;  // false: the time limit ended it
    double seconds = 0;     // of play, until the battle was decided
    int coins = 0;
    int experience = 0;
    double health = 0;  // the player's, at the end
};

// One battle on map 1 to 9 from a fresh saved game. The saved game lives in memory only, and the
// store stays so afterwards: `UserDefault::setMemoryOnly(false)` brings the file back.
BattleResult playBattle(int map, const Loadout& loadout, uint32_t seed);

// The seed of one battle, the same whatever the number of workers.
uint32_t battleSeed(uint32_t seed, int map, int loadout, int battle);

struct Options {
    std::vector<int> maps;
    std::vector<Loadout> loadouts;
    int battles = 100;
    int jobs = 1;
    uint32_t seed = 1;
};

// The sums of one level and loadout.
struct Cell {
    int map = 0;
    int loadout = 0;  // index into Options::loadouts
    int battles = 0, wins = 0, unfinished = 0;
    double seconds = 0, coins = 0, experience = 0, health = 0;
};

// Plays every battle on `jobs` worker processes; `progress(done, total)` is called as
// results come in. Cells come map by map, loadout by loadout. Empty with `error` set
// when a worker fails.
std::vector<Cell> simulate(const Options& options, const std::function<void(int, int)>& progress,
                           std::string& error);

void writeCsv(std::ostream& out, const Options& options, const std::vector<Cell>& cells);
void writeSummary(std::ostream& out, const Options& options, const std::vector<Cell>& cells);
// Win rate by level, one line a loadout, as a PNG; false and `error` set when it cannot be written.
bool writeChart(const std::string& path, const Options& options, const std::vector<Cell>& cells,
                const std::string& resourceRoot, std::string& error);

}  // namespace balance
