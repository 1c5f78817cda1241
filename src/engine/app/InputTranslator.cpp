/*
 * Takes one SDL event at a time and answers with at most one engine event, or nothing when the
 * game need not hear of it. Event type picks the path: window and key messages go to their own
 * helpers, pointer positions pass through the viewport fit into design units. State carries over
 * between calls: a size change alters how later positions are mapped, the pressed flag decides
 * whether mouse motion is a drag or a hover, and the background flag merges repeated life-cycle
 * messages. Events must therefore be fed in the order they arrive.
 */
#include "engine/app/InputTranslator.h"

namespace engine {
namespace {

InputEvent make(InputEvent::Kind kind, int touchId = 0, Point location = {}, Size windowSize = {}) {
    InputEvent event{kind, touchId, location, windowSize};
    return event;
}

InputEvent mouse(InputEvent::Kind kind, Point location) {
    InputEvent event = make(kind, 0, location);
    event.pointer = PointerKind::Mouse;
    return event;
}

}  // namespace

// The fit is worked out anew on each call from the current `window_`, so a resize needs no cached
// viewport to be refreshed.
Point InputTranslator::toDesign(float windowX, float windowY) const {
    return windowToDesign(fitViewport(window_, design_, policy_), design_, windowX, windowY);
}

// Gives SDL's finger ids small touch numbers, counted up from 1 and not reused after a lift: with
// fingers 1 and 2 gone, the next press is 3. Without `create`, an unknown finger yields -1.
int InputTranslator::fingerId(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    return fingers_[finger] = nextFinger_++;
}

std::optional<InputEvent> InputTranslator::windowEvent(const SDL_WindowEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Stored before the event goes out, so positions translated after this one use the new
            // size.
            window_ = {static_cast<float>(event.data1), static_cast<float>(event.data2)};
            return make(Kind::Resized, 0, {}, window_);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return make(Kind::FocusLost);
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // One action may send both messages; the flag lets the first through and drops the
            // second.
            if (background_) return std::nullopt;
            background_ = true;
            return make(Kind::EnteredBackground);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            // Regaining focus after a plain focus loss stops here, because losing focus does not
            // set `background_`.
            if (!background_) return std::nullopt;
            background_ = false;
            return make(Kind::EnteringForeground);
        default:
            return std::nullopt;
    }
}

std::optional<InputEvent> InputTranslator::keyEvent(const SDL_KeyboardEvent& event) {
    using Kind = InputEvent::Kind;
    // A held key repeats, which would otherwise flip full screen back and forth.
    if (event.repeat) return std::nullopt;
    const SDL_Keycode key = event.keysym.sym;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return make(Kind::BackKey);
    const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.keysym.mod & KMOD_ALT);
    if (key == SDLK_F11 || altEnter) return make(Kind::ToggleFullScreen);
    return std::nullopt;
}

std::optional<InputEvent> InputTranslator::translate(const SDL_Event& event) {
    using Kind = InputEvent::Kind;
    switch (event.type) {
        case SDL_QUIT:
            return make(Kind::Quit);
        case SDL_WINDOWEVENT:
            return windowEvent(event.window);
        case SDL_APP_DIDENTERBACKGROUND:
            // Shares the flag with the window messages, so a change reported both ways reaches the
            // game once.
            if (background_) return std::nullopt;
            background_ = true;
            return make(Kind::EnteredBackground);
        case SDL_APP_WILLENTERFOREGROUND:
            if (!background_) return std::nullopt;
            background_ = false;
            return make(Kind::EnteringForeground);
        case SDL_KEYDOWN:
            return keyEvent(event.key);
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also report themselves as a mouse; those come as fingers.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                mouseDown_)
                return std::nullopt;
            // Set until the left button is released; meanwhile motion is reported as TouchMoved.
            mouseDown_ = true;
            mouseAt_ = toDesign(float(event.button.x), float(event.button.y));
            return mouse(Kind::TouchBegan, mouseAt_);
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            mouseAt_ = toDesign(float(event.motion.x), float(event.motion.y));
            return mouse(mouseDown_ ? Kind::TouchMoved : Kind::PointerHover, mouseAt_);
        case SDL_MOUSEWHEEL: {
            // A purely sideways scroll has y 0 and gives no event.
            if (event.wheel.which == SDL_TOUCH_MOUSEID || event.wheel.y == 0) return std::nullopt;
            // SDL reports reversed values when the direction is flipped, so y = -2 flipped becomes
            // 2 notches.
            const int sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            InputEvent wheel = mouse(Kind::Wheel, mouseAt_);
            wheel.notches = float(sign * event.wheel.y);
            return wheel;
        }
        case SDL_MOUSEBUTTONUP:
            // A release with no recorded press is dropped, so a mouse TouchEnded has a TouchBegan
            // before it.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                return std::nullopt;
            mouseDown_ = false;
            mouseAt_ = toDesign(float(event.button.x), float(event.button.y));
            return mouse(Kind::TouchEnded, mouseAt_);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto& f = event.tfinger;
            // SDL gives finger positions as fractions of the window: 0.5 across a 1600 wide window
            // is 800 units.
            Point at = toDesign(f.x * window_.width, f.y * window_.height);
            // Only a press may add a finger; motion or lift of one that is not in the map ends at
            // the check below.
            int id = fingerId(f.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) return std::nullopt;
            if (event.type == SDL_FINGERDOWN) return make(Kind::TouchBegan, id, at);
            if (event.type == SDL_FINGERMOTION) return make(Kind::TouchMoved, id, at);
            fingers_.erase(f.fingerId);
            return make(Kind::TouchEnded, id, at);
        }
        default:
            return std::nullopt;
    }
}

}  // namespace engine
