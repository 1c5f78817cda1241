/*
 * Runs the game without a window or sound for fuzz inputs and puts it back to a known state
 * between them. A fresh start performs the once-per-process set-up on first use, then resets the
 * engine, globals and store. Scripts go line by line through the console, whose riskier commands
 * are wrapped to redirect their files and limit their arguments. A frame budget and the console's
 * step hook share one counter, and since a fresh start removes that hook, a budget has to be
 * created after it.
 */
#include "FuzzGame.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <vector>

#include "app/Autoplay.h"
#include "app/QaConsole.h"
#include "app/QaEngineCommands.h"
#include "app/Startup.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/NullAudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "frontend/TexturnLoad.h"
#include "state/HostKind.h"
#include "state/Text.h"
#include "state/globals.h"

#ifndef KORDO_RES_DIR
#define KORDO_RES_DIR "res"
#endif

namespace fuzz {
namespace {

// Kept at namespace level because the step hook captures nothing and so cannot reach a FrameBudget
// object.
long& framesLeft() {
    static long left = -1;  // -1: no budget in force
    return left;
}

// Swallows what the console prints: answers are not what is fuzzed.
class NullBuffer : public std::streambuf {
protected:
    // Returning the character, like returning the full count below, reports success, so the stream
    // never enters a failed state.
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::ostream& nullStream() {
    static NullBuffer buffer;
    static std::ostream stream(&buffer);
    return stream;
}

using Args = std::vector<std::string>;

// The console as a player's script uses it, kept inside the fuzzer's folder
// and to a bounded amount of work: pictures go to one file of the work
// folder, an exercise plays at most 200 events and logs there too, a churn
// writes at most 20 groups, and a replay always reads the target's own
// session file (so a script can replay itself).
void confineConsole() {
    auto wrap = [](const char* name, std::function<void(Args&)> confine) {
        // The real handler is fetched before the wrapper is registered under the same name; looked
        // up later, the wrapper would find and call itself.
        QaConsole::Handler real = QaConsole::command(name);
        QaConsole::addCommand(name, [real, confine](QaConsole& console, const Args& args) {
            Args kept = args;
            confine(kept);
            return real(console, kept);
        });
    };
    // Arguments are changed only when their number fits the command; other calls reach the real
    // handler untouched, so its own argument errors still get exercised.
    wrap("screenshot", [](Args& a) {
        if (a.size() == 1) a[0] = workDir() + "/shot.png";
    });
    wrap("exercise", [](Args& a) {
        if (a.size() >= 2 && a[1].size() > 3) a[1] = "200";
        if (a.size() == 3) a[2] = workDir() + "/exercise.log";
    });
    wrap("store-churn", [](Args& a) {
        if (a.size() == 2 && a[1].size() > 2) a[1] = "20";
    });
    wrap("replay", [](Args& a) {
        if (a.size() == 1) a[0] = sessionFile();
    });
}

}  // namespace

const std::string& sessionFile() {
    static const std::string file = workDir() + "/session.kqa";
    return file;
}

const std::string& workDir() {
    static const std::string dir = [] {
        // mkdtemp replaces the six X characters in place, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "kordo-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        // Removed when the fuzzer exits; a crash leaves it for the post-mortem.
        static const std::string kept = pattern;
        // The exit handler cannot capture, hence the static copy. It is registered after that copy
        // is constructed, so it runs before the copy is destroyed.
        std::atexit([] { std::filesystem::remove_all(kept); });
        return pattern;
    }();
    return dir;
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void setUpOnce() {
    static bool done = false;
    if (done) return;
    // A second pass would wrap the already wrapped console commands again.
    done = true;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The root has to be set before strings.tsv is looked up through it below.
    engine::FileUtils::getInstance()->setResourceRoot(KORDO_RES_DIR);
    engine::setFontResourceRoot(KORDO_RES_DIR);
    std::string error;
    if (!loadGameText(engine::FileUtils::getInstance()->fullPathForFilename("strings.tsv"), &error)) {
        std::fprintf(stderr, "fuzz: %s\n", error.c_str());
        std::abort();
    }
    engine::AudioEngine::setInstance(std::make_unique<engine::NullAudioEngine>());
    engine::HostBridge::setInstance(nullptr);
    setDesktopHost(true);
    engine::TextureCache::getInstance()->setWaitForLoads(true);
    confineConsole();
}

void freshStart(const std::string& storeDir) {
    setUpOnce();
    Autoplay::shared().setEnabled(false);
    setConsoleFrameStep(nullptr);
    engine::Director* director = engine::Director::getInstance();
    director->resetForTests();
    director->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::ExactFit);
    director->setAnimationInterval(1.0 / 60.0);
    engine::NotificationCenter::getInstance()->removeAll();
    resetStartupForTests();
    resetGlobals();
    // The old store goes before the mode and folder change, so no instance opened with the
    // previous settings survives.
    engine::UserDefault::destroyInstance();
    engine::UserDefault::setMemoryOnly(storeDir.empty());
    engine::UserDefault::setDataDirectory(storeDir.empty() ? workDir() : storeDir);
    TexturnLoad::installAsLoadingScreen();
    engine::AutoreleasePool::instance().drain();
    // A fixed seed and date let the same input take the same course on every run.
    engine::seedRandom(1);
    engine::CalendarTime date;
    date.year = 2026;
    date.month = 5;
    date.day = 14;
    date.hour = 12;
    engine::Clock::shared().setManualTime(date);
}

FrameBudget::FrameBudget(long frames) : left_(frames) {
    framesLeft() = frames;
    setConsoleFrameStep([] {
        // Tested before counting down: with a budget of 2, two calls step a frame and the third
        // returns false.
        if (framesLeft() <= 0) return false;
        --framesLeft();
        engine::Director::getInstance()->stepFrame();
        return true;
    });
}

FrameBudget::~FrameBudget() {
    // This clears the shared hook and counter outright instead of restoring earlier values, so
    // budgets must not be nested.
    setConsoleFrameStep(nullptr);
    framesLeft() = -1;
}

int runScript(std::string_view script) {
    QaConsole console(nullStream(), nullStream());
    int number = 0;
    int code = QaConsole::kOk;
    size_t start = 0;
    // With <=, an empty script still runs one empty line, and "a\n" runs "a" and then an empty
    // line. The last line sets start to size + 1, which ends the loop.
    while (start <= script.size()) {
        size_t end = script.find('\n', start);
        if (end == std::string_view::npos) end = script.size();
        code = console.runLine(script.substr(start, end - start), ++number);
        // The first line that does not return kOk ends the script, and its code becomes the
        // result.
        if (code != QaConsole::kOk) break;
        start = end + 1;
    }
    // As at the end of `kordo --script`: what the last frame made waits in the pool.
    engine::AutoreleasePool::instance().drain();
    return code;
}

// Steps the director directly, so these frames are not charged to a FrameBudget.
void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame();
}

}  // namespace fuzz
