// Desktop and headless entry point.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

#ifndef KORDO_DEFAULT_RES_DIR
#define KORDO_DEFAULT_RES_DIR "res"
#endif

namespace {

struct Options {
    bool headless = false;
    long frames = 0;
    std::string resourceDir = KORDO_DEFAULT_RES_DIR;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(arg, "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(arg, "--frames") == 0 && hasValue) {
            char* end = nullptr;
            options.frames = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || options.frames < 0) return false;
        } else if (std::strcmp(arg, "--res") == 0 && hasValue) {
            options.resourceDir = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// Runs the director at the fixed step for the given number of frames, or
// until the game ends. Deterministic: loads finish within the frame that waits for them.
int runHeadless(const Options& options) {
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::ExactFit);
    director->setAnimationInterval(1.0 / 60.0);
    engine::TextureCache::getInstance()->setWaitForLoads(true);
    director->runWithScene(engine::Scene::create());
    for (long frame = 0; frame < options.frames && !director->isEnded(); ++frame) director->stepFrame();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: kordo --headless --frames N [--res DIR]\n");
        return 2;
    }
    engine::FileUtils::getInstance()->setResourceRoot(options.resourceDir);
    if (!options.headless) {
        std::fprintf(stderr, "kordo: the window mode is not built yet; use --headless\n");
        return 1;
    }
    return runHeadless(options);
}
