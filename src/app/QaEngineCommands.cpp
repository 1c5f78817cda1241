#include "app/QaEngineCommands.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <typeinfo>
#include <vector>

#include "app/QaConsole.h"
#include "app/Startup.h"
#include "engine/app/AppLoop.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/TextureCache.h"
#include "frontend/TexturnLoad.h"
#include "state/GameSettings.h"
#include "state/Text.h"
#include "state/globals.h"

namespace {

using Args = std::vector<std::string>;

engine::Director* director() { return engine::Director::getInstance(); }

// Empty means the director's own step, so handing setConsoleFrameStep an empty function brings the
// default back.
std::function<bool()>& frameStep() {
    static std::function<bool()> step;
    return step;
}

std::function<void()>& beforeFrame() {
    static std::function<void()> hook;
    return hook;
}

// False when the window the script plays in was closed.
bool stepFrames(long frames) {
    for (long i = 0; i < frames; ++i) {
        if (beforeFrame()) beforeFrame()();
        if (!frameStep())
            director()->stepFrame();
        else if (!frameStep()())
            return false;
    }
    return true;
}

// Returned like any other error text, so a closed window ends the run with kScriptError at the
// line that was running.
constexpr const char* kWindowClosed = "stopped: the window was closed";

std::string cmdSeed(QaConsole&, const Args& args) {
    if (args.size() != 1) return "usage: seed N (0 to 4294967295)";
    const auto seed = parseNumber<uint32_t>(args[0]);
    if (!seed) return "seed must be 0 to 4294967295, not " + args[0];
    engine::seedRandom(*seed);
    return {};
}

// The text language, as --lang sets it for the run: it wins over a saved choice at `launch`.
std::string cmdLang(QaConsole&, const Args& args) {
    if (args.size() != 1 || (args[0] != "zh" && args[0] != "en")) return "usage: lang zh|en";
    const engine::Language language = args[0] == "en" ? engine::Language::English : engine::Language::Chinese;
    GameSettings::setRunLanguage(language, language);
    setLanguage(language);
    return {};
}

// The date is optional in part only: without a time, the hour, minute and second keep the defaults
// of CalendarTime. The clock is set last, so a bad date or time leaves it unchanged.
std::string cmdDate(QaConsole&, const Args& args) {
    if (args.empty() || args.size() > 2) return "usage: date YYYY-MM-DD [HH:MM:SS]";
    engine::CalendarTime t;
    int fields[3] = {};
    // Cuts text into three numbers: "2024-02-29" gives "2024", "02" and "29". The first two must
    // end at a separator, and the third takes all that is left. `fields` is used again for the
    // time, so the date has to be copied into `t` before the second call.
    auto split = [&fields](const std::string& text, char by) {
        size_t start = 0;
        for (int i = 0; i < 3; ++i) {
            const size_t end = i < 2 ? text.find(by, start) : text.size();
            if (end == std::string::npos) return false;
            const auto v = parseNumber<int>(text.substr(start, end - start));
            if (!v) return false;
            fields[i] = *v;
            start = end + 1;
        }
        return true;
    };
    if (!split(args[0], '-')) return "bad date " + args[0];
    t.year = fields[0];
    t.month = fields[1];
    t.day = fields[2];
    // February has 29 here, and the check below refuses the 29th outside leap years: 2000 is one,
    // 2100 is not. The month's range is tested before kDays is indexed, and that order keeps the
    // index within 0 to 11.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    if (t.year < 1970 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > kDays[t.month - 1] || (t.month == 2 && t.day == 29 && !leap))
        return "bad date " + args[0];
    if (args.size() == 2) {
        if (!split(args[1], ':')) return "bad time " + args[1];
        t.hour = fields[0];
        t.minute = fields[1];
        t.second = fields[2];
        if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
            return "bad time " + args[1];
    }
    engine::Clock::shared().setManualTime(t);
    return {};
}

// The calendar of a script that sets no date before its launch.
constexpr engine::CalendarTime kUndatedScriptStart{2027, 3, 1, 10, 0, 0};

std::string cmdLaunch(QaConsole&, const Args& args) {
    if (!args.empty()) return "usage: launch";
    // Loads finish within the frame that waits for them, so runs repeat exactly.
    engine::TextureCache::getInstance()->setWaitForLoads(true);
    // So does the calendar: the menu seeds the random generator from it, and what
    // is drawn before a later `seed` still shapes the battle after it (a full
    // particle pool's next births wait on the lives drawn earlier).
    if (!engine::Clock::shared().isManual()) engine::Clock::shared().setManualTime(kUndatedScriptStart);
    rendererStarted(800, 480);
    return {};
}

// A day of play at 60 frames a second: more in one command is a mistake, not a test.
constexpr long kMaxFrames = 24L * 60 * 60 * 60;

std::string cmdFrames(QaConsole&, const Args& args) {
    if (args.size() != 1) return "usage: frames N (N >= 0)";
    // Read as a double so that a count too big for a long can still get the range message below.
    // The comparison with trunc turns down 2.5, and the cast is reached only with a whole number
    // up to 5184000.
    const auto frames = parseNumber<double>(args[0]);
    if (!frames || *frames < 0 || *frames != std::trunc(*frames)) return "usage: frames N (N >= 0)";
    if (*frames > kMaxFrames)
        return "frames " + args[0] + " is out of range (at most " + std::to_string(kMaxFrames) + ")";
    return stepFrames(static_cast<long>(*frames)) ? std::string() : kWindowClosed;
}

// Seconds become the nearest whole number of 60ths: 0.5 gives 30 frames, 0.01 gives 0.6 and so 1,
// and 0.005 gives 0.3 and so none. The limit is checked before rounding, which keeps the result
// within a long.
std::string cmdStep(QaConsole&, const Args& args) {
    const auto seconds = args.size() == 1 ? parseNumber<double>(args[0]) : std::nullopt;
    if (!seconds || *seconds < 0) return "usage: step SECONDS (>= 0)";
    if (*seconds * 60.0 > kMaxFrames)
        return "step " + args[0] + " is out of range (at most " + std::to_string(kMaxFrames / 60) +
               " seconds)";
    return stepFrames(std::lround(*seconds * 60.0)) ? std::string() : kWindowClosed;
}

constexpr const char* kTouchUsage = "usage: down|move|up|cancel|tap X Y [FINGER] [mouse]";

// A point in design units, an optional finger (0 when left out) and whether
// it is a mouse-kind pointer rather than a finger; coordinates far off the
// screen are allowed, as a wild finger would give, but not past a float.
std::string touchArgs(Args args, engine::Point& at, int& finger, engine::PointerKind& kind) {
    kind = engine::PointerKind::Finger;
    if (!args.empty() && args.back() == "mouse") {
        kind = engine::PointerKind::Mouse;
        args.pop_back();
    }
    if (args.size() != 2 && args.size() != 3) return kTouchUsage;
    float xy[2];
    for (int i = 0; i < 2; ++i) {
        const auto v = parseNumber<double>(args[i]);
        if (!v) return "not a number: " + args[i];
        if (std::fabs(*v) > 1e30) return "coordinate " + args[i] + " is out of range (at most 1e30)";
        xy[i] = static_cast<float>(*v);
    }
    at = engine::Point(xy[0], xy[1]);
    finger = 0;
    if (args.size() == 3) {
        const auto id = parseNumber<int>(args[2]);
        if (!id || *id < 0) return "finger must be a whole number from 0, not " + args[2];
        finger = *id;
    }
    return {};
}

enum class Phase { Down, Move, Up, Cancel, Tap };

template <Phase phase>
std::string cmdTouch(QaConsole&, const Args& args) {
    engine::Point at;
    int finger = 0;
    engine::PointerKind kind;
    if (std::string wrong = touchArgs(args, at, finger, kind); !wrong.empty()) return wrong;
    engine::TouchDispatcher* touches = director()->getTouchDispatcher();
    if constexpr (phase == Phase::Down || phase == Phase::Tap) touches->touchesBegan(finger, at, kind);
    if constexpr (phase == Phase::Move) touches->touchesMoved(finger, at);
    if constexpr (phase == Phase::Tap) {
        if (!stepFrames(1)) return kWindowClosed;
    }
    if constexpr (phase == Phase::Up || phase == Phase::Tap) touches->touchesEnded(finger, at);
    if constexpr (phase == Phase::Cancel) touches->touchesCancelled(finger, at);
    return {};
}

// What the desktop window tells the game when it loses the keyboard, is hidden or comes back.
std::string cmdWindow(QaConsole&, const Args& args) {
    using Kind = engine::InputEvent::Kind;
    struct Change {
        const char* name;
        Kind kind;
    };
    static constexpr Change kChanges[] = {{"focus-lost", Kind::FocusLost},
                                          {"hidden", Kind::EnteredBackground},
                                          {"shown", Kind::EnteringForeground}};
    for (const Change& change : kChanges) {
        if (args.size() == 1 && args[0] == change.name) {
            engine::deliverInput({change.kind, 0, {}, {}});
            return {};
        }
    }
    return "usage: window focus-lost|hidden|shown";
}

std::string cmdScene(QaConsole& console, const Args& args) {
    if (!args.empty()) return "usage: scene";
    console.out() << "scene = " << runningSceneName() << '\n';
    return {};
}

std::string cmdScreenshot(QaConsole&, const Args& args) {
    if (args.size() != 1) return "usage: screenshot PATH";
    // No frame is stepped first, so a change made by the line before may need `frames 1` to show
    // in the picture.
    if (!engine::saveSceneScreenshot(director()->getRunningScene(), args[0]))
        return "cannot write " + args[0];
    return {};
}

}  // namespace

