#pragma once

// A battle played through the desktop host's keyboard and controller
// handling: SDL events in, the touches the game already takes out.
#include <SDL.h>

#include <vector>

#include "SdlEvents.h"
#include "app/KeyPadControls.h"
#include "battle/BattleFixture.h"
#include "engine/app/AppLoop.h"
#include "engine/core/KeypadDispatcher.h"
#include "state/HostKind.h"

class KeyPadFixture : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        setDesktopHost(true);
    }
    void TearDown() override {
        setDesktopHost(false);
        BattleTest::TearDown();
    }

    // As the window does: the controls first; an Escape they leave is the back key.
    void send(const SDL_Event& e) {
        std::vector<engine::InputEvent> out;
        const bool taken = controls_.handle(e, out);
        deliver(out);
        if (!taken && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)
            director()->getKeypadDispatcher()->dispatchBackClicked();
    }
    void press(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
        send(sdl_events::key(SDL_KEYDOWN, code, mod));
        send(sdl_events::key(SDL_KEYUP, code, mod));
    }
    virtual void deliver(const std::vector<engine::InputEvent>& out) {
        for (const engine::InputEvent& e : out) engine::deliverInput(e);
    }

    KeyPadControls controls_;
};
