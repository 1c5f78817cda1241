/*
 * Plays the game at random from a seed by making up console lines and running them through the
 * console. The exercise command runs the preamble, then asks nextEvent for one line after another;
 * the choice depends on the live director and scene, so a line has to run before the next is asked
 * for. Gestures of several lines are queued and handed out one line a call. Exercise and replay
 * share runChecked, which stops at the first refused line or out-of-range global. The command
 * functions return an error text, empty on success.
 */
#include "app/Exerciser.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "app/Autoplay.h"
#include "app/QaConsole.h"
#include "app/QaEngineCommands.h"
#include "app/Startup.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/UserDefault.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/MenuItem.h"
#include "state/globals.h"

namespace {

enum class Event { Button, Tap, Drag, Hold, Frames, Step, Back, StartLevel, Autoplay, Wild, Lose };
struct Weighted {
    Event event;
    int weight;
};
// Mostly what a player does (buttons, taps, time); now and then what no player would.
constexpr Weighted kEvents[] = {
    {Event::Button, 30},  {Event::Tap, 12}, {Event::Drag, 6}, {Event::Hold, 4},
    {Event::Frames, 22},  {Event::Step, 2}, {Event::Back, 4}, {Event::StartLevel, 2},
    {Event::Autoplay, 3}, {Event::Wild, 2}, {Event::Lose, 1},
};
// The weights add up to 88, so a weight is a share of 88 and not a percentage. Summing the table
// here lets a row be added without touching the roll in nextEvent.
constexpr int totalWeight() {
    int sum = 0;
    for (const Weighted& w : kEvents) sum += w.weight;
    return sum;
}

// Huge values, values just past an edge (-0.01, 800.01) and exact edges (0, 480), drawn for either
// axis alike.
constexpr float kWildValues[] = {-1e30f, 1e30f, -100000.0f, 100000.0f, -0.01f, 0.0f, 800.01f, 480.0f, -1.0f};

std::string format(const char* command, float x, float y) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %.2f %.2f", command, x, y);
    return text;
}

bool shownAndEnabled(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

void collectButtons(const engine::Node* node, std::vector<engine::Point>& out) {
    // A hidden node ends the descent, so nothing beneath it is collected, whatever its own visible
    // flag says.
    if (!node->isVisible()) return;
    if (const auto* item = dynamic_cast<const engine::MenuItem*>(node);
        item && item->isEnabled() && shownAndEnabled(item)) {
        const engine::Size size = item->getContentSize();
        // The centre is taken in the item's own space and then converted, so the placing of its
        // parents counts: an item of 120 by 40 starts from (60, 20).
        out.push_back(item->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2)));
    }
    for (const engine::Node* child : node->getChildren()) collectButtons(child, out);
}

}  // namespace

std::vector<engine::Point> Exerciser::buttonsOnScreen() {
    std::vector<engine::Point> found;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        collectButtons(scene, found);
    return found;
}

std::vector<std::string> Exerciser::preamble(uint32_t seed) {
    return {"seed " + std::to_string(seed), "date 2027-03-01 10:00:00", "launch", "frames 2"};
}

// With an empty command the text starts with a space, which substr drops: " 12.00 34.00" becomes
// "12.00 34.00", ready to follow any command word.
std::string Exerciser::pointOnScreen() { return format("", between(0, 800), between(0, 480)).substr(1); }

std::string Exerciser::wildPoint() {
    auto pick = [this] {
        // Two times in three below(3) is not 0 and the value comes from the table; otherwise it
        // lies between -900 and 1700. Each axis picks for itself, so one can be extreme while the
        // other is ordinary.
        return below(3) ? kWildValues[below(static_cast<int>(std::size(kWildValues)))] : between(-900, 1700);
    };
    const float x = pick(), y = pick();
    char text[64];
    // %g keeps 1e30 short as 1e+30, where %.2f would write out more than thirty digits.
    std::snprintf(text, sizeof text, "%g %g", x, y);
    return text;
}

