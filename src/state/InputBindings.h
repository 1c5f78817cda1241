#pragma once

// The keys and controller buttons of a battle, each one remappable and kept
// in the settings store under a key of its own ("bindKey<Name>",
// "bindPad<Name>"); a key never stored reads as its default. A few keys
// are fixed and cannot be taken: the arrows (they also aim), Escape, Enter,
// Tab and F11 (they walk the menus and switch full screen); so are the
// left mouse button and the right trigger, which always fire.

#include <optional>
#include <string>

namespace bindings {

enum class Action {
    AimUp,
    AimDown,
    AimLeft,
    AimRight,
    Faster,
    Fire,
    Item1,
    Item2,
    Item3,
    Item4,
    Item5,
    Item6,
    Reload,
    Pause,
};
constexpr int kActionCount = static_cast<int>(Action::Pause) + 1;
constexpr int kUnbound = -1;

Action actionAt(int index);
// The store's spelling ("AimUp") and the player's ("Aim up", from the text table).
const char* actionName(Action action);
std::string actionLabel(Action action);

// SDL key codes and game-controller buttons; kUnbound when none.
int key(Action action);
int padButton(Action action);
int defaultKey(Action action);
int defaultPadButton(Action action);
std::optional<Action> actionForKey(int keyCode);
std::optional<Action> actionForPad(int button);

enum class Change { Done, Taken, Reserved };
// A key already bound to another action is refused (Taken, with that action
// in `holder`), as is a fixed key (Reserved). Binding an action to what it
// already has is Done and writes nothing.
Change setKey(Action action, int keyCode, Action* holder = nullptr);
Change setPadButton(Action action, int button, Action* holder = nullptr);
// Every binding back to its default (the defaults are written to the store).
void restoreDefaults();

bool isReservedKey(int keyCode);
std::string keyName(int keyCode);
std::string padButtonName(int button);

}  // namespace bindings
