// Browser entry point. The page (kordo-page.js) has mounted the resource pack
// under /res and the saved game under /save before main runs, and passes the
// page's address options as arguments: --lang zh|en, --locale TAG,
// --script PATH (the QA console, its answers on the page's console) and
// --autoplay N (the bot plays level N).
#include <SDL.h>
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/Autoplay.h"
#include "app/KeyPadControls.h"
#include "app/DesktopHost.h"
#include "app/QaConsole.h"
#include "app/QaEngineCommands.h"
#include "app/Startup.h"
#include "engine/app/AppLoop.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/FileUtils.h"
#include "main/DesktopStart.h"
#include "main/web/WebHostBridge.h"
#include "main/web/WebStorage.h"
#include "state/FullScreenSwitch.h"
#include "state/GameSettings.h"
#include "state/HostKind.h"
#include "state/LevelTable.h"
#include "state/Text.h"

namespace {

constexpr const char* kResourceRoot = "/res";

struct PageOptions {
    std::optional<engine::Language> language;
    std::string locale;
    std::string script;
    int autoplay = 0;
};

// Address options come from the page, so a wrong one is named and left out
// rather than stopping the game.
PageOptions readOptions(int argc, char** argv) {
    PageOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value) {
            engine::logFormat(engine::LogCategory::App, engine::LogPriority::Error, "kordo: %s needs a value",
                              argv[i]);
            break;
        }
        ++i;
        const std::string_view v = value;
        if (flag == "--lang" && (v == "zh" || v == "en")) {
            options.language = v == "en" ? engine::Language::English : engine::Language::Chinese;
        } else if (flag == "--locale") {
            options.locale = value;
        } else if (flag == "--script") {
            options.script = value;
        } else if (flag == "--autoplay" && v.size() == 1 && v[0] >= '1' && v[0] <= '9') {
            options.autoplay = v[0] - '0';
        } else {
            engine::logFormat(engine::LogCategory::App, engine::LogPriority::Error,
                              "kordo: page option %s %s is not known, left out", argv[i - 1], value);
        }
    }
    return options;
}

// Whole 1/60 s game frames by the time the page has been running, as the
// desktop window steps them; the browser calls once per display frame.
struct WebLoop {
    static constexpr long long kMostFramesAtOnce = 4;
    std::unique_ptr<engine::WindowSession> session;
    double startedAt = 0;
    long long stepped = 0;
    bool inputHeld = true;  // until the page has every pack

    void frame() {
        engine::Director* director = engine::Director::getInstance();
        session->pumpEvents(!inputHeld);
        const double now = emscripten_get_now() / 1000.0;
        const double interval = director->getAnimationInterval();
        if (!director->isAnimating()) {
            // In the background the game stands still; it goes on from where it was.
            startedAt = now - double(stepped) * interval;
            return;
        }
        long long due = static_cast<long long>(std::floor((now - startedAt) / interval)) - stepped;
        if (due > kMostFramesAtOnce) {
            // A slow device catches up a few frames at a time; after a long
            // stall (a debugger, a frozen tab) the game goes on from now.
            startedAt = now - double(stepped + kMostFramesAtOnce) * interval;
            due = kMostFramesAtOnce;
        }
        for (long long i = 0; i < due; ++i) {
            director->mainLoop();
            ++stepped;
        }
        WebStorage::afterFrame();
    }
};

WebLoop& loop() {
    static WebLoop instance;
    return instance;
}

}  // namespace

