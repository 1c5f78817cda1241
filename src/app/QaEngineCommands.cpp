#include "app/QaEngineCommands.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "app/QaConsole.h"
#include "app/Startup.h"
#include "app/globals.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/TextureCache.h"
#include "frontend/TexturnLoad.h"

namespace {

using Args = std::vector<std::string>;

template <typename T>
std::optional<T> number(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

engine::Director* director() { return engine::Director::getInstance(); }

void stepFrames(long frames) {
    for (long i = 0; i < frames; ++i) director()->stepFrame();
}

std::string cmdSeed(QaConsole&, const Args& args) {
    const auto seed = args.size() == 1 ? number<uint32_t>(args[0]) : std::nullopt;
    if (!seed) return "usage: seed N (0 to 4294967295)";
    engine::seedRandom(*seed);
    return {};
}

std::string cmdDate(QaConsole&, const Args& args) {
    if (args.empty() || args.size() > 2) return "usage: date YYYY-MM-DD [HH:MM:SS]";
    engine::CalendarTime t;
    int fields[3] = {};
    auto split = [&fields](const std::string& text, char by) {
        size_t start = 0;
        for (int i = 0; i < 3; ++i) {
            const size_t end = i < 2 ? text.find(by, start) : text.size();
            if (end == std::string::npos) return false;
            const auto v = number<int>(text.substr(start, end - start));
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

std::string cmdLaunch(QaConsole&, const Args& args) {
    if (!args.empty()) return "usage: launch";
    // Loads finish within the frame that waits for them, so runs repeat exactly.
    engine::TextureCache::getInstance()->setWaitForLoads(true);
    rendererStarted(800, 480);
    return {};
}

std::string cmdFrames(QaConsole&, const Args& args) {
    const auto frames = args.size() == 1 ? number<long>(args[0]) : std::nullopt;
    if (!frames || *frames < 0) return "usage: frames N (N >= 0)";
    stepFrames(*frames);
    return {};
}

std::string cmdStep(QaConsole&, const Args& args) {
    const auto seconds = args.size() == 1 ? number<double>(args[0]) : std::nullopt;
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0) return "usage: step SECONDS (>= 0)";
    stepFrames(std::lround(*seconds * 60.0));
    return {};
}

std::optional<engine::Point> point(const Args& args) {
    if (args.size() != 2) return std::nullopt;
    const auto x = number<float>(args[0]);
    const auto y = number<float>(args[1]);
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return std::nullopt;
    return engine::Point(*x, *y);
}

enum class Phase { Down, Move, Up, Tap };

template <Phase phase>
std::string cmdTouch(QaConsole&, const Args& args) {
    const auto at = point(args);
    if (!at) return "usage: down|move|up|tap X Y";
    engine::TouchDispatcher* touches = director()->getTouchDispatcher();
    constexpr int kFinger = 0;
    if constexpr (phase == Phase::Down || phase == Phase::Tap) touches->touchesBegan(kFinger, *at);
    if constexpr (phase == Phase::Move) touches->touchesMoved(kFinger, *at);
    if constexpr (phase == Phase::Tap) stepFrames(1);
    if constexpr (phase == Phase::Up || phase == Phase::Tap) touches->touchesEnded(kFinger, *at);
    return {};
}

std::string cmdKey(QaConsole&, const Args& args) {
    if (args.size() != 1 || args[0] != "back") return "usage: key back";
    director()->getKeypadDispatcher()->dispatchBackClicked();
    return {};
}

std::string cmdScene(QaConsole& console, const Args& args) {
    if (!args.empty()) return "usage: scene";
    console.out() << "scene = " << runningSceneName() << '\n';
    return {};
}

std::string cmdScreenshot(QaConsole&, const Args& args) {
    if (args.size() != 1) return "usage: screenshot PATH";
    if (!engine::saveSceneScreenshot(director()->getRunningScene(), args[0]))
        return "cannot write " + args[0];
    return {};
}

}  // namespace

std::string runningSceneName() {
    engine::Scene* scene = director()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return "(none)";
    engine::Node* root = scene->getChildren().front();
    const char* mangled = typeid(*root).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      &std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

void enterBattle() {
    IsMainMenu = false;
    director()->replaceScene(TexturnLoad::scene());
}

void addEngineCommands() {
    QaConsole::addCommand("seed", cmdSeed);
    QaConsole::addCommand("date", cmdDate);
    QaConsole::addCommand("launch", cmdLaunch);
    QaConsole::addCommand("frames", cmdFrames);
    QaConsole::addCommand("step", cmdStep);
    QaConsole::addCommand("down", cmdTouch<Phase::Down>);
    QaConsole::addCommand("move", cmdTouch<Phase::Move>);
    QaConsole::addCommand("up", cmdTouch<Phase::Up>);
    QaConsole::addCommand("tap", cmdTouch<Phase::Tap>);
    QaConsole::addCommand("key", cmdKey);
    QaConsole::addCommand("scene", cmdScene);
    QaConsole::addCommand("screenshot", cmdScreenshot);
}
