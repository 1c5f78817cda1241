/*
 * Turns script lines for the pointer, keyboard and controller into engine input. Each handler
 * checks its arguments first. Hover, wheel and the back shortcut go straight to the director's
 * dispatchers, while other keys, buttons and axes become SDL events for one shared KeyPadControls,
 * whose resulting input events are then delivered to the engine. Those controls also tick before
 * each stepped frame, so their state carries over from one command to the next.
 */
#include "app/QaInputCommands.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/KeyPadControls.h"
#include "app/QaConsole.h"
#include "app/QaEngineCommands.h"
#include "engine/core/Director.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TouchDispatcher.h"

namespace {

using Args = std::vector<std::string>;

engine::Director* director() { return engine::Director::getInstance(); }

// Called once handle or tick has filled the list, so the engine reacts after the controls are
// done, in the order they gave the events.
void deliver(const std::vector<engine::InputEvent>& events) {
    for (const engine::InputEvent& e : events) engine::deliverInput(e);
}

// One set of controls for the whole run, ticked before every frame once a
// script has used it (scripts that never do step exactly as before).
KeyPadControls& controls() {
    static std::unique_ptr<KeyPadControls> shared;
    if (!shared) {
        shared = std::make_unique<KeyPadControls>();
        // There is a single before-frame slot, so this replaces a hook set earlier. The lambda
        // needs no capture because `shared` is static.
        setConsoleBeforeFrame([] {
            std::vector<engine::InputEvent> out;
            shared->tick(out);
            deliver(out);
        });
    }
    return *shared;
}

// Reads args[from] and the one after it without a bounds check, so callers check the count first.
// `at` is written only when both numbers are good.
std::string pointArgs(const Args& args, size_t from, engine::Point& at) {
    float xy[2];
    for (int i = 0; i < 2; ++i) {
        const auto v = parseNumber<double>(args[from + size_t(i)]);
        // The limit keeps the cast below finite, as a float ends near 3.4e38. parseNumber has
        // already refused infinities and NaN.
        if (!v || std::abs(*v) > 1e30) return "not a coordinate: " + args[from + size_t(i)];
        xy[i] = static_cast<float>(*v);
    }
    at = engine::Point(xy[0], xy[1]);
    return {};
}

std::string cmdHover(QaConsole&, const Args& args) {
    engine::Point at;
    if (args.size() != 2) return "usage: hover X Y";
    if (std::string wrong = pointArgs(args, 0, at); !wrong.empty()) return wrong;
    director()->getTouchDispatcher()->pointerHovered(at);
    return {};
}

std::string cmdWheel(QaConsole&, const Args& args) {
    engine::Point at;
    if (args.size() != 3) return "usage: wheel X Y NOTCHES";
    if (std::string wrong = pointArgs(args, 0, at); !wrong.empty()) return wrong;
    const auto notches = parseNumber<double>(args[2]);
    // Parsed as a double, so part of a notch such as 0.5 is accepted, and so are both limits.
    if (!notches || std::abs(*notches) > 1000) return "notches must be a number from -1000 to 1000, not " + args[2];
    director()->getTouchDispatcher()->wheelScrolled(at, static_cast<float>(*notches));
    return {};
}

// A key by SDL's name, with underscores for spaces ("Left_Shift", "Return", "a").
bool keyByName(std::string name, SDL_Keycode& code) {
    std::replace(name.begin(), name.end(), '_', ' ');
    // SDL answers SDLK_UNKNOWN for a name it does not have. `code` is overwritten even then, so it
    // counts only when this returns true.
    code = SDL_GetKeyFromName(name.c_str());
    return code != SDLK_UNKNOWN;
}

// Fields not set here stay zero, the repeat count among them, so the event reads as a fresh press
// and not as auto-repeat.
SDL_Event keyEvent(Uint32 type, SDL_Keycode code, bool shift) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    e.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    return e;
}