std::string Exerciser::nextEvent() {
    // The game was left through its exit: start it again, as the player would.
    if (engine::Director::getInstance()->isEnded()) {
        // What is left of a gesture belonged to the game that ended, so it is dropped rather than
        // played into the new one.
        queued_.clear();
        return "relaunch";
    }
    // A gesture under way goes before a new roll, so its lines come out in order with no other
    // event between them.
    if (!queued_.empty()) {
        std::string line = std::move(queued_.front());
        queued_.erase(queued_.begin());
        return line;
    }
    // The roll is 0 to 87 and each row passed takes its weight off. A roll of 45 leaves 15 after
    // Button (30) and 3 after Tap (12); 3 is less than the 6 of Drag, so Drag is chosen.
    int roll = below(totalWeight());
    Event event = Event::Frames;
    for (const Weighted& w : kEvents) {
        if (roll < w.weight) {
            event = w.event;
            break;
        }
        roll -= w.weight;
    }
    switch (event) {
        case Event::Button: {
            // Collected anew for each button event, since the line before may have changed the
            // screen.
            const std::vector<engine::Point> buttons = buttonsOnScreen();
            if (buttons.empty()) return "tap " + pointOnScreen();
            const engine::Point at = buttons[static_cast<size_t>(below(static_cast<int>(buttons.size())))];
            return format("tap", at.x + between(-3, 3), at.y + between(-3, 3));
        }
        case Event::Tap:
            return "tap " + pointOnScreen();
        case Event::Drag: {
            float x = between(0, 800), y = between(0, 480);
            // Two to seven moves, each at most 60 units from the last on either axis, about half
            // of them followed by 1 to 4 frames. Nothing clamps x and y, so a drag can wander off
            // the 800 by 480 area.
            const int moves = 2 + below(6);
            for (int i = 0; i < moves; ++i) {
                x += between(-60, 60);
                y += between(-60, 60);
                queued_.push_back(format("move", x, y));
                if (below(2)) queued_.push_back("frames " + std::to_string(1 + below(4)));
            }
            queued_.push_back(format("up", x, y));
            return format("down", between(0, 800), between(0, 480));
        }
        case Event::Hold: {
            const std::string at = pointOnScreen();
            // The press is returned now and the rest queued: 10 to 89 frames pass before the
            // release at the same point.
            queued_.push_back("frames " + std::to_string(10 + below(80)));
            queued_.push_back("up " + at);
            return "down " + at;
        }
        case Event::Frames:
            return "frames " + std::to_string(1 + below(12));
        case Event::Step: {
            char text[32];
            std::snprintf(text, sizeof text, "step %.2f", between(0.5f, 3.0f));
            return text;
        }
        case Event::Back:
            return "key back";
        case Event::StartLevel:
            return "start-level " + std::to_string(1 + below(9));
        case Event::Autoplay:
            return below(2) ? "autoplay on" : "autoplay off";
        case Event::Wild: {
            static constexpr const char* kKinds[] = {"tap", "down", "move", "up"};
            return std::string(kKinds[below(4)]) + " " + wildPoint();
        }
        case Event::Lose:
            return "set player_blood 0";
    }
    // Each case above returns; this line only gives the function a value on the path after the
    // switch.
    return "frames 1";
}

