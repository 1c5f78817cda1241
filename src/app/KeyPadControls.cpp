/*
 * Turns SDL key and controller events into engine touches, hovers, wheel turns and back keys.
 * handle() either sends an event at once, for taps and menu steps, or only notes what is held;
 * tick() then turns the held state into aiming, firing or menu repeats, using the director's frame
 * interval. Both ask battleMode() anew each time, so a key may go down in one mode and come up in
 * the other. touching_ says whether the aiming finger is down, and it decides between hover and
 * move, and between starting and ending a touch.
 */
#include "app/KeyPadControls.h"

#include <algorithm>
#include <cmath>

#include "app/DesktopHost.h"
#include "battle/Game_Layer.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "hud/BindingsPanel.h"
#include "state/globals.h"
#include "weapons/Aim.h"

using bindings::Action;
using engine::InputEvent;
using engine::Point;
using Direction = engine::FocusNavigator::Direction;

namespace {

constexpr float kMenuFirstRepeat = 0.4f;  // a held pad direction walks on after this
constexpr float kMenuRepeat = 0.12f;      // and then every this
constexpr int kTriggerFires = 16000;      // of 32767

InputEvent pointer(InputEvent::Kind kind, int id, Point at) {
    InputEvent event{kind, id, at, {}};
    event.pointer = engine::PointerKind::Mouse;
    return event;
}

engine::Director* director() { return engine::Director::getInstance(); }

// Where a battle button stands on the screen, if it is shown.
bool buttonPoint(const engine::Node* button, Point* at) {
    // A button's position is in its parent's space, so without a parent there is nothing to
    // convert it with. On false, `at` is left as it was.
    if (!button || !button->getParent() || !button->isVisible()) return false;
    *at = button->getParent()->convertToWorldSpace(button->getPosition());
    return true;
}

// The item and strike buttons in their on-screen order: the strikes down the
// left edge, then health pack, grenade and flare down the right, then reload.
bool slotPoint(const Game_Layer* battle, Action action, Point* at) {
    constexpr int kBloodPack = 2, kGrenade = 4, kFlare = 5, kReload = 7;
    switch (action) {
        case Action::Item1: return buttonPoint(battle->kxButton(), at);
        case Action::Item2: return buttonPoint(battle->hbButton(), at);
        case Action::Item3: return buttonPoint(battle->buttonByTag(kBloodPack), at);
        case Action::Item4: return buttonPoint(battle->buttonByTag(kGrenade), at);
        case Action::Item5: return buttonPoint(battle->buttonByTag(kFlare), at);
        // Item6 and Reload press the same button. Actions without a button, such as Pause, end in
        // the default and give no point.
        case Action::Item6:
        case Action::Reload: return buttonPoint(battle->buttonByTag(kReload), at);
        default: return false;
    }
}

// These actions count for as long as they are held and are read by stepAim() on each battle tick.
// The others go to battlePress() once per press.
bool isAimAction(Action action) {
    return action == Action::AimUp || action == Action::AimDown || action == Action::AimLeft ||
           action == Action::AimRight || action == Action::Faster || action == Action::Fire;
}

// The order up, down, left, right is shared by arrows_, kDirections, aimDirection() and
// menuDirection_. Changing it here alone would send keys the wrong way.
int arrowIndex(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP: return 0;
        case SDLK_DOWN: return 1;
        case SDLK_LEFT: return 2;
        case SDLK_RIGHT: return 3;
        default: return -1;
    }
}

constexpr Direction kDirections[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};

// The aiming actions walk the menus too (WASD as well as the arrows).
int aimDirection(Action action) {
    switch (action) {
        case Action::AimUp: return 0;
        case Action::AimDown: return 1;
        case Action::AimLeft: return 2;
        case Action::AimRight: return 3;
        default: return -1;
    }
}

// Travel is measured from the edge of the dead zone, so the value grows from 0 without a jump. A
// raw 20000 gives 12000 / 24767, about 0.48; -32768 would come out just beyond -1, and the min
// holds it there.
float stickValue(int raw) {
    if (std::abs(raw) < KeyPadControls::kDeadZone) return 0;
    const float sign = raw < 0 ? -1.0f : 1.0f;
    return sign * std::min(1.0f, float(std::abs(raw) - KeyPadControls::kDeadZone) /
                                     float(32767 - KeyPadControls::kDeadZone));
}

}  // namespace

KeyPadControls::KeyPadControls() = default;