// What the window does with a key the controls leave: the back key.
void handleKey(const SDL_Event& e) {
    std::vector<engine::InputEvent> out;
    // The controls get the key first and their events go out before any back click. Only a press
    // they leave counts as back, so `key Escape` gives at most one back click and its release
    // none.
    const bool taken = controls().handle(e, out);
    deliver(out);
    if (!taken && e.type == SDL_KEYDOWN &&
        (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
        director()->getKeypadDispatcher()->dispatchBackClicked();
}

// A zero stands for the half that is left out: <SDL_KEYDOWN, 0> presses without releasing, <0,
// SDL_KEYUP> only releases.
template <Uint32 press, Uint32 release>
std::string cmdKeys(QaConsole&, const Args& args) {
    constexpr const char* usage = press && release ? "usage: key back | key NAME [shift]"
                                  : press          ? "usage: keydown NAME [shift]"
                                                   : "usage: keyup NAME";
    // This shortcut passes the controls by, so they cannot take the back click. With keydown or
    // keyup, "back" is looked up as an ordinary key name instead.
    if (press && release && args.size() == 1 && args[0] == "back") {
        director()->getKeypadDispatcher()->dispatchBackClicked();
        return {};
    }
    if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "shift")) return usage;
    SDL_Keycode code;
    if (!keyByName(args[0], code)) return "unknown key " + args[0];
    const bool shift = args.size() == 2;
    // Press and release follow each other with no frame between them. To hold a key over frames, a
    // script uses keydown, then frames, then keyup.
    if (press) handleKey(keyEvent(SDL_KEYDOWN, code, shift));
    if (release) handleKey(keyEvent(SDL_KEYUP, code, shift));
    return {};
}

// A controller button by SDL's name ("a", "leftshoulder", "dpup", "start").
std::string cmdPad(QaConsole&, const Args& args) {
    if (args.size() != 2 || (args[1] != "down" && args[1] != "up" && args[1] != "press"))
        return "usage: pad BUTTON down|up|press";
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(args[0].c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return "unknown controller button " + args[0];
    // Sends one half of a button press. What handle returns is not used: unlike a key, a button
    // the controls leave has no further effect here.
    auto send = [button](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = Uint8(button);
        e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        std::vector<engine::InputEvent> out;
        controls().handle(e, out);
        deliver(out);
    };
    // "press" is neither "up" nor "down", so it passes both tests and sends the press, then the
    // release. "down" passes only the first, "up" only the second.
    if (args[1] != "up") send(SDL_CONTROLLERBUTTONDOWN);
    if (args[1] != "down") send(SDL_CONTROLLERBUTTONUP);
    return {};
}

// A controller axis by SDL's name ("leftx", "lefty", "righttrigger") and its value, -32768 to 32767.
std::string cmdPadAxis(QaConsole&, const Args& args) {
    if (args.size() != 2) return "usage: pad-axis AXIS VALUE";
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(args[0].c_str());
    if (axis == SDL_CONTROLLER_AXIS_INVALID) return "unknown controller axis " + args[0];
    const auto value = parseNumber<int>(args[1]);
    // Checked before the cast to 16 bits, where 40000 would otherwise turn into -25536.
    if (!value || *value < -32768 || *value > 32767) return "axis value must be -32768 to 32767, not " + args[1];
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = Sint16(*value);
    std::vector<engine::InputEvent> out;
    controls().handle(e, out);
    deliver(out);
    return {};
}

// Where the keys' focus stands: "focus = X Y W H" (its box), or "focus = none".
std::string cmdFocus(QaConsole& console, const Args& args) {
    if (!args.empty()) return "usage: focus";
    engine::Rect box;
    // Asking for the focus also goes through controls(), so as the first input command of a script
    // it creates them and starts their ticking.
    if (!controls().focus().focusedBox(&box)) {
        console.out() << "focus = none\n";
        return {};
    }
    console.out() << "focus = " << box.origin.x << ' ' << box.origin.y << ' ' << box.size.width << ' '
                  << box.size.height << '\n';
    return {};
}

}  // namespace

void addInputCommands() {
    QaConsole::addCommand("focus", cmdFocus);
    QaConsole::addCommand("hover", cmdHover);
    QaConsole::addCommand("wheel", cmdWheel);
    // One template serves the three key commands, and its two arguments decide which halves are
    // sent and which usage text is shown.
    QaConsole::addCommand("key", cmdKeys<SDL_KEYDOWN, SDL_KEYUP>);
    QaConsole::addCommand("keydown", cmdKeys<SDL_KEYDOWN, 0>);
    QaConsole::addCommand("keyup", cmdKeys<0, SDL_KEYUP>);
    QaConsole::addCommand("pad", cmdPad);
    QaConsole::addCommand("pad-axis", cmdPadAxis);
}
