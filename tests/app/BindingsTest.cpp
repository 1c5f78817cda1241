// Remapping: the bindings panel over the pause panel, driven by keys and a
// controller's buttons through the desktop host's controls, kept in the
// store across a restart.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/KeyPadFixture.h"
#include "engine/core/TouchDispatcher.h"
#include "hud/BindingsPanel.h"
#include "state/HostKind.h"
#include "state/InputBindings.h"

namespace {

using bindings::Action;
using engine::Point;

class BindingsTest : public KeyPadFixture {
protected:
    void button(SDL_GameControllerButton b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = Uint8(b);
        send(e);
        e.type = SDL_CONTROLLERBUTTONUP;
        send(e);
    }
    static void tap(Point p) {
        director()->getTouchDispatcher()->touchesBegan(0, p, engine::PointerKind::Mouse);
        director()->getTouchDispatcher()->touchesEnded(0, p);
    }
    void ready(int map) {
        open(map);
        for (int i = 0; i < 600 && !(battle()->actAllowed() && ENTER_TEACH); ++i) frames(1);
    }
    // The panel's cells: the key column at x 450, the controller's at 600, rows 24 apart from 392.
    static Point keyCell(Action a) { return {450, 392 - 24 * float(a)}; }
    static Point padCell(Action a) { return {600, 392 - 24 * float(a)}; }
};

TEST_F(BindingsTest, AKeyIsRemappedFromThePausePanelRefusedWhenTakenAndRestoredByDefaults) {
    ready(2);
    press(SDLK_p);
    frames(1);
    tap({355, 337});  // the pause panel's settings button
    frames(1);
    tap({210, 77});  // the settings panel's Controls button, left of Close
    frames(1);
    BindingsPanel* panel = BindingsPanel::capturing();
    EXPECT_FALSE(panel) << "nothing waits before a cell is pressed";
    tap(keyCell(Action::Item4));
    panel = BindingsPanel::capturing();
    ASSERT_TRUE(panel) << "the grenade's key cell waits for a key";
    EXPECT_EQ(panel->keyCell(Action::Item4), "...");
    press(SDLK_g);
    EXPECT_FALSE(BindingsPanel::capturing());
    EXPECT_EQ(stored("bindKeyItem4"), SDLK_g);
    EXPECT_EQ(panel->keyCell(Action::Item4), "G");
    EXPECT_NE(panel->message().find("G"), std::string::npos) << panel->message();

    struct Refusal {
        SDL_Keycode key;
        std::string named;  // what the message must name
    };
    const Refusal refusals[] = {{SDLK_1, bindings::actionLabel(Action::Item1)}, {SDLK_UP, "Up"}};
    for (const Refusal& r : refusals) {
        tap(keyCell(Action::Item4));
        press(r.key);
        EXPECT_EQ(stored("bindKeyItem4"), SDLK_g) << "refused: nothing changes";
        EXPECT_NE(panel->message().find(r.named), std::string::npos) << panel->message();
        EXPECT_EQ(bindings::key(Action::Item1), SDLK_1);
    }
    tap(keyCell(Action::Item4));
    press(SDLK_ESCAPE);
    EXPECT_FALSE(BindingsPanel::capturing()) << "Escape gives up the wait";
    EXPECT_EQ(stored("bindKeyItem4"), SDLK_g);

    tap(padCell(Action::Fire));
    ASSERT_TRUE(panel->waitingForPad());
    button(SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(bindings::padButton(Action::Fire), SDL_CONTROLLER_BUTTON_A) << "X is the health pack's";
    EXPECT_NE(panel->message().find(bindings::actionLabel(Action::Item3)), std::string::npos);
    tap(padCell(Action::Fire));
    button(SDL_CONTROLLER_BUTTON_PADDLE1);
    EXPECT_EQ(stored("bindPadFire"), SDL_CONTROLLER_BUTTON_PADDLE1);

    tap({330, 32});  // Defaults
    EXPECT_EQ(bindings::key(Action::Item4), SDLK_4);
    EXPECT_EQ(bindings::padButton(Action::Fire), SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(panel->keyCell(Action::Item4), "4");
    ASSERT_EQ(countChildren<BindingsPanel>(director()->getRunningScene()), 1);
    press(SDLK_ESCAPE);  // the back key closes the panel by its Close button
    frames(1);
    EXPECT_EQ(countChildren<BindingsPanel>(director()->getRunningScene()), 0);
    EXPECT_TRUE(director()->isPaused()) << "the pause panel stays";
}

TEST_F(BindingsTest, ARemappedKeyWorksAfterARestart) {
    ASSERT_EQ(bindings::setKey(Action::Item4, SDLK_g), bindings::Change::Done);
    reopen();  // the next start reads the store from its file
    EXPECT_EQ(bindings::key(Action::Item4), SDLK_g);
    ready(2);
    shoulei_shu = 3;
    press(SDLK_4);
    frames(2);
    EXPECT_EQ(shoulei_shu, 3) << "4 is no longer the grenade's";
    press(SDLK_g);
    frames(2);
    EXPECT_EQ(shoulei_shu, 2);
}

}  // namespace
