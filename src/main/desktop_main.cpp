// Desktop and headless entry point.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/QaConsole.h"
#include "app/Startup.h"
#include "engine/app/AppLoop.h"
#include "engine/app/Lifecycle.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/DesktopHostBridge.h"
#include "engine/platform/SdlMixerAudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

#ifndef KORDO_DEFAULT_RES_DIR
#define KORDO_DEFAULT_RES_DIR "res"
#endif

namespace {

constexpr const char* kUsage =
    "usage: kordo [--window WxH] [--fullscreen] [--renderer auto|opengl|software] [--mute]\n"
    "             [--data-dir DIR] [--res DIR] [--headless] [--frames N] [--screenshot PATH]\n"
    "             [--script FILE]\n";

struct Options {
    engine::LoopOptions loop;
    bool mute = false;
    std::string dataDir;
    std::string resourceDir = KORDO_DEFAULT_RES_DIR;
    std::string script;  // QA console script, "-" for standard input
};

bool parseSize(const char* text, int& width, int& height) {
    char* end = nullptr;
    long w = std::strtol(text, &end, 10);
    if (end == text || (*end != 'x' && *end != 'X')) return false;
    const char* rest = end + 1;
    long h = std::strtol(rest, &end, 10);
    if (end == rest || *end != '\0' || w < 16 || h < 16 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool parseOptions(int argc, char** argv, Options& options) {
    engine::LoopOptions& loop = options.loop;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(arg, "--headless") == 0) {
            loop.headless = true;
        } else if (std::strcmp(arg, "--fullscreen") == 0) {
            loop.window.fullscreen = true;
        } else if (std::strcmp(arg, "--mute") == 0) {
            options.mute = true;
        } else if (std::strcmp(arg, "--frames") == 0 && hasValue) {
            char* end = nullptr;
            loop.frames = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || loop.frames < 0) return false;
        } else if (std::strcmp(arg, "--window") == 0 && hasValue) {
            if (!parseSize(argv[++i], loop.window.width, loop.window.height)) return false;
        } else if (std::strcmp(arg, "--renderer") == 0 && hasValue) {
            if (!engine::parseRendererChoice(argv[++i], loop.window.renderer)) return false;
        } else if (std::strcmp(arg, "--screenshot") == 0 && hasValue) {
            loop.screenshot = argv[++i];
        } else if (std::strcmp(arg, "--res") == 0 && hasValue) {
            options.resourceDir = argv[++i];
        } else if (std::strcmp(arg, "--script") == 0 && hasValue) {
            options.script = argv[++i];
        } else if (std::strcmp(arg, "--data-dir") == 0 && hasValue) {
            options.dataDir = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// Sound plays on the real mixer unless muted; without an audio device (or
// muted) the null backend takes the calls and nothing is heard.
void setUpAudio(bool mute) {
    engine::AudioEngine::setPathResolver(
        [](const std::string& path) { return engine::FileUtils::getInstance()->fullPathForFilename(path); });
    if (mute) return;
    if (auto mixer = engine::SdlMixerAudioEngine::create())
        engine::AudioEngine::setInstance(std::move(mixer));
}

// The surface exists: the game starts as on a phone, through the renderer start.
bool startGame(int width, int height) {
    rendererStarted(width, height);
    engine::LifecycleHooks& hooks = engine::lifecycleHooks();
    hooks.didEnterBackground = [] { appDelegate()->applicationDidEnterBackground(); };
    hooks.willEnterForeground = [] { appDelegate()->applicationWillEnterForeground(); };
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    engine::FileUtils::getInstance()->setResourceRoot(options.resourceDir);
    engine::setFontResourceRoot(options.resourceDir);
    if (!options.dataDir.empty()) engine::UserDefault::setDataDirectory(options.dataDir);

    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::ExactFit);
    director->setAnimationInterval(1.0 / 60.0);
    // Headless runs are deterministic: texture loads finish within the frame that waits for them.
    if (options.loop.headless) engine::TextureCache::getInstance()->setWaitForLoads(true);
    setUpAudio(options.mute || options.loop.headless);
    // No host activity here: the game's exit request ends the run directly.
    engine::HostBridge::setInstance(std::make_unique<engine::DesktopHostBridge>());

    int code = 0;
    if (!options.script.empty()) {
        code = runQaScript(options.script);
    } else {
        code = engine::runAppLoop(options.loop, [&options] {
            return startGame(options.loop.window.width, options.loop.window.height);
        });
    }
    engine::AudioEngine::destroyInstance();
    engine::UserDefault::destroyInstance();
    SDL_Quit();
    return code;
}