KeyPadControls::~KeyPadControls() {
    // Once the window has shut the controller subsystem, SDL has closed them itself.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

bool KeyPadControls::battleMode() {
    Game_Layer* battle = runningBattle();
    if (!battle || !battle->isRunning() || director()->isPaused()) return false;
    return engine::FocusNavigator::frontModal() == nullptr;
}

// True means the event was used up here; false leaves it to the host. Pointer events hide the ring
// but still return false, so they are handled as usual.
bool KeyPadControls::handle(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_KEYDOWN:
            return keyDown(event.key, out);
        case SDL_KEYUP:
            return keyUp(event.key, out);
        case SDL_CONTROLLERDEVICEADDED:
            addController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            removeController(event.cdevice.which, out);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            padButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN, out);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            padAxis(event.caxis.axis, event.caxis.value, out);
            return true;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
            focus_.showRing(false);  // a pointer in use: the ring would only be in the way
            return false;
        default:
            return false;
    }
}

bool KeyPadControls::keyDown(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out) {
    const SDL_Keycode code = key.keysym.sym;
    const bool altEnter = (code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT);
    if (code == SDLK_F11 || altEnter) return false;  // the window's own
    // This comes before the bindings are looked up, so a key that already has an action can be
    // captured too. Repeats are swallowed, or the key still held from opening the capture could be
    // taken.
    if (BindingsPanel* panel = BindingsPanel::capturing()) {
        if (!key.repeat) panel->captureKey(code);
        return true;
    }
    const auto action = bindings::actionForKey(code);
    const int arrow = arrowIndex(code);
    if (battleMode()) {
        // The first press has already set the held flag or tapped the button. Repeats are used up
        // without effect, so a held item key taps only once.
        if (key.repeat) return arrow >= 0 || action.has_value();
        if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) return false;  // the back key pauses
        // Arrows are tested before the bound action, so in a battle they aim whatever else they
        // are bound to.
        if (arrow >= 0) {
            arrows_[arrow] = true;
            return true;
        }
        if (!action) return false;
        if (isAimAction(*action))
            keyHeld_[size_t(*action)] = true;
        else
            battlePress(*action, out);
        return true;
    }
    focus_.showRing(true);
    if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) {
        if (!key.repeat) menuBack(out);
        return true;
    }
    if (code == SDLK_TAB) {
        focus_.next((key.keysym.mod & KMOD_SHIFT) != 0);
        return true;
    }
    if (code == SDLK_RETURN || code == SDLK_KP_ENTER || code == SDLK_SPACE) {
        if (!key.repeat) menuPress(out);
        return true;
    }
    int direction = arrow;
    // An arrow wins over the key's binding. Actions that do not aim give -1 and leave the key
    // unused.
    if (direction < 0 && action) direction = aimDirection(*action);
    if (direction >= 0) {
        // Repeats are let through here: a held key walks the menu at the keyboard's own repeat
        // rate, while the pad and stick are repeated by stepMenuRepeat().
        menuMove(kDirections[direction], out);
        return true;
    }
    return false;
}

// Releases clear the flags in either mode. If they did so only in battle, a key let go while a
// panel is up would still aim or fire once the panel closes. An arrow that is also bound clears
// both its flags.
bool KeyPadControls::keyUp(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out) {
    (void)out;
    const SDL_Keycode code = key.keysym.sym;
    if (const int arrow = arrowIndex(code); arrow >= 0) arrows_[arrow] = false;
    if (const auto action = bindings::actionForKey(code)) keyHeld_[size_t(*action)] = false;
    return arrowIndex(code) >= 0 || bindings::actionForKey(code).has_value();
}

void KeyPadControls::padButton(int button, bool down, std::vector<InputEvent>& out) {
    if (BindingsPanel* panel = BindingsPanel::capturing()) {
        if (down) panel->capturePad(button);
        return;
    }
    const auto action = bindings::actionForPad(button);
    if (battleMode()) {
        if (!action) return;
        if (isAimAction(*action))
            padHeld_[size_t(*action)] = down;
        else if (down)
            battlePress(*action, out);
        return;
    }
    // Outside a battle a press and a release both clear the flag, so a button let go over a panel
    // is not still held when the battle goes on.
    if (action) padHeld_[size_t(*action)] = false;
    int direction = -1;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: direction = 0; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: direction = 1; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: direction = 2; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: direction = 3; break;
        default: break;
    }
    if (!down) {
        // Only the direction now walking stops the repeat. With up held and then left pressed,
        // letting go of up leaves left repeating.
        if (direction >= 0 && direction == menuDirection_) menuDirection_ = -1;
        return;
    }
    focus_.showRing(true);
    if (direction >= 0) {
        menuDirection_ = direction;
        menuRepeat_ = kMenuFirstRepeat;
        menuMove(kDirections[direction], out);
    } else if (button == SDL_CONTROLLER_BUTTON_A || button == SDL_CONTROLLER_BUTTON_START) {
        menuPress(out);
    } else if (button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_BACK) {
        menuBack(out);
    } else if (button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) {
        focus_.next(false);
    } else if (button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER) {
        focus_.next(true);
    }
}

