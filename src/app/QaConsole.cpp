/*
 * Runs test scripts line by line against the game's globals, settings and levels. runLine() splits
 * a line into words, handles `expect` itself and finds other commands in one table shared by all
 * consoles. A handler returns an empty string when it succeeds and an error text otherwise, which
 * runLine() prints with the line number and turns into kScriptError. run() stops at the first line
 * that does not give kOk, so later lines can rely on the earlier ones having worked.
 */
#include "app/QaConsole.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "app/Autoplay.h"
#include "app/Exerciser.h"
#include "app/QaEngineCommands.h"
#include "app/QaInputCommands.h"
#include "engine/base/Ref.h"
#include "engine/platform/UserDefault.h"
#include "state/GlobalRegistry.h"
#include "state/LevelTable.h"
#include "state/init_game.h"

namespace {

// The table is built on first use, so commands can be added during static start-up in any order.
// std::less<> lets a string_view be looked up without making a string.
std::map<std::string, QaConsole::Handler, std::less<>>& commands() {
    static std::map<std::string, QaConsole::Handler, std::less<>> table;
    return table;
}

// Whole numbers get "%.0f" because "%g" keeps six digits and would show 1000000 as 1e+06.
std::string formatNumber(double value, bool integral) {
    char text[32];
    std::snprintf(text, sizeof text, integral ? "%.0f" : "%g", value);
    return text;
}

// A global with an optional index: "Coin", "achieveIsComplete[3]".
struct GlobalRef {
    const GlobalEntry* entry = nullptr;
    unsigned index = 0;
};

// Returns an error text, or an empty string once `ref` is complete; `ref` is not to be used after
// an error.
std::string resolveGlobal(std::string_view text, GlobalRef& ref) {
    std::string_view name = text;
    std::optional<unsigned> index;
    if (const size_t open = text.find('['); open != std::string_view::npos) {
        // With ']' required at the end, the text is at least two longer than `open`, so the length
        // below cannot wrap round. For "achieveIsComplete[3]" `open` is 17 and the size 20, which
        // leaves the one character "3".
        if (text.back() != ']') return "bad index in " + std::string(text);
        name = text.substr(0, open);
        index = parseNumber<unsigned>(text.substr(open + 1, text.size() - open - 2));
        if (!index) return "bad index in " + std::string(text);
    }
    ref.entry = findGlobal(name);
    if (!ref.entry) return "unknown global " + std::string(name);
    if (index && *index >= ref.entry->count)
        return std::string(name) + " has " + std::to_string(ref.entry->count) + " entries";
    // An array without an index is refused, not read as entry 0. A global with a single entry can
    // be written as NAME or NAME[0].
    if (!index && ref.entry->count > 1)
        return std::string(name) + " is an array of " + std::to_string(ref.entry->count) + ": give an index";
    ref.index = index.value_or(0);
    return {};
}

std::string formatStored(const char* key) {
    const auto stored = engine::UserDefault::getInstance()->lookup(key);
    if (!stored) return "(absent)";
    return formatNumber(stored->value, stored->type != engine::UserDefault::Type::Float);
}

// What `expect` compares: a number, or the scene's name.
struct Observed {
    std::string shown;
    std::optional<double> number;
    bool isFloat = false;  // a float global: compared at its own precision
};

// Accepts "scene", "count:LIST", "setting:KEY" or a global. The special forms are tested first, so
// a global with such a name could not be reached from here.
std::string observe(std::string_view name, Observed& seen) {
    if (name == "scene") {
        seen.shown = runningSceneName();
        return {};
    }
    if (name.starts_with("count:")) {
        const GlobalEntry* list = findGlobal(name.substr(6));
        if (!list || list->type != GlobalType::List) return "no shared list " + std::string(name.substr(6));
        seen.number = readGlobal(*list);
        seen.shown = formatNumber(*seen.number, true);
        return {};
    }
    if (name.starts_with("setting:")) {
        const std::string key(name.substr(8));
        if (key.empty()) return "setting: needs a key";
        // A missing setting is no script error: `number` stays empty and the text becomes
        // "(absent)", which a failed `expect` then prints.
        if (const auto stored = engine::UserDefault::getInstance()->lookup(key.c_str()))
            seen.number = stored->value;
        seen.shown = formatStored(key.c_str());
        return {};
    }
    GlobalRef ref;
    if (std::string wrong = resolveGlobal(name, ref); !wrong.empty()) return wrong;
    seen.number = readGlobal(*ref.entry, ref.index);
    seen.shown = formatGlobal(*ref.entry, ref.index);
    seen.isFloat = ref.entry->type == GlobalType::Float;
    return {};
}

using Args = std::vector<std::string>;

std::string needArgs(const Args& args, size_t count, const char* usage) {
    return args.size() == count ? std::string() : std::string("usage: ") + usage;
}

std::string cmdGet(QaConsole& console, const Args& args) {
    if (auto wrong = needArgs(args, 1, "get NAME or get NAME[I]"); !wrong.empty()) return wrong;
    GlobalRef ref;
    if (auto wrong = resolveGlobal(args[0], ref); !wrong.empty()) return wrong;
    console.out() << args[0] << " = " << formatGlobal(*ref.entry, ref.index) << '\n';
    return {};
}

std::string cmdSet(QaConsole&, const Args& args) {
    if (auto wrong = needArgs(args, 2, "set NAME VALUE"); !wrong.empty()) return wrong;
    GlobalRef ref;
    if (auto wrong = resolveGlobal(args[0], ref); !wrong.empty()) return wrong;
    if (!ref.entry->writable) return args[0] + " cannot be written";
    const auto value = parseNumber<double>(args[1]);
    // Text that is no number and a value that writeGlobal() turns down give the same message.
    if (!value || !writeGlobal(*ref.entry, ref.index, *value))
        return "bad value for " + args[0] + ": " + args[1];
    return {};
}

std::string cmdCount(QaConsole& console, const Args& args) {
    if (auto wrong = needArgs(args, 1, "count NAME"); !wrong.empty()) return wrong;
    const GlobalEntry* list = findGlobal(args[0]);
    if (!list || list->type != GlobalType::List) return "no shared list " + args[0];
    console.out() << args[0] << " = " << formatGlobal(*list) << '\n';
    return {};
}

std::string cmdSetting(QaConsole& console, const Args& args) {
    if (auto wrong = needArgs(args, 1, "setting KEY"); !wrong.empty()) return wrong;
    console.out() << args[0] << " = " << formatStored(args[0].c_str()) << '\n';
    return {};
}

// The script names the type because the store has a separate setter for each. The value is parsed
// first, so a bad one leaves the setting as it was.
std::string cmdSettingSet(QaConsole&, const Args& args) {
    if (auto wrong = needArgs(args, 3, "setting-set KEY int|bool|float VALUE"); !wrong.empty()) return wrong;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const char* key = args[0].c_str();
    if (args[1] == "int") {
        const auto v = parseNumber<int>(args[2]);
        if (!v) return "not an int: " + args[2];
        store->setIntegerForKey(key, *v);
    } else if (args[1] == "bool") {
        if (args[2] != "0" && args[2] != "1") return "not a bool (0 or 1): " + args[2];
        store->setBoolForKey(key, args[2] == "1");
    } else if (args[1] == "float") {
        const auto v = parseNumber<float>(args[2]);
        if (!v) return "not a float: " + args[2];
        store->setFloatForKey(key, *v);
    } else {
        return "type must be int, bool or float, not " + args[1];
    }
    return {};
}

std::string cmdInitGame(QaConsole&, const Args& args) {
    if (auto wrong = needArgs(args, 23, "init-game P1 ... P23"); !wrong.empty()) return wrong;
    // Both arrays use the parameter's own position, one less than its number: parameter 16 is
    // floats[15], and ints[15] stays 0. The reads further down must match the isFloat test.
    int ints[23] = {};
    float floats[23] = {};
    for (size_t i = 0; i < 23; ++i) {
        const bool isFloat = i == 15 || i == 19 || i == 22;  // parameters 16, 20 and 23
        if (isFloat) {
            const auto v = parseNumber<float>(args[i]);
            if (!v) return "parameter " + std::to_string(i + 1) + " is not a number: " + args[i];
            floats[i] = *v;
        } else {
            // Parameters 11 to 14 pass through here too, so they must be valid ints although their
            // values are dropped.
            const auto v = parseNumber<int>(args[i]);
            if (!v) return "parameter " + std::to_string(i + 1) + " is not an int: " + args[i];
            ints[i] = *v;
        }
    }
    // The rush count divides the number of enemies.
    if (static_cast<long>(ints[20]) + ints[21] == 0) return "parameters 21 and 22 must not add up to 0";
    // The order of the level table's columns; 11 to 14 are kept for old scripts and not read.
    LevelRow row{};
    for (size_t i = 0; i < row.weights.size(); ++i) row.weights[i] = ints[i];
    row.enemies = ints[14];
    row.spawnSeconds = floats[15];
    row.night = ints[16];
    row.field = ints[17];
    row.content = ints[18];
    row.spawnY = floats[19];
    row.calm = ints[20];
    row.rush = ints[21];
    row.pauseSeconds = floats[22];
    init_game(row);
    return {};
}

std::string cmdEnterBattle(QaConsole&, const Args& args) {
    if (auto wrong = needArgs(args, 0, "enter-battle"); !wrong.empty()) return wrong;
    enterBattle();
    return {};
}

std::string cmdStartLevel(QaConsole&, const Args& args) {
    if (auto wrong = needArgs(args, 1, "start-level MAP"); !wrong.empty()) return wrong;
    const auto map = parseNumber<int>(args[0]);
    if (!map || *map < 1 || *map > kLevelCount) return "map must be 1 to 9, not " + args[0];
    // The level is set up before the battle is entered. A script that uses init-game and
    // enter-battle needs the same order.
    init_game_for_map(*map);
    enterBattle();
    return {};
}

void addBuiltInCommands() {
    // Both the constructor and command() come here, and whichever is first fills the table. The
    // flag is set before the commands are added, so a call to command() while they are being added
    // would not start over.
    static bool added = false;
    if (added) return;
    added = true;
    QaConsole::addCommand("get", cmdGet);
    QaConsole::addCommand("set", cmdSet);
    QaConsole::addCommand("count", cmdCount);
    QaConsole::addCommand("setting", cmdSetting);
    QaConsole::addCommand("setting-set", cmdSettingSet);
    QaConsole::addCommand("init-game", cmdInitGame);
    QaConsole::addCommand("enter-battle", cmdEnterBattle);
    QaConsole::addCommand("start-level", cmdStartLevel);
    addEngineCommands();
    addInputCommands();
    addAutoplayCommand();
    addExerciserCommands();
}

struct Comparison {
    std::string_view op;
    bool (*holds)(double actual, double wanted);
};
constexpr Comparison kComparisons[] = {
    {"==", [](double a, double b) { return a == b; }}, {"!=", [](double a, double b) { return a != b; }},
    {"<", [](double a, double b) { return a < b; }},   {"<=", [](double a, double b) { return a <= b; }},
    {">", [](double a, double b) { return a > b; }},   {">=", [](double a, double b) { return a >= b; }},
};

// `holds` is set only when the returned text is empty, so the caller must look at the text first.
// `shown` may already be filled when an error comes back.
std::string checkExpectation(const Args& args, bool& holds, std::string& shown) {
    if (args.size() != 3) return "usage: expect NAME OP VALUE";
    const Comparison* comparison = nullptr;
    for (const Comparison& c : kComparisons)
        if (c.op == args[1]) comparison = &c;
    if (!comparison) return "unknown comparison " + args[1];
    Observed seen;
    if (std::string wrong = observe(args[0], seen); !wrong.empty()) return wrong;
    shown = seen.shown;
    if (args[0] == "scene") {
        if (args[1] != "==" && args[1] != "!=") return "scene compares with == or != only";
        // Equality must agree with the operator: when the names match, "==" gives true == true and
        // holds, while "!=" gives true == false and fails.
        holds = (seen.shown == args[2]) == (args[1] == "==");
        return {};
    }
    auto wanted = parseNumber<double>(args[2]);
    if (!wanted) return "not a number: " + args[2];
    // "HURT_NPC1 == 0.3" means the float nearest 0.3, as `get` shows it.
    if (seen.isFloat) wanted = static_cast<float>(*wanted);
    // An absent setting fails every comparison.
    holds = seen.number && comparison->holds(*seen.number, *wanted);
    return {};
}

}  // namespace

