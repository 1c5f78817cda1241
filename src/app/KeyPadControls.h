#pragma once

// The keyboard and game controllers of the desktop host, turned into the
// touches the game already takes, so that the battle's rules do not fork by
// input and `--record` writes them as the console's own lines.
//
// In a battle (no panel in front) the aiming keys and the left stick move an
// aiming point at a steady speed (the field's width or height in a second,
// faster with the faster key), shown as the reticle through pointer hovers;
// the fire key, A or the right trigger hold a mouse-kind touch on it; the
// item keys tap their button. Everywhere else the arrows, the pad and the
// stick walk the focus ring (engine::FocusNavigator), Enter, Space or A tap
// the focused control, Tab moves on, and Escape or B is the back key (a tap
// on a panel's own close point when it has one). The bindings panel, while
// it waits for a key or button, takes the next one instead.

#include <SDL.h>

#include <array>
#include <map>
#include <vector>

#include "engine/app/AppLoop.h"
#include "engine/base/Geometry.h"
#include "engine/ui/FocusNavigator.h"
#include "state/InputBindings.h"

class Game_Layer;

class KeyPadControls : public engine::InputSource {
public:
    // Touch ids of the aiming point and of taps; the mouse is 0, fingers count from 1.
    static constexpr int kAimFinger = 7;
    static constexpr int kTapFinger = 8;
    // Stick travel (of 32767) that counts as no push.
    static constexpr int kDeadZone = 8000;
    // The faster key multiplies the aiming speed by this.
    static constexpr float kFasterFactor = 2.5f;

    KeyPadControls();
    ~KeyPadControls() override;

    bool handle(const SDL_Event& event, std::vector<engine::InputEvent>& out) override;
    void tick(std::vector<engine::InputEvent>& out) override;

    // Whether the keys play the battle now (else they walk the focus).
    static bool battleMode();
    engine::FocusNavigator& focus() { return focus_; }
    engine::Point aimPoint() const { return aim_; }
    unsigned controllerCount() const { return static_cast<unsigned>(pads_.size()); }

private:
    bool keyDown(const SDL_KeyboardEvent& key, std::vector<engine::InputEvent>& out);
    bool keyUp(const SDL_KeyboardEvent& key, std::vector<engine::InputEvent>& out);
    void padButton(int button, bool down, std::vector<engine::InputEvent>& out);
    void padAxis(int axis, int value, std::vector<engine::InputEvent>& out);
    void addController(int deviceIndex);
    void removeController(SDL_JoystickID id, std::vector<engine::InputEvent>& out);

    // One press of a battle action (items, reload, pause).
    void battlePress(bindings::Action action, std::vector<engine::InputEvent>& out);
    void menuMove(engine::FocusNavigator::Direction direction, std::vector<engine::InputEvent>& out);
    void menuPress(std::vector<engine::InputEvent>& out);
    void menuBack(std::vector<engine::InputEvent>& out);
    void tap(engine::Point at, std::vector<engine::InputEvent>& out);
    void releaseAim(std::vector<engine::InputEvent>& out);
    void stepAim(float dt, std::vector<engine::InputEvent>& out);
    void stepMenuRepeat(float dt, std::vector<engine::InputEvent>& out);
    void followBattle();

    engine::FocusNavigator focus_;
    // Held aiming and firing, by where they come from.
    std::array<bool, bindings::kActionCount> keyHeld_{};
    std::array<bool, bindings::kActionCount> padHeld_{};
    bool arrows_[4] = {};  // up, down, left, right
    float stickX_ = 0, stickY_ = 0;  // -1 to 1 beyond the dead zone, y up
    bool trigger_ = false;
    // The aiming point and whether its touch is down.
    engine::Point aim_{400, 240};
    bool touching_ = false;
    const Game_Layer* battle_ = nullptr;  // the battle the point belongs to (compared only)
    // The pad walking the menus: the direction held and when it repeats.
    int menuDirection_ = -1;
    float menuRepeat_ = 0;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
};
