// Desktop and headless entry point.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/Autoplay.h"
#include "app/DesktopHost.h"
#include "app/InputRecorder.h"
#include "app/KeyPadControls.h"
#include "app/QaConsole.h"
#include "app/QaEngineCommands.h"
#include "app/Startup.h"
#include "engine/app/AppLoop.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/DesktopHostBridge.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "main/Demonstration.h"
#include "main/DesktopOptions.h"
#include "main/DesktopStart.h"
#include "state/FullScreenSwitch.h"
#include "state/GameSettings.h"
#include "state/LevelTable.h"
#include "state/Text.h"

namespace {

constexpr const char* kIcon = "icon.png";
constexpr const char* kDemoPicture = "kordo-demo.png";

// The demonstration's picture goes beside the program (build/), not into whatever folder the
// game was started from, so a run from the source tree leaves the tree as it was.
std::string demoPicturePath() {
    std::string path;
    // SDL hands over a string the caller must free, ending in a path separator, so the file name
    // can be appended directly. On null the path stays empty and the picture goes to the current
    // folder.
    if (char* base = SDL_GetBasePath()) {
        path = base;
        SDL_free(base);
    }
    return path + kDemoPicture;
}

// The demonstration battle, when there is no display to play in.
int demonstrate(const DesktopOptions& options) {
    const std::string picture = options.loop.screenshot.empty() ? demoPicturePath() : options.loop.screenshot;
    // Autoplay 0 means no level was asked for, and level 2 is shown.
    return runDemonstration(std::cout, picture, options.autoplay > 0 ? options.autoplay : 2);
}

// A script played in the window at real speed, the player's own input left out.
int playScriptInWindow(const DesktopOptions& options, engine::WindowSession& session) {
    engine::Director* director = engine::Director::getInstance();
    // Gives the console its way to advance one frame: take the window's events, step the game,
    // then wait for real time. A false from pumpEvents() is passed on without stepping the game.
    setConsoleFrameStep([&session, director] {
        if (!session.pumpEvents(false)) return false;
        director->stepFrame();
        session.pace();
        return true;
    });
    const int code = runQaScript(options.script);
    // The step holds a reference to the session, which the caller destroys after this returns, so
    // it must not stay installed.
    setConsoleFrameStep(nullptr);
    if (!options.loop.screenshot.empty() && director->getRunningScene())
        session.saveScreenshot(options.loop.screenshot);
    return code;
}

// Opens the window and plays in it until the player leaves, the game ends or the frame limit is
// reached; a script takes its own path. Everything the window uses from options.loop is set before
// the open call. Returns 2 for a recording file that cannot be written and 1 for a window that
// cannot be opened or a final picture that cannot be saved.
int playInWindow(DesktopOptions& options) {
    engine::Director* director = engine::Director::getInstance();
    std::ofstream recording;
    // Declared after the stream it writes to and before the session, so on return the session goes
    // first, then the recorder, then the stream.
    std::unique_ptr<InputRecorder> recorder;
    if (!options.record.empty()) {
        // Opened ahead of the window, so a bad path ends the run before anything appears on the
        // screen.
        recording.open(options.record);
        if (!recording) {
            engine::logFormat(engine::LogCategory::App, engine::LogPriority::Error,
                              "kordo: --record: cannot write %s", options.record.c_str());
            return 2;
        }
        recorder = startRecording(recording, options.loop);
    }
    options.loop.onWindowState = rememberWindow;
    // Declared before the session because the loop options keep its address; it is destroyed after
    // the session.
    KeyPadControls controls;  // the keyboard and controllers, as touches
    options.loop.input = &controls;

    engine::WindowSession::Failure failure;
    std::string error;
    auto session = engine::WindowSession::open(options.loop, &failure, &error);
    if (!session) {
        // With --record a missing display is an error instead: the demonstration has no player's
        // input to record.
        if (failure == engine::WindowSession::Failure::NoDisplay && options.record.empty()) {
            std::cout << "kordo: " << error << "; playing a demonstration battle headless instead"
                      << std::endl;
            session.reset();
            return demonstrate(options);
        }
        engine::logFormat(engine::LogCategory::App, engine::LogPriority::Error, "kordo: %s", error.c_str());
        return 1;
    }
    // The settings panel's full-screen switch is the window's own (F11).
    FullScreenSwitch::install([s = session.get()] { return s->state().fullScreen; },
                              [s = session.get()](bool) { s->toggleFullScreen(); });
    // The switch's callbacks hold a plain pointer to the session. This object is declared after
    // the session, so its destructor removes them first, on whichever return is taken.
    struct Uninstall {
        ~Uninstall() { FullScreenSwitch::uninstall(); }
    } uninstall;
    if (!options.script.empty()) return playScriptInWindow(options, *session);

    const engine::Size size = session->surface().windowSize();
    rendererStarted(int(size.width), int(size.height));
    if (options.autoplay > 0) {
        init_game_for_map(options.autoplay);
        enterBattle();
        Autoplay::shared().setEnabled(true);
    }
    int code = 0;
    // A limit of 0 means no limit; --frames 120 stops after two seconds at 60 frames a second.
    for (long frame = 0; options.loop.frames == 0 || frame < options.loop.frames; ++frame) {
        if (!session->pumpEvents()) break;
        director->mainLoop();
        if (director->isEnded()) break;
        session->pace();
    }
    // The recording is closed with the frame count reached in play, before the extra mainLoop()
    // turn below.
    if (recorder) recorder->finish(director->getTotalFrames());
    // Taken before end() is called, while there is still a running scene to save.
    if (!options.loop.screenshot.empty() && director->getRunningScene())
        code = session->saveScreenshot(options.loop.screenshot) ? 0 : 1;
    rememberWindow(session->state());
    Autoplay::shared().setEnabled(false);
    // Reached with the game still running when the window was closed or the frame limit was met. A
    // game that ended itself skips this.
    if (!director->isEnded()) {
        director->end();
        director->mainLoop();
    }
    return code;
}

// A script comes first, then the demonstration when no frame count is given, and the plain loop
// last: --headless --autoplay 5 shows level 5 as a demonstration, while --headless --frames 120
// runs 120 frames of the game.
int playHeadless(const DesktopOptions& options) {
    if (!options.script.empty()) return runQaScript(options.script);
    // Nothing to watch and nothing asked for: show what the game does.
    if (options.loop.frames == 0) return demonstrate(options);
    return engine::runAppLoop(options.loop, [] {
        rendererStarted(800, 480);
        return true;
    });
}

}  // namespace