std::string Exerciser::brokenInvariant() {
    struct Range {
        const char* name;
        const int* value;
        int low, high;
    };
    // The rows hold addresses, so each call reads the values of that moment. Where the upper bound
    // is INT32_MAX only a negative value can fail; GOAL and PLAYER_LEVEL have real ceilings.
    const Range ranges[] = {
        {"Coin", &Coin, 0, INT32_MAX},
        {"GOAL", &GOAL, 0, 60000},
        {"PLAYER_LEVEL", &PLAYER_LEVEL, 0, 15},
        {"achieveKillSoldier", &achieveKillSoldier, 0, INT32_MAX},
        {"achieveKillArmored", &achieveKillArmored, 0, INT32_MAX},
        {"achieveKillBattlePlane", &achieveKillBattlePlane, 0, INT32_MAX},
        {"MISSIONKILL", &MISSIONKILL, 0, INT32_MAX},
        {"K_bubing", &K_bubing, 0, INT32_MAX},
        {"K_cheliang", &K_cheliang, 0, INT32_MAX},
        {"K_tank", &K_tank, 0, INT32_MAX},
        {"K_airplane", &K_airplane, 0, INT32_MAX},
    };
    for (const Range& r : ranges)
        if (*r.value < r.low || *r.value > r.high)
            return std::string(r.name) + " = " + std::to_string(*r.value) + " is out of range";
    return {};
}