// Takes the first child of the scene as its root. typeid on the dereferenced pointer gives the
// class the object really has, not engine::Node.
std::string runningSceneName() {
    engine::Scene* scene = director()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return "(none)";
    engine::Node* root = scene->getChildren().front();
    const char* mangled = typeid(*root).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so free must release it and delete must
    // not. If it fails, the pointer is null and the raw type name is returned.
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      &std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

void enterBattle() {
    // Cleared before TexturnLoad::scene() runs, so code called from there already sees that the
    // main menu has been left.
    IsMainMenu = false;
    // A level is started from any screen, the pause panel too: the game runs
    // again, as it does when the panel's own buttons leave the battle.
    director()->resume();
    director()->replaceScene(TexturnLoad::scene());
}

void setConsoleFrameStep(std::function<bool()> step) { frameStep() = std::move(step); }

void setConsoleBeforeFrame(std::function<void()> hook) { beforeFrame() = std::move(hook); }

void addEngineCommands() {
    QaConsole::addCommand("seed", cmdSeed);
    QaConsole::addCommand("date", cmdDate);
    QaConsole::addCommand("lang", cmdLang);
    QaConsole::addCommand("launch", cmdLaunch);
    QaConsole::addCommand("frames", cmdFrames);
    QaConsole::addCommand("step", cmdStep);
    QaConsole::addCommand("down", cmdTouch<Phase::Down>);
    QaConsole::addCommand("move", cmdTouch<Phase::Move>);
    QaConsole::addCommand("up", cmdTouch<Phase::Up>);
    QaConsole::addCommand("cancel", cmdTouch<Phase::Cancel>);
    QaConsole::addCommand("tap", cmdTouch<Phase::Tap>);
    QaConsole::addCommand("window", cmdWindow);
    QaConsole::addCommand("scene", cmdScene);
    QaConsole::addCommand("screenshot", cmdScreenshot);
}