// Sets the run up in order of need: options, resources, texts, settings store, language, director,
// sound and host, then the window or headless path. A failure up to the texts returns before the
// director is set up or sound is opened.
int main(int argc, char** argv) {
    DesktopOptions options;
    if (auto code = parseDesktopOptions(argc, argv, options, std::cout, std::cerr)) return *code;
    if (std::string wrong = checkResourceRoot(options.resourceDir); !wrong.empty()) {
        engine::logFormat(engine::LogCategory::App, engine::LogPriority::Error, "kordo: %s", wrong.c_str());
        return 1;
    }
    // Must come before the texts are loaded, whose path is looked up through this root.
    engine::FileUtils::getInstance()->setResourceRoot(options.resourceDir);
    engine::setFontResourceRoot(options.resourceDir);
    std::string textError;
    if (!loadGameText(engine::FileUtils::getInstance()->fullPathForFilename("strings.tsv"), &textError)) {
        engine::logFormat(engine::LogCategory::App, engine::LogPriority::Error, "kordo: %s",
                          textError.c_str());
        return 1;
    }
    // The folder is chosen before the window's remembered state is read from the store, so
    // --data-dir covers that as well.
    if (!options.dataDir.empty()) engine::UserDefault::setDataDirectory(options.dataDir);
    GameSettings::setRunLanguage(
        options.language,
        languageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
    setLanguage(GameSettings::startLanguage());

    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::ExactFit);
    director->setAnimationInterval(1.0 / 60.0);
    // Headless runs are deterministic: texture loads finish within the frame that waits for them.
    if (options.loop.headless) engine::TextureCache::getInstance()->setWaitForLoads(true);
    // A headless run counts as muted, so no sound device is opened for it.
    openAudio(options.mute || options.loop.headless);
    // No host activity here: the game's exit request ends the run directly.
    engine::HostBridge::setInstance(std::make_unique<engine::DesktopHostBridge>());
    setDesktopHost(true);
    installDesktopLifecycle();

    int code = 0;
    if (options.loop.headless) {
        code = playHeadless(options);
    } else {
        options.loop.window.iconFile = engine::FileUtils::getInstance()->fullPathForFilename(kIcon);
        // Changes the window options that playInWindow() opens with, so it has to come first.
        recallWindow(options);
        code = playInWindow(options);
    }
    // The mixer works on top of SDL, so the sound is taken down before SDL_Quit().
    engine::AudioEngine::destroyInstance();
    engine::UserDefault::destroyInstance();
    SDL_Quit();
    return code;
}