void KeyPadControls::padAxis(int axis, int value, std::vector<InputEvent>& out) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            stickX_ = stickValue(value);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            stickY_ = -stickValue(value);  // SDL's y runs down
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            // Only the state is kept here; stepAim() starts and ends the touch that it stands for.
            trigger_ = value >= kTriggerFires;
            return;
        default:
            return;
    }
    // In a battle the stored stick values are enough, as stepAim() reads them on each tick.
    if (battleMode()) return;
    // Out of battle the stick walks the focus like the pad, once per push.
    int direction = -1;
    if (std::fabs(stickX_) > 0.5f || std::fabs(stickY_) > 0.5f) {
        // The axis pushed further wins, and a tie goes to the vertical one: 0.6 right and 0.6 up
        // walks up.
        if (std::fabs(stickX_) > std::fabs(stickY_))
            direction = stickX_ > 0 ? 3 : 2;
        else
            direction = stickY_ > 0 ? 0 : 1;
    }
    // One push sends many axis events. The same direction again changes nothing, and a return to
    // the middle gives -1, which ends the repeat and readies the next push.
    if (direction == menuDirection_) return;
    menuDirection_ = direction;
    if (direction < 0) return;
    focus_.showRing(true);
    menuRepeat_ = kMenuFirstRepeat;
    menuMove(kDirections[direction], out);
}

void KeyPadControls::addController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    // SDL announces a new controller by device index but a removed one by instance id, so pads_ is
    // keyed by the id that removeController() will be given.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id)) {
        // SDL counts the opens of a device, so this gives back the second one and the pad stays
        // open for pads_.
        SDL_GameControllerClose(pad);  // the same one reported twice
        return;
    }
    pads_[id] = pad;
}

void KeyPadControls::removeController(SDL_JoystickID id, std::vector<InputEvent>& out) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    // What the pad held lets go with it: no gun keeps firing for a controller that is gone.
    padHeld_.fill(false);
    stickX_ = stickY_ = 0;
    trigger_ = false;
    menuDirection_ = -1;
    // The touch stays down only if the keyboard's fire key holds it too. Held state is not kept
    // per pad, so the clearing above also drops what another controller was holding, until it
    // sends a new event.
    if (touching_ && !keyHeld_[size_t(Action::Fire)]) releaseAim(out);
}

void KeyPadControls::battlePress(Action action, std::vector<InputEvent>& out) {
    // Pause has no button to tap, so it is sent as the back key before any battle or button is
    // looked up.
    if (action == Action::Pause) {
        out.push_back({InputEvent::Kind::BackKey, 0, {}, {}});
        return;
    }
    Game_Layer* battle = runningBattle();
    Point at;
    if (!battle || !slotPoint(battle, action, &at)) return;
    // One touch at a time: the held aim lets go, and takes hold again next frame.
    if (touching_) releaseAim(out);
    tap(at, out);
}

void KeyPadControls::menuMove(Direction direction, std::vector<InputEvent>& out) {
    if (focus_.move(direction)) return;
    // Nothing further that way: a list under the focus scrolls instead.
    engine::Rect box;
    // Only up and down scroll. The wheel event is placed in the middle of the focused control so
    // that it lands on the list around it, with one notch per step, positive for up.
    if ((direction == Direction::Up || direction == Direction::Down) && focus_.focusedBox(&box)) {
        InputEvent wheel = pointer(InputEvent::Kind::Wheel, 0, {box.getMidX(), box.getMidY()});
        wheel.notches = direction == Direction::Up ? 1.0f : -1.0f;
        out.push_back(wheel);
    }
}

void KeyPadControls::menuPress(std::vector<InputEvent>& out) {
    Point at;
    if (focus_.pressPoint(&at)) tap(at, out);
}

