#include "engine/app/AppLoop.h"

#include <SDL.h>

#include <cstdio>

#include "engine/app/Lifecycle.h"
#include "engine/core/Director.h"
#include "engine/render/SceneRenderer.h"

namespace engine {
namespace {

double now() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

// Keeps frames to the director's interval; after a long stall it starts
// afresh rather than racing to catch up.
class Pacer {
public:
    void wait(double interval) {
        next_ = next_ == 0 ? now() + interval : next_ + interval;
        double t = now();
        if (next_ < t - 0.25) next_ = t;
        while ((t = now()) < next_)
            SDL_Delay(static_cast<Uint32>((next_ - t) * 1000 > 2 ? (next_ - t) * 1000 - 1 : 0));
    }

private:
    double next_ = 0;
};

bool saveLastFrame(SceneRenderer& renderer, RenderSurface& surface, const std::string& path) {
    renderer.drawOnly(Director::getInstance()->getRunningScene());
    bool ok = surface.saveUnpresented(path);
    if (!ok) std::fprintf(stderr, "kordo: could not write the screenshot %s\n", path.c_str());
    return ok;
}

int runHeadless(const LoopOptions& options, const std::function<bool()>& start) {
    Director* director = Director::getInstance();
    if (!start()) return 1;
    // Drawing is only needed for the picture, and only of the last frame:
    // unwatched runs go as fast as the logic allows.
    Pacer pacer;
    for (long frame = 0; (options.frames == 0 || frame < options.frames) && !director->isEnded(); ++frame) {
        director->mainLoop();
        if (options.frames == 0) pacer.wait(director->getAnimationInterval());
    }
    int code = 0;
    if (!options.screenshot.empty() && !saveSceneScreenshot(director->getRunningScene(), options.screenshot,
                                                            options.window.width, options.window.height)) {
        std::fprintf(stderr, "kordo: could not write the screenshot %s\n", options.screenshot.c_str());
        code = 1;
    }
    if (!director->isEnded()) {
        director->end();
        director->mainLoop();
    }
    return code;
}

int runWindowed(const LoopOptions& options, const std::function<bool()>& start) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "kordo: no display (%s); try --headless\n", SDL_GetError());
        return 1;
    }
    std::string error;
    auto surface = RenderSurface::openWindow(options.window, &error);
    if (!surface) {
        std::fprintf(stderr, "kordo: cannot open a window (%s); try --headless\n", error.c_str());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    Director* director = Director::getInstance();
    const Size size = surface->windowSize();
    director->setFrameSize(size.width, size.height);
    SceneRenderer renderer(surface->backend());
    director->setFrameRenderer(&renderer);
    int code = 0;
    if (start()) {
        InputTranslator input(size, director->getVisibleSize());
        Pacer pacer;
        bool running = true;
        for (long frame = 0; running && (options.frames == 0 || frame < options.frames); ++frame) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (auto translated = input.translate(event)) running = deliverInput(*translated) && running;
            }
            if (!running) break;
            director->mainLoop();
            if (director->isEnded()) break;
            // In the background the director stands still; do not spin meanwhile.
            if (director->isAnimating())
                pacer.wait(director->getAnimationInterval());
            else
                SDL_WaitEventTimeout(nullptr, 100);
        }
        if (!options.screenshot.empty() && director->getRunningScene()) {
            code = saveLastFrame(renderer, *surface, options.screenshot) ? 0 : 1;
        }
        if (!director->isEnded()) {
            director->end();
            director->mainLoop();
        }
    } else {
        code = 1;
    }
    director->setFrameRenderer(nullptr);
    surface.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return code;
}

}  // namespace

LifecycleHooks& lifecycleHooks() {
    static LifecycleHooks hooks;
    return hooks;
}

bool deliverInput(const InputEvent& event) {
    Director* director = Director::getInstance();
    TouchDispatcher* touches = director->getTouchDispatcher();
    LifecycleHooks& hooks = lifecycleHooks();
    switch (event.kind) {
        case InputEvent::Kind::TouchBegan:
            touches->touchesBegan(event.touchId, event.location);
            break;
        case InputEvent::Kind::TouchMoved:
            touches->touchesMoved(event.touchId, event.location);
            break;
        case InputEvent::Kind::TouchEnded:
            touches->touchesEnded(event.touchId, event.location);
            break;
        case InputEvent::Kind::TouchCancelled:
            touches->touchesCancelled(event.touchId, event.location);
            break;
        case InputEvent::Kind::BackKey:
            director->getKeypadDispatcher()->dispatchBackClicked();
            break;
        case InputEvent::Kind::Resized:
            director->setFrameSize(event.windowSize.width, event.windowSize.height);
            break;
        case InputEvent::Kind::EnteredBackground:
            if (hooks.didEnterBackground)
                hooks.didEnterBackground();
            else
                director->stopAnimation();
            break;
        case InputEvent::Kind::EnteringForeground:
            if (hooks.willEnterForeground)
                hooks.willEnterForeground();
            else
                director->startAnimation();
            break;
        case InputEvent::Kind::Quit:
            return false;
    }
    return true;
}

int runAppLoop(const LoopOptions& options, const std::function<bool()>& start) {
    return options.headless ? runHeadless(options, start) : runWindowed(options, start);
}

}  // namespace engine