namespace {

// Runs the lines one by one, checking the invariants after each; a line the
// console refuses or a broken invariant ends the run with an error naming it.
std::string runChecked(QaConsole& console, const std::string& line, long number) {
    const int code = console.runLine(line, static_cast<int>(number));
    if (code != QaConsole::kOk) return "line " + std::to_string(number) + " failed: " + line;
    // Checking after each line that passed names the line that broke the value, not a later one
    // that tripped over it.
    if (std::string broken = Exerciser::brokenInvariant(); !broken.empty())
        return "after line " + std::to_string(number) + " (" + line + "): " + broken;
    return {};
}

std::string cmdExercise(QaConsole& console, const std::vector<std::string>& args) {
    if (args.size() < 2 || args.size() > 3) return "usage: exercise SEED EVENTS [LOG]";
    const auto seed = parseNumber<uint32_t>(args[0]);
    if (!seed) return "seed must be 0 to 4294967295, not " + args[0];
    const auto events = parseNumber<long>(args[1]);
    if (!events || *events < 0) return "events must be 0 or more, not " + args[1];
    std::ofstream log;
    if (args.size() == 3) {
        log.open(args[2], std::ios::trunc);
        if (!log) return "cannot write " + args[2];
    }
    // Each line reaches the log before it runs: after a crash the log is the script that shows it.
    long number = 0;
    auto run = [&](const std::string& line) {
        // std::endl also flushes the stream; a line still in the buffer would be lost in a crash.
        if (log.is_open()) log << line << std::endl;
        return runChecked(console, line, ++number);
    };
    for (const std::string& line : Exerciser::preamble(*seed))
        if (std::string wrong = run(line); !wrong.empty()) return wrong;
    Exerciser exerciser(*seed);
    std::map<std::string, long> byScene;  // events played on each screen, by its root's type
    for (long i = 0; i < *events; ++i) {
        if (std::string wrong = run(exerciser.nextEvent()); !wrong.empty()) return wrong;
        // Read after the event has run, so an event that changes the screen counts for the screen
        // it led to.
        ++byScene[runningSceneName()];
    }
    console.out() << "exercise " << *seed << ": " << *events << " events;";
    for (const auto& [scene, count] : byScene) console.out() << ' ' << scene << ' ' << count;
    console.out() << '\n';
    return {};
}

// A new start of the program: fresh globals and director, the store read again from its file.
std::string cmdRelaunch(QaConsole&, const std::vector<std::string>& args) {
    if (!args.empty()) return "usage: relaunch";
    Autoplay::shared().setEnabled(false);
    engine::Director::getInstance()->resetForTests();
    engine::NotificationCenter::getInstance()->removeAll();
    resetStartupForTests();
    resetGlobals();
    engine::UserDefault::destroyInstance();
    engine::TextureCache::getInstance()->setWaitForLoads(true);
    // Comes last, so that the start-up meets state already reset; 800 by 480 is also the area the
    // random taps are drawn from.
    rendererStarted(800, 480);
    return {};
}

// A session may replay others; one that replays itself, however far down,
// would never end (and ran out of stack).
constexpr size_t kMostNestedReplays = 16;

std::string cmdReplay(QaConsole& console, const std::vector<std::string>& args) {
    if (args.size() != 1) return "usage: replay FILE";
    // Static because a replay line inside a file comes back into this function through the
    // console: this is the stack of files being replayed, outermost first.
    static std::vector<std::filesystem::path> replaying;
    std::ifstream in;
    if (std::string wrong = openScriptFile(args[0], in); !wrong.empty()) return wrong;
    std::error_code error;
    // Resolved so that two spellings of one file, such as a.txt and ./a.txt, compare equal; if
    // that fails the path is used as typed.
    std::filesystem::path file = std::filesystem::weakly_canonical(args[0], error);
    if (error) file = args[0];
    if (std::find(replaying.begin(), replaying.end(), file) != replaying.end())
        return args[0] + " is being replayed already: a session cannot replay itself";
    // Catches long chains of different files, which the check above lets through: with sixteen
    // under way the seventeenth is refused.
    if (replaying.size() >= kMostNestedReplays)
        return "replays nest deeper than " + std::to_string(kMostNestedReplays) + " at " + args[0];
    replaying.push_back(file);
    std::string wrong;
    long number = 0;
    // An error ends the loop rather than returning, so the file still comes off the stack and can
    // be replayed again later.
    for (std::string line; wrong.empty() && std::getline(in, line);)
        wrong = runChecked(console, line, ++number);
    replaying.pop_back();
    return wrong;
}

// Grouped writes for the crash test: group i sets a few of eight keys and
// "churn_last" to i in one all-or-nothing write. Each group is named on
// standard output before it is written and confirmed after the store took it,
// so whoever kills the game mid-write knows what the file must hold.
std::string cmdStoreChurn(QaConsole&, const std::vector<std::string>& args) {
    if (args.size() != 2) return "usage: store-churn SEED GROUPS";
    const auto seed = parseNumber<uint32_t>(args[0]);
    if (!seed) return "seed must be 0 to 4294967295, not " + args[0];
    const auto groups = parseNumber<int>(args[1]);
    if (!groups || *groups < 0) return "groups must be 0 to 2147483647, not " + args[1];
    std::mt19937 random(*seed);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Numbering goes on from the last group the store holds: with churn_last at 40, three groups
    // are 41, 42 and 43.
    const int start = store->getIntegerForKey("churn_last");
    if (start > INT32_MAX - *groups) return "the store already holds churn_last " + std::to_string(start);
    for (int i = start + 1; i <= start + *groups; ++i) {
        std::vector<std::string> keys;
        // Each key is taken one time in three, so a group can have none of them and then writes
        // churn_last alone.
        for (int k = 0; k < 8; ++k)
            if (std::uniform_int_distribution<int>(0, 2)(random) == 0)
                keys.push_back("churn_" + std::to_string(k));
        std::string named = "group " + std::to_string(i);
        for (const std::string& key : keys) named += " " + key;
        std::printf("%s\n", named.c_str());
        // Output to a pipe is usually buffered; without the flush a kill during the write could
        // lose the group's name.
        std::fflush(stdout);
        const bool kept = store->writeTogether([&] {
            for (const std::string& key : keys) store->setIntegerForKey(key.c_str(), i);
            store->setIntegerForKey("churn_last", i);
        });
        if (!kept) return "the store refused group " + std::to_string(i);
        std::printf("confirmed %d\n", i);
        std::fflush(stdout);
    }
    return {};
}

}  // namespace

// Exercise depends on relaunch being registered too, since nextEvent hands it out as a console
// line.
void addExerciserCommands() {
    QaConsole::addCommand("store-churn", cmdStoreChurn);
    QaConsole::addCommand("exercise", cmdExercise);
    QaConsole::addCommand("replay", cmdReplay);
    QaConsole::addCommand("relaunch", cmdRelaunch);
}