// Adding a name again replaces its handler. A handler added before the built-in ones are in gives
// way to a built-in of the same name.
void QaConsole::addCommand(std::string name, Handler handler) {
    commands()[std::move(name)] = std::move(handler);
}

// An unknown name gives an empty Handler, which the caller must test before calling. `expect` is
// not in the table and so is not found here.
QaConsole::Handler QaConsole::command(std::string_view name) {
    addBuiltInCommands();
    const auto found = commands().find(name);
    return found == commands().end() ? Handler() : found->second;
}

QaConsole::QaConsole(std::ostream& out, std::ostream& err) : out_(out), err_(err) { addBuiltInCommands(); }

int QaConsole::run(std::istream& script) {
    int number = 0;
    for (std::string line; std::getline(script, line);) {
        // The number goes up for blank and comment lines too, so messages match the script's real
        // lines.
        if (const int code = runLine(line, ++number); code != kOk) return code;
    }
    return kOk;
}

int QaConsole::runLine(std::string_view line, int lineNumber) {
    line_ = lineNumber;
    std::istringstream words{std::string(line)};
    std::string name;
    // '#' starts a comment only at the first word; further along it is an ordinary argument. Words
    // are split at white space without quoting, so no argument can hold a space.
    if (!(words >> name) || name.starts_with('#')) return kOk;
    Args args;
    for (std::string word; words >> word;) args.push_back(word);

    std::string wrong;
    // `expect` is handled here because it has three outcomes, and a handler's text can only tell
    // success from error. A comparison that does not hold returns kExpectFailed and is reported on
    // out_, not err_.
    if (name == "expect") {
        bool holds = true;
        std::string shown;
        wrong = checkExpectation(args, holds, shown);
        if (wrong.empty() && !holds) {
            out_ << "expect failed at line " << line_ << ": " << args[0] << " = " << shown << '\n';
            out_.flush();
            return kExpectFailed;
        }
    } else if (const auto found = commands().find(name); found != commands().end()) {
        wrong = found->second(*this, args);
    } else {
        wrong = "unknown command " + name;
    }
    // Flushed before the error is written, so the two streams stay in order when they share a
    // terminal.
    out_.flush();
    if (!wrong.empty()) {
        err_ << "script:" << line_ << ": " << wrong << '\n';
        return kScriptError;
    }
    return kOk;
}

std::string openScriptFile(const std::string& path, std::ifstream& file) {
    // A folder opens as a stream that reads as empty: it would run nothing and succeed.
    std::error_code error;
    // The error_code form does not throw. A path that does not exist gives false here and is
    // reported by the failed open below.
    if (std::filesystem::is_directory(path, error)) return path + " is a folder, not a script file";
    file.open(path);
    if (!file) return "cannot open " + path;
    return {};
}

int runQaScript(const std::string& path) {
    QaConsole console(std::cout, std::cerr);
    // This value stands if the file cannot be opened, since no line then runs to give another.
    int code = QaConsole::kScriptError;
    std::ifstream file;
    if (path == "-") {
        code = console.run(std::cin);
    } else if (std::string wrong = openScriptFile(path, file); wrong.empty()) {
        code = console.run(file);
    } else {
        std::cerr << "script:0: " << wrong << '\n';
    }
    // A touch or a node made since the last frame waits in the autorelease
    // pool; the end of the script is the end of that frame.
    engine::AutoreleasePool::instance().drain();
    return code;
}
