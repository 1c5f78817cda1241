/*
 * Keeps the remappable controls as integers in the settings store, with a fixed table giving each
 * action its name and its default key and button. Nothing is cached, so finding the action for a
 * code reads the store action by action until one matches. Both setters go through bind, which
 * refuses a code that another action holds.
 */
#include "state/InputBindings.h"

#include <SDL.h>

#include <string>

#include "engine/platform/UserDefault.h"
#include "state/Text.h"

namespace bindings {
namespace {

// The rows must stand in the order of Action, because row() indexes them by its value. A row out
// of place would give an action another's defaults and, since the name is part of the store key,
// another's saved binding.
struct Row {
    const char* name;
    int key;
    int pad;
};

// In the order the panel lists them.
constexpr Row kRows[kActionCount] = {
    {"AimUp", SDLK_w, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"AimDown", SDLK_s, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"AimLeft", SDLK_a, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"AimRight", SDLK_d, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {"Faster", SDLK_LSHIFT, SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {"Fire", SDLK_SPACE, SDL_CONTROLLER_BUTTON_A},
    {"Item1", SDLK_1, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"Item2", SDLK_2, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"Item3", SDLK_3, SDL_CONTROLLER_BUTTON_X},
    {"Item4", SDLK_4, SDL_CONTROLLER_BUTTON_Y},
    {"Item5", SDLK_5, SDL_CONTROLLER_BUTTON_B},
    {"Item6", SDLK_6, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {"Reload", SDLK_r, SDL_CONTROLLER_BUTTON_BACK},
    {"Pause", SDLK_p, SDL_CONTROLLER_BUTTON_START},
};

constexpr int kReservedKeys[] = {SDLK_UP,     SDLK_DOWN,     SDLK_LEFT, SDLK_RIGHT,   SDLK_ESCAPE,
                                 SDLK_RETURN, SDLK_KP_ENTER, SDLK_TAB,  SDLK_F11,     SDLK_AC_BACK,
                                 SDLK_UNKNOWN};

const Row& row(Action action) { return kRows[static_cast<int>(action)]; }

std::string storeKey(const char* kind, Action action) { return std::string(kind) + row(action).name; }

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// Compares the bindings in effect, so a default that was never stored counts as held too: Space
// belongs to Fire from the first run. If two actions share a code, the earlier one wins.
template <typename Read>
std::optional<Action> holderOf(int code, Read read) {
    for (int i = 0; i < kActionCount; ++i)
        if (read(actionAt(i)) == code) return actionAt(i);
    return std::nullopt;
}

Change bind(const char* kind, Action action, int code, int (*read)(Action), Action* holder) {
    // Asked first, because the search below would otherwise find the action itself and report its
    // own binding as taken.
    if (read(action) == code) return Change::Done;
    if (auto other = holderOf(code, read)) {
        if (holder) *holder = *other;
        return Change::Taken;
    }
    store()->setIntegerForKey(storeKey(kind, action).c_str(), code);
    return Change::Done;
}

}  // namespace

Action actionAt(int index) { return static_cast<Action>(index); }

const char* actionName(Action action) { return row(action).name; }

std::string actionLabel(Action action) { return tr(std::string("bind.action.") + row(action).name); }

int defaultKey(Action action) { return row(action).key; }
int defaultPadButton(Action action) { return row(action).pad; }

int key(Action action) { return store()->getIntegerForKey(storeKey("bindKey", action).c_str(), row(action).key); }

int padButton(Action action) {
    return store()->getIntegerForKey(storeKey("bindPad", action).c_str(), row(action).pad);
}

std::optional<Action> actionForKey(int keyCode) {
    // Without this, an action whose stored code is kUnbound would match a lookup that carries no
    // key.
    if (keyCode == kUnbound) return std::nullopt;
    return holderOf(keyCode, key);
}

std::optional<Action> actionForPad(int button) {
    if (button == kUnbound) return std::nullopt;
    return holderOf(button, padButton);
}

bool isReservedKey(int keyCode) {
    for (int reserved : kReservedKeys)
        if (reserved == keyCode) return true;
    return false;
}

Change setKey(Action action, int keyCode, Action* holder) {
    if (isReservedKey(keyCode)) return Change::Reserved;
    return bind("bindKey", action, keyCode, key, holder);
}

Change setPadButton(Action action, int button, Action* holder) {
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return Change::Reserved;
    return bind("bindPad", action, button, padButton, holder);
}

void restoreDefaults() {
    // The defaults are written directly, not through setKey, which would refuse to undo a swap:
    // with AimUp on S and AimDown on W, neither could take its own key back first.
    store()->writeTogether([] {
        for (int i = 0; i < kActionCount; ++i) {
            store()->setIntegerForKey(storeKey("bindKey", actionAt(i)).c_str(), kRows[i].key);
            store()->setIntegerForKey(storeKey("bindPad", actionAt(i)).c_str(), kRows[i].pad);
        }
    });
}

std::string keyName(int keyCode) {
    if (keyCode == kUnbound) return "-";
    const char* name = SDL_GetKeyName(static_cast<SDL_Keycode>(keyCode));
    // SDL gives an empty string for a key it has no name for.
    return name && *name ? name : "?";
}

std::string padButtonName(int button) {
    if (button == kUnbound) return "-";
    // SDL's own name is a key into the text table ("pad.leftshoulder": "LB").
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    return name ? tr(std::string("pad.") + name) : "?";
}

}  // namespace bindings
