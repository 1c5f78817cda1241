#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>

#include "engine/app/ViewportFit.h"
#include "engine/base/Geometry.h"
#include "engine/core/Touch.h"

namespace engine {

// What a desktop event means to the game.
struct InputEvent {
    enum class Kind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        PointerHover,       // a pointer moving with no press (mouse, or the keys' aiming point)
        Wheel,              // `notches` of a wheel over `location`
        BackKey,
        ToggleFullScreen,   // F11 or Alt+Enter
        Resized,            // `windowSize` holds the new size in window units
        FocusLost,          // another window took the keyboard; this one is still shown
        EnteredBackground,  // minimised or hidden
        EnteringForeground,
        Quit,
    };
    Kind kind;
    int touchId = 0;
    Point location;  // design coordinates, origin bottom-left
    Size windowSize;
    PointerKind pointer = PointerKind::Finger;  // set by the host for touches
    float notches = 0;                          // Wheel: positive away from the player
};

// Turns SDL events into touches in design coordinates (through the same fit
// the picture is drawn with), the back and full-screen keys and the
// life-cycle changes. The mouse is one finger (touch 0) marked as a mouse;
// its moves without a button are hovers.
class InputTranslator {
public:
    explicit InputTranslator(Size windowSize, Size designSize = {800, 480},
                             FitPolicy policy = FitPolicy::ExactFit)
        : window_(windowSize), design_(designSize), policy_(policy) {}

    std::optional<InputEvent> translate(const SDL_Event& event);
    Point toDesign(float windowX, float windowY) const;
    bool inBackground() const { return background_; }

private:
    std::optional<InputEvent> windowEvent(const SDL_WindowEvent& event);
    std::optional<InputEvent> keyEvent(const SDL_KeyboardEvent& event);
    int fingerId(SDL_FingerID finger, bool create);

    Size window_;
    Size design_;
    FitPolicy policy_;
    bool mouseDown_ = false;
    Point mouseAt_;  // design point of the last mouse position, for the wheel
    bool background_ = false;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;  // the mouse is touch 0
};

}  // namespace engine
