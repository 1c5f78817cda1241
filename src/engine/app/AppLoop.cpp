/*
 * Runs the game loop on SDL, either without a window or in one paced to the director's interval.
 * Both loops call the start callback once, run frames until the count is reached or the director
 * ends, write the optional picture and then end the director if it still runs. In a window, an SDL
 * event passes the host's input source first and then the translator; the resulting input is
 * reported to the host, delivered to the director's dispatchers or the lifecycle hooks, and last
 * used to show or hide the pointer.
 */
#include "engine/app/AppLoop.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <vector>

#include "engine/app/Lifecycle.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/QuietStderr.h"
#include "engine/render/SceneRenderer.h"

namespace engine {
namespace {

// Seconds from an arbitrary starting point: only differences between two calls mean anything.
double now() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

// Keeps frames to the director's interval; after a long stall it starts
// afresh rather than racing to catch up.
void waitForFrame(double& next, double interval) {
    // Zero marks the first call. Later deadlines build on the previous deadline, not on the
    // present time, so a frame that is 5 ms late is followed by a wait 5 ms shorter and the
    // average rate holds.
    next = next == 0 ? now() + interval : next + interval;
    double t = now();
    if (next < t - 0.25) next = t;
    // SDL_Delay may sleep longer than asked, so the sleep stops about 1 ms short: with 10 ms left
    // it asks for 9. At 2 ms or less it only yields and checks the clock again.
    while ((t = now()) < next)
        SDL_Delay(static_cast<Uint32>((next - t) * 1000 > 2 ? (next - t) * 1000 - 1 : 0));
}

int runHeadless(const LoopOptions& options, const std::function<bool()>& start) {
    Director* director = Director::getInstance();
    if (!start()) return 1;
    // Drawing is only needed for the picture, and only of the last frame:
    // unwatched runs go as fast as the logic allows.
    double next = 0;
    for (long frame = 0; (options.frames == 0 || frame < options.frames) && !director->isEnded(); ++frame) {
        director->mainLoop();
        if (options.frames == 0) waitForFrame(next, director->getAnimationInterval());
    }
    int code = 0;
    // The picture needs the running scene, so it is taken before the director is ended below.
    if (!options.screenshot.empty() && !saveSceneScreenshot(director->getRunningScene(), options.screenshot,
                                                            options.window.width, options.window.height)) {
        logFormat(LogCategory::App, LogPriority::Error, "kordo: could not write the screenshot %s",
                  options.screenshot.c_str());
        code = 1;
    }
    // Reached with the director still running when the frame count ran out. The extra mainLoop()
    // gives it a frame in which to act on the end.
    if (!director->isEnded()) {
        director->end();
        director->mainLoop();
    }
    return code;
}

int runWindowed(const LoopOptions& options, const std::function<bool()>& start) {
    WindowSession::Failure failure;
    std::string error;
    // The session lives until this function returns, so window and renderer still exist while the
    // director ends below.
    auto session = WindowSession::open(options, &failure, &error);
    if (!session) {
        logFormat(LogCategory::App, LogPriority::Error, "kordo: %s; try --headless", error.c_str());
        return 1;
    }
    Director* director = Director::getInstance();
    if (!start()) return 1;
    int code = 0;
    for (long frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        if (!session->pumpEvents()) break;
        director->mainLoop();
        // Checked before pacing, so that an ended game does not wait for another frame.
        if (director->isEnded()) break;
        session->pace();
    }
    if (!options.screenshot.empty() && director->getRunningScene())
        code = session->saveScreenshot(options.screenshot) ? 0 : 1;
    if (!director->isEnded()) {
        director->end();
        director->mainLoop();
    }
    return code;
}

}  // namespace

// Fits the design area into the window's current size before every draw.
struct WindowSession::Renderer : FrameRenderer {
    // Keeps references into the surface, which therefore has to outlive this object.
    Renderer(RenderSurface& surface, FitPolicy fit) : surface(surface), fit(fit), scene(surface.backend()) {}
    void renderFrame(Scene* running) override {
        applyViewport();
        scene.renderFrame(running);
    }
    void drawOnly(Scene* running) {
        applyViewport();
        scene.drawOnly(running);
    }
    void applyViewport() {
        int width = 0, height = 0;
        // Asks for the output size in pixels, which on high-density displays can differ from the
        // window size.
        SDL_GetRendererOutputSize(surface.renderer(), &width, &height);
        const Viewport v =
            fitViewport({float(width), float(height)}, Director::getInstance()->getVisibleSize(), fit);
        surface.backend().setOutputRect(SDL_Rect{int(v.x), int(v.y), int(v.width), int(v.height)});
    }
    RenderSurface& surface;
    FitPolicy fit;
    SceneRenderer scene;
};

std::unique_ptr<WindowSession> WindowSession::open(const LoopOptions& options, Failure* failure,
                                                   std::string* error) {
    // Starts as a failure, so only a success reported by SDL lets the session open.
    int initialised = -1;
    // Without a display the display libraries complain on their own while SDL probes them.
    withoutLibraryNoise(
        [&initialised] { initialised = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); });
    if (initialised != 0) {
        *failure = Failure::NoDisplay;
        *error = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Without a display SDL falls back to drivers that draw nowhere: a window
    // there is one nobody sees, unless it was asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // The hint also reflects the SDL_VIDEODRIVER environment variable. With "dummy" asked for and
    // found, the session opens; with "dummy" found but nothing asked for, it fails as having no
    // display.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        *failure = Failure::NoDisplay;
        *error = "no display (SDL found only its " + driver + " video driver)";
        // No session exists yet whose destructor would do this, so each failure after the
        // successful start has to undo it here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::string why;
    auto surface = RenderSurface::openWindow(options.window, &why);
    if (!surface) {
        *failure = Failure::NoWindow;
        *error = "cannot open a window (" + why + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    *failure = Failure::None;
    // The constructor is private, which rules out make_unique. From here on the destructor shuts
    // the subsystems down.
    return std::unique_ptr<WindowSession>(new WindowSession(options, std::move(surface)));
}

// The surface is declared before the renderer and the translator, so it is already set when their
// initialisers use it.
WindowSession::WindowSession(const LoopOptions& options, std::unique_ptr<RenderSurface> surface)
    : options_(options),
      surface_(std::move(surface)),
      renderer_(std::make_unique<Renderer>(*surface_, options.fit)),
      input_(surface_->windowSize(), Director::getInstance()->getVisibleSize(), options.fit),
      windowed_{options.window.width, options.window.height, options.window.fullscreen} {
    // The size comes from the opened window, which need not have got the size the options asked
    // for.
    const Size size = surface_->windowSize();
    Director::getInstance()->setFrameSize(size.width, size.height);
    // The director gets a plain pointer; ownership stays here, and the destructor withdraws it.
    Director::getInstance()->setFrameRenderer(renderer_.get());
    // Controllers are optional: without the subsystem none is ever added.
    controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

WindowSession::~WindowSession() {
    Director* director = Director::getInstance();
    // Another renderer may have been installed since, and that one must stay.
    if (director->getFrameRenderer() == renderer_.get()) director->setFrameRenderer(nullptr);
    if (pointerHidden_) SDL_ShowCursor(SDL_ENABLE);
    // The renderer refers to the surface's backend, so it goes first; the SDL subsystems go last,
    // once nothing here uses them.
    renderer_.reset();
    surface_.reset();
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowSession::pumpEvents(bool playerInput) {
    using Kind = InputEvent::Kind;
    SDL_Event event;
    std::vector<InputEvent>& produced = produced_;  // kept: a frame of aiming allocates nothing
    // The order matters: the host hears of the event before the game does, and the pointer follows
    // last because it reads the hover result that the delivery brings up to date.
    auto hand = [&](const InputEvent& e) {
        if (options_.onInput) options_.onInput(e);
        deliverInput(e);
        followPointer(e);
    };
    while (SDL_PollEvent(&event)) {
        if (playerInput && options_.input) {
            produced.clear();
            const bool taken = options_.input->handle(event, produced);
            // Produced events are handed on even when the source did not take the original, which
            // then goes through the window's translation as well.
            for (const InputEvent& e : produced) hand(e);
            if (taken) continue;
        }
        auto translated = input_.translate(event);
        if (!translated) continue;
        switch (translated->kind) {
            case Kind::Quit:
                // Leaves at once: events still waiting stay in SDL's queue, and the input source
                // gets no tick.
                return false;
            case Kind::ToggleFullScreen:
                toggleFullScreen();
                // Handled entirely here, so it is neither reported as input nor delivered.
                continue;
            case Kind::Resized:
                // A full-screen size must not replace the size to return to. The event itself is
                // delivered in both cases.
                if (!(SDL_GetWindowFlags(surface_->window()) & SDL_WINDOW_FULLSCREEN)) {
                    windowed_.width = int(translated->windowSize.width);
                    windowed_.height = int(translated->windowSize.height);
                    if (options_.onWindowState) options_.onWindowState(state());
                }
                break;
            case Kind::TouchBegan:
            case Kind::TouchMoved:
            case Kind::TouchEnded:
            case Kind::TouchCancelled:
            case Kind::PointerHover:
            case Kind::Wheel:
            case Kind::BackKey:
                // Without player input these kinds are dropped, while resizing, focus and
                // background changes still reach the game.
                if (!playerInput) continue;
                break;
            default:
                break;
        }
        hand(*translated);
    }
    // The tick comes after the queue is drained, so the source has seen this frame's events by
    // then.
    if (playerInput && options_.input) {
        produced.clear();
        options_.input->tick(produced);
        for (const InputEvent& e : produced) hand(e);
    }
    // A pause or a new screen under a resting pointer: it shows again without waiting for a move.
    Director* director = Director::getInstance();
    if (pointerHidden_ && (director->isPaused() || director->getRunningScene() != hiddenOver_)) {
        pointerHidden_ = false;
        SDL_ShowCursor(SDL_ENABLE);
    }
    return true;
}

// The system pointer hides while it aims over a field and shows over
// controls, panels and outside a battle.
void WindowSession::followPointer(const InputEvent& event) {
    // Only the mouse's touch 0 decides; fingers and other touch ids leave the pointer as it is.
    if (event.pointer != PointerKind::Mouse || event.touchId != 0) return;
    bool hide = pointerHidden_;
    if (event.kind == InputEvent::Kind::PointerHover)
        hide = Director::getInstance()->getTouchDispatcher()->lastHover() == Hover::Aim;
    // Events other than a hover keep the present state, so SDL is called only on a real change.
    if (hide == pointerHidden_) return;
    pointerHidden_ = hide;
    // Remembered so that pumpEvents() can show the pointer again once another scene runs.
    hiddenOver_ = Director::getInstance()->getRunningScene();
    SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
}

// The wait in the background ends with an event or after 100 ms. Given no place to store it, SDL
// leaves the event in the queue for the next pumpEvents().
void WindowSession::pace() {
    Director* director = Director::getInstance();
    // In the background the director stands still; do not spin meanwhile.
    if (director->isAnimating())
        waitForFrame(next_, director->getAnimationInterval());
    else
        SDL_WaitEventTimeout(nullptr, 100);
}

bool WindowSession::saveScreenshot(const std::string& path) {
    // Once a frame has been presented, the back buffer's content can no longer be relied on, so
    // the scene is drawn again and read before it is shown.
    renderer_->drawOnly(Director::getInstance()->getRunningScene());
    bool ok = surface_->saveUnpresented(path);
    if (!ok)
        logFormat(LogCategory::App, LogPriority::Error, "kordo: could not write the screenshot %s",
                  path.c_str());
    return ok;
}

void WindowSession::toggleFullScreen() {
    SDL_Window* window = surface_->window();
    // The desktop full-screen flag contains this bit, so the test recognises the mode set below.
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Width and height stay untouched, so they still hold the windowed size.
    windowed_.fullScreen = !full;
    if (options_.onWindowState) options_.onWindowState(state());
}

WindowState WindowSession::state() const { return windowed_; }

LifecycleHooks& lifecycleHooks() {
    // Created on the first call and shared by all callers, who set their hooks through the
    // returned reference.
    static LifecycleHooks hooks;
    return hooks;
}

bool deliverInput(const InputEvent& event) {
    Director* director = Director::getInstance();
    TouchDispatcher* touches = director->getTouchDispatcher();
    LifecycleHooks& hooks = lifecycleHooks();
    switch (event.kind) {
        case InputEvent::Kind::TouchBegan:
            touches->touchesBegan(event.touchId, event.location, event.pointer);
            break;
        case InputEvent::Kind::PointerHover:
            touches->pointerHovered(event.location);
            break;
        case InputEvent::Kind::Wheel:
            touches->wheelScrolled(event.location, event.notches);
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
        case InputEvent::Kind::FocusLost:
            if (hooks.focusLost) hooks.focusLost();
            break;
        case InputEvent::Kind::EnteredBackground:
            // A hook replaces the default: when one is set, the director is not stopped here, and
            // doing so is up to the hook. The return to the foreground works the same way, whereas
            // a lost focus has no default.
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
        case InputEvent::Kind::ToggleFullScreen:  // the window's business, not the game's
            break;
        case InputEvent::Kind::Quit:
            return false;
    }
    return true;
}

// The headless loop opens no window and reads no events, so the input source and the input and
// window callbacks in the options go unused there.
int runAppLoop(const LoopOptions& options, const std::function<bool()>& start) {
    return options.headless ? runHeadless(options, start) : runWindowed(options, start);
}

}  // namespace engine