void KeyPadControls::menuBack(std::vector<InputEvent>& out) {
    const engine::FocusNavigator::Screen screen = engine::FocusNavigator::scan();
    Point at;
    // A panel that offers a close point gets a tap there; with no panel, or a panel without such a
    // point, the back key is sent.
    if (screen.modal && screen.modal->backTapPoint(&at)) {
        tap(at, out);
        return;
    }
    out.push_back({InputEvent::Kind::BackKey, 0, {}, {}});
}

// Both halves go out in one batch at the same point, so no tap is left open between frames. The
// finger id differs from the aiming one, which keeps the two touches apart.
void KeyPadControls::tap(Point at, std::vector<InputEvent>& out) {
    out.push_back(pointer(InputEvent::Kind::TouchBegan, kTapFinger, at));
    out.push_back(pointer(InputEvent::Kind::TouchEnded, kTapFinger, at));
}

// Does not look at touching_ itself: callers check it first, or an end would be sent for a touch
// that never began.
void KeyPadControls::releaseAim(std::vector<InputEvent>& out) {
    out.push_back(pointer(InputEvent::Kind::TouchEnded, kAimFinger, aim_));
    touching_ = false;
}

// A new battle starts its aiming point where its reticle stands.
void KeyPadControls::followBattle() {
    Game_Layer* battle = runningBattle();
    // Runs on each tick and does nothing until the battle changes.
    if (battle == battle_) return;
    battle_ = battle;
    touching_ = false;
    // With no battle, or none that has a reticle yet, the last point is kept.
    if (battle && battle->aim()) aim_ = battle->aim()->getPosition();
}

void KeyPadControls::stepAim(float dt, std::vector<InputEvent>& out) {
    auto held = [this](Action a) { return keyHeld_[size_t(a)] || padHeld_[size_t(a)]; };
    // Stick, arrows and bound keys add up, and opposite keys cancel out. The clamp keeps two
    // sources from going faster than one: stick 0.6 plus the right key is 1.6, held to 1.
    float dx = stickX_, dy = stickY_;
    dy += float(arrows_[0] || held(Action::AimUp)) - float(arrows_[1] || held(Action::AimDown));
    dx += float(arrows_[3] || held(Action::AimRight)) - float(arrows_[2] || held(Action::AimLeft));
    dx = std::clamp(dx, -1.0f, 1.0f);
    dy = std::clamp(dy, -1.0f, 1.0f);
    const engine::Size field = director()->getVisibleSize();
    const float speed = held(Action::Faster) ? kFasterFactor : 1.0f;
    const bool fire = held(Action::Fire) || trigger_;
    if (dx != 0 || dy != 0) {
        // On a field 800 wide, full push with the faster key and a frame of 1/60 s moves 800 * 2.5
        // / 60, about 33 units. The clamp stops the point at the field's edge.
        aim_.x = std::clamp(aim_.x + dx * speed * field.width * dt, 0.0f, field.width);
        aim_.y = std::clamp(aim_.y + dy * speed * field.height * dt, 0.0f, field.height);
        // The move is sent before any touch begins below, so a shot fired while moving starts at
        // the new point.
        out.push_back(pointer(touching_ ? InputEvent::Kind::TouchMoved : InputEvent::Kind::PointerHover,
                              touching_ ? kAimFinger : 0, aim_));
    }
    // A reloaded machine gun waits for a new press: a held key gives it one.
    if (fire && touching_ && g_nWeaponStatus == 2) releaseAim(out);
    if (fire && !touching_) {
        out.push_back(pointer(InputEvent::Kind::TouchBegan, kAimFinger, aim_));
        touching_ = true;
    } else if (!fire && touching_) {
        releaseAim(out);
    }
}

void KeyPadControls::stepMenuRepeat(float dt, std::vector<InputEvent>& out) {
    if (menuDirection_ < 0) return;
    menuRepeat_ -= dt;
    if (menuRepeat_ > 0) return;
    // The time overrun is not carried over, so each tick makes at most one step. At 60 frames a
    // second 0.12 s is 7.2 frames, and the step comes on the eighth.
    menuRepeat_ = kMenuRepeat;
    menuMove(kDirections[menuDirection_], out);
}

void KeyPadControls::tick(std::vector<InputEvent>& out) {
    const float dt = float(director()->getAnimationInterval());
    // This goes first so that aim_ and touching_ belong to the current battle before either branch
    // uses them.
    followBattle();
    if (battleMode()) {
        focus_.showRing(false);
        stepAim(dt, out);
        return;
    }
    // A panel came up over the battle: the held aim lets go, as a lifted finger would.
    if (touching_) releaseAim(out);
    stepMenuRepeat(dt, out);
    if (focus_.ringShown()) focus_.refresh();
}
