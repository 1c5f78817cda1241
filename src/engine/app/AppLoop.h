#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/InputTranslator.h"
#include "engine/app/RenderSurface.h"
#include "engine/app/ViewportFit.h"

namespace engine {

class SceneRenderer;

// Input a host adds to the window's own (keys and a game controller turned
// into touches, for one): it sees every SDL event first and may take it, and
// is ticked once a frame. What it produces is recorded and delivered as the
// window's own events are.
class InputSource {
public:
    virtual ~InputSource() = default;
    // True when the event is taken (the window's translation then skips it).
    virtual bool handle(const SDL_Event& event, std::vector<InputEvent>& out) = 0;
    virtual void tick(std::vector<InputEvent>& out) = 0;
};

// The window's size (when not full screen) and whether it is full screen.
struct WindowState {
    int width = 800;
    int height = 480;
    bool fullScreen = false;
    bool operator==(const WindowState&) const = default;
};

struct LoopOptions {
    bool headless = false;
    long frames = 0;         // stop after this many frames; 0: run until the director ends
    std::string screenshot;  // PNG of the last frame, when set
    WindowOptions window;
    FitPolicy fit = FitPolicy::KeepAspect;
    // Every event the game receives from the window, just before it does; the
    // director's frame count tells which frame it comes before.
    std::function<void(const InputEvent&)> onInput;
    // The player resized the window or toggled full screen (to remember it).
    std::function<void(const WindowState&)> onWindowState;
    // Keys and controllers, when the host reads them; not owned.
    InputSource* input = nullptr;
};

// Runs the director: in a window at its animation interval, or offscreen.
// `start` runs once the surface exists and should run the first scene; it
// returns false to give up. Returns the process exit code.
int runAppLoop(const LoopOptions& options, const std::function<bool()>& start);

// Hands one translated event to the director's dispatchers and hooks.
// Returns false for a quit request.
bool deliverInput(const InputEvent& event);

// A desktop window the director draws its frames into, with the design area
// fitted as the options say and touches mapped the same way.
class WindowSession {
public:
    enum class Failure { None, NoDisplay, NoWindow };
    // Null on failure, with the reason in `failure` and `error`.
    static std::unique_ptr<WindowSession> open(const LoopOptions& options, Failure* failure,
                                               std::string* error);
    ~WindowSession();

    // Takes the waiting events to the game (the player's touches and keys
    // only when `playerInput`); false once the player closed the window.
    bool pumpEvents(bool playerInput = true);
    // Waits until the next frame is due, or for an event while in the background.
    void pace();
    // The last frame drawn again and saved as a PNG of the whole window.
    bool saveScreenshot(const std::string& path);
    void toggleFullScreen();
    WindowState state() const;
    bool pointerHidden() const { return pointerHidden_; }
    RenderSurface& surface() { return *surface_; }

private:
    WindowSession(const LoopOptions& options, std::unique_ptr<RenderSurface> surface);
    void followPointer(const InputEvent& event);
    struct Renderer;

    LoopOptions options_;
    std::unique_ptr<RenderSurface> surface_;
    std::unique_ptr<Renderer> renderer_;
    InputTranslator input_;
    WindowState windowed_;  // the size to go back to when leaving full screen
    double next_ = 0;
    std::vector<InputEvent> produced_;
    bool pointerHidden_ = false;
    const void* hiddenOver_ = nullptr;  // the screen the pointer was hidden on (compared only)
    bool controllers_ = false;
};

}  // namespace engine