// Entry points the page calls.
extern "C" {

EMSCRIPTEN_KEEPALIVE void kordo_set_input_held(int held) { loop().inputHeld = held != 0; }

EMSCRIPTEN_KEEPALIVE void kordo_back_key() {
    engine::InputEvent back;
    back.kind = engine::InputEvent::Kind::BackKey;
    engine::deliverInput(back);
}

// The page went hidden: the battle pauses and the music stops at once (the
// browser stops calling frames), and the store is handed over.
EMSCRIPTEN_KEEPALIVE void kordo_page_hidden() {
    engine::InputEvent hidden;
    hidden.kind = engine::InputEvent::Kind::EnteredBackground;
    engine::deliverInput(hidden);
    WebStorage::flushNow();
}

EMSCRIPTEN_KEEPALIVE int kordo_frames() { return static_cast<int>(loop().stepped); }

EMSCRIPTEN_KEEPALIVE const char* kordo_language() {
    return currentLanguage() == engine::Language::English ? "en" : "zh";
}

// Empty on success, else the reason; the string lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* kordo_export_progress(const char* path) {
    static std::string result;
    result = WebStorage::exportTo(path);
    return result.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* kordo_import_progress(const char* path) {
    static std::string result;
    result = WebStorage::importFrom(path);
    return result.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    const PageOptions options = readOptions(argc, argv);
    if (std::string wrong = checkResourceRoot(kResourceRoot); !wrong.empty()) {
        engine::logFormat(engine::LogCategory::App, engine::LogPriority::Error, "kordo: %s", wrong.c_str());
        return 1;
    }
    engine::FileUtils::getInstance()->setResourceRoot(kResourceRoot);
    engine::setFontResourceRoot(kResourceRoot);
    std::string textError;
    if (!loadGameText(engine::FileUtils::getInstance()->fullPathForFilename("strings.tsv"), &textError)) {
        engine::logFormat(engine::LogCategory::App, engine::LogPriority::Error, "kordo: %s",
                          textError.c_str());
        return 1;
    }
    engine::UserDefault::setDataDirectory(WebStorage::kFolder);
    GameSettings::setRunLanguage(options.language, languageOfLocale(options.locale));
    setLanguage(GameSettings::startLanguage());

    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::ExactFit);
    director->setAnimationInterval(1.0 / 60.0);
    engine::HostBridge::setInstance(std::make_unique<WebHostBridge>());
    setHostKind(HostKind::Browser);

    if (!options.script.empty()) {
        // The console steps frames itself, as fast as it can, and draws offscreen.
        openAudio(true);
        const int code = runQaScript(options.script);
        WebStorage::flushNow();
        EM_ASM(
            {
                if (Module.kordoScriptDone) Module.kordoScriptDone($0);
            },
            code);
        return code;
    }

    openAudio(false);
    installDesktopLifecycle();
    // The settings panel's full-screen switch is the page's; the browser lets a
    // page ask for it shortly after a touch or click, which the panel's button is.
    FullScreenSwitch::install([] { return EM_ASM_INT({ return document.fullscreenElement ? 1 : 0; }) != 0; },
                              [](bool on) {
                                  if (on)
                                      EM_ASM({
                                          const root = document.documentElement;
                                          if (root.requestFullscreen)
                                              root.requestFullscreen({navigationUI : 'hide'}).catch(() => {});
                                      });
                                  else
                                      EM_ASM({
                                          if (document.fullscreenElement && document.exitFullscreen)
                                              document.exitFullscreen().catch(() => {});
                                      });
                              });
    engine::LoopOptions loopOptions;
    loopOptions.window.title = "Kordo";
    static KeyPadControls controls;  // the keyboard and controllers (the Gamepad API), as touches
    loopOptions.input = &controls;
    auto failure = engine::WindowSession::Failure::None;
    std::string error;
    loop().session = engine::WindowSession::open(loopOptions, &failure, &error);
    if (!loop().session) {
        engine::logFormat(engine::LogCategory::App, engine::LogPriority::Error, "kordo: %s", error.c_str());
        return 1;
    }
    const engine::Size size = loop().session->surface().windowSize();
    rendererStarted(int(size.width), int(size.height));
    if (options.autoplay > 0) {
        init_game_for_map(options.autoplay);
        enterBattle();
        Autoplay::shared().setEnabled(true);
    }
    loop().startedAt = emscripten_get_now() / 1000.0;
    emscripten_set_main_loop([] { loop().frame(); }, 0, false);
    return 0;
}
