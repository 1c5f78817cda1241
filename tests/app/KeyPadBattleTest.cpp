// The keyboard and a game controller play a battle through the desktop
// host's controls: SDL events in, the touches the game already takes out.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/KeyPadFixture.h"
#include "enemies/NPC.h"
#include "engine/app/AppLoop.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/ui/FocusNavigator.h"
#include "hud/Game_stop.h"
#include "state/CachedCast.h"
#include "state/HostKind.h"
#include "state/InputBindings.h"
#include "weapons/Aim.h"
#include "SdlEvents.h"

namespace {

using engine::InputEvent;
using engine::Point;

using sdl_events::key;

// The controller id in the event stays 0; only the type and the button are filled in.
SDL_Event padButton(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = Uint8(button);
    return e;
}

SDL_Event padAxis(SDL_GameControllerAxis axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = Sint16(value);
    return e;
}

// Drives the controls and the game in lockstep and keeps a record of every input event that passes
// through deliver(), so that a test can check both the battle's state and the events that led to
// it.
class KeyPadBattleTest : public KeyPadFixture {
protected:
    // The controls tick before the director's frame, so touches made from held keys or sticks
    // reach the game in the same frame.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            std::vector<InputEvent> out;
            controls_.tick(out);
            deliver(out);
            director()->stepFrame();
        }
    }
    // Records each event before passing it to the engine, so count() covers what the game was
    // given.
    void deliver(const std::vector<InputEvent>& out) override {
        for (const InputEvent& e : out) {
            seen_.push_back(e);
            engine::deliverInput(e);
        }
    }
    int count(InputEvent::Kind kind) const {
        return int(std::count_if(seen_.begin(), seen_.end(), [kind](const InputEvent& e) { return e.kind == kind; }));
    }
    // Lessons and the opening banner out of the way, as the level map leaves a battle of level 2.
    void openReadyBattle(int map, int gun = 0) {
        open(map, gun);
        ASSERT_TRUE(battle());
        // Waits at most 600 frames, ten seconds at 60 a second, and stops as soon as the battle
        // accepts input.
        for (int i = 0; i < 600 && !(battle()->actAllowed() && ENTER_TEACH); ++i) step();
        ASSERT_TRUE(battle()->actAllowed() && ENTER_TEACH) << "the battle takes aim";
    }

    std::vector<InputEvent> seen_;
};

TEST_F(KeyPadBattleTest, ArrowsAimAtASteadySpeedThatCrossesTheFieldInASecondAndShiftIsFaster) {
    openReadyBattle(2);
    Aim* aim = battle()->aim();
    ASSERT_TRUE(aim);
    step();
    const Point start = controls_.aimPoint();
    send(key(SDL_KEYDOWN, SDLK_LEFT));
    step(15);  // a quarter of a second
    send(key(SDL_KEYUP, SDLK_LEFT));
    // 15 frames at 60 a second are 0.25 s, and 800 * 0.25 = 200.
    EXPECT_NEAR(controls_.aimPoint().x, start.x - 200, 1) << "800 units a second";
    EXPECT_NEAR(aim->getPositionX(), controls_.aimPoint().x, 0.01) << "the reticle shows the aiming point";
    EXPECT_FALSE(battle()->touchHeld()) << "aiming alone does not fire";

    const Point before = controls_.aimPoint();
    send(key(SDL_KEYDOWN, SDLK_LSHIFT));
    send(key(SDL_KEYDOWN, SDLK_w));
    step(6);
    send(key(SDL_KEYUP, SDLK_w));
    send(key(SDL_KEYUP, SDLK_LSHIFT));
    // Six frames are 0.1 s, so the climb is 480 * 2.5 * 0.1 = 120 units, cut off at the field's
    // top edge of 480.
    EXPECT_NEAR(controls_.aimPoint().y, std::min(480.0f, before.y + 480 * 2.5f * 0.1f), 1)
        << "the field's height a second, 2.5 times with Shift";

    send(key(SDL_KEYDOWN, SDLK_RIGHT));
    // Two seconds at 800 units a second would cover 1600, twice the field's width, so the point
    // meets the right edge wherever it started.
    step(120);
    send(key(SDL_KEYUP, SDLK_RIGHT));
    EXPECT_EQ(controls_.aimPoint().x, 800) << "the point stays on the field";
}

TEST_F(KeyPadBattleTest, SpaceFiresUnderTheMarkAndNumberKeysPressTheButtonsInOnScreenOrder) {
    openReadyBattle(2);
    send(key(SDL_KEYDOWN, SDLK_SPACE));
    step(30);
    EXPECT_TRUE(battle()->touchHeld()) << "Space holds the fire";
    EXPECT_LT(g_nBullet, 100) << "the machine gun spends its belt";
    EXPECT_EQ(battle()->aim()->getPosition(), controls_.aimPoint()) << "the mark sits on the aiming point, no lift";
    send(key(SDL_KEYUP, SDLK_SPACE));
    step();
    EXPECT_FALSE(battle()->touchHeld());

    struct Case {
        SDL_Keycode key;
        int* stock;
        const char* what;
    };
    // Each key is paired with the address of its global stock counter, so the loop can fill the
    // stock and read it back.
    const Case cases[] = {{SDLK_1, &kx_shu, "air raid"}, {SDLK_2, &hb_shu, "nuclear strike"},
                          {SDLK_3, &player_blood_shu, "health pack"}, {SDLK_4, &shoulei_shu, "grenade"}};
    for (const Case& c : cases) {
        *c.stock = 2;
        press(c.key);
        step(2);
        EXPECT_EQ(*c.stock, 1) << c.what;
        // 700 frames are nearly 12 s.
        step(700);  // the strike runs out before the next key
    }

    // Held fire lets go for the tap and takes hold again.
    shoulei_shu = 3;
    // Space goes down first and stays down while 4 is pressed, so the grenade's tap has to
    // interrupt a running touch.
    send(key(SDL_KEYDOWN, SDLK_SPACE));
    step(5);
    press(SDLK_4);
    step(2);
    EXPECT_EQ(shoulei_shu, 2);
    EXPECT_TRUE(battle()->touchHeld()) << "the fire key still held fires again";
    send(key(SDL_KEYUP, SDLK_SPACE));
    step();
    // The least number of touches is 8: one for the first Space, four for the item keys, one for
    // the second Space, one for the grenade and one when the fire takes hold again.
    EXPECT_GE(count(InputEvent::Kind::TouchBegan), 8) << "every key went through touches";
}

TEST_F(KeyPadBattleTest, ReloadPauseAndResumeByKey) {
    openReadyBattle(2);
    // A partly spent belt, so that the later 100 can only come from the reload.
    g_nBullet = 40;
    press(SDLK_r);
    step();
    EXPECT_EQ(g_nWeaponStatus, 0) << "R starts the reload";
    step(200);
    EXPECT_EQ(g_nBullet, 100);

    press(SDLK_p);
    step();
    EXPECT_TRUE(director()->isPaused()) << "P pauses";
    EXPECT_FALSE(KeyPadControls::battleMode()) << "the pause panel is walked like a menu";
    // The same key has two meanings, depending on battleMode(): here it closes the panel, and the
    // next press, back in battle, opens it again.
    press(SDLK_ESCAPE);
    step();
    EXPECT_FALSE(director()->isPaused()) << "Escape on the panel resumes";
    press(SDLK_ESCAPE);
    step();
    EXPECT_TRUE(director()->isPaused()) << "Escape in battle pauses";
}

// A bot with nothing but the arrow keys, Shift, Space and the item keys.
TEST_F(KeyPadBattleTest, ALevelIsWonWithTheKeyboardAlone) {
    // Winning level 2 must raise this to 3, which the last check of the test reads.
    unlock_level = 2;  // as after the tutorial
    openReadyBattle(2);
    bool held[5] = {};  // up, down, left, right, shift
    const SDL_Keycode keys[5] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_LSHIFT};
    // Sends an event only when the wanted state differs from the held one, so a key held over many
    // frames gives one press and one release.
    auto hold = [&](int i, bool on) {
        if (held[i] == on) return;
        held[i] = on;
        send(key(on ? SDL_KEYDOWN : SDL_KEYUP, keys[i]));
    };
    bool firing = false;
    auto fire = [&](bool on) {
        if (firing == on) return;
        firing = on;
        send(key(on ? SDL_KEYDOWN : SDL_KEYUP, SDLK_SPACE));
    };
    // The limit is 18000 frames, five minutes at 60 a second; a decided battle ends the loop
    // sooner.
    for (int frame = 0; frame < 60 * 300 && isWin != 1 && isWin != 2; ++frame) {
        NPC* target = nullptr;
        for (engine::Ref* entry : *npc_arr) {
            auto* enemy = cachedCast<NPC>(entry);
            if (!enemy || enemy->alive != 1 || enemy->dying != 0) continue;
            const Point p = enemy->getPosition();
            // Enemies outside the field, or below y 120, are not aimed at.
            if (p.x < 0 || p.x > 800 || p.y < 120 || p.y > 480) continue;
            // The enemy drawn at the largest scale wins; on a tie the earlier one in the array is
            // kept.
            if (!target || enemy->getScale() > target->getScale()) target = enemy;
        }
        // The frame tests space out the presses: a health pack at most every half second, a
        // grenade at most every two seconds.
        if (player_blood < 40 && player_blood_shu > 0 && frame % 30 == 0) press(SDLK_3);
        if (npc_arr->count() > 6 && shoulei_shu > 0 && frame % 120 == 0) press(SDLK_4);
        if (!target) {
            // Without a target all keys are let go, or the aiming point would drift on in its last
            // direction.
            for (int i = 0; i < 5; ++i) hold(i, false);
            fire(false);
        } else {
            const engine::Rect box = target->boundingBox();
            const Point error = Point(box.getMidX(), box.getMidY()) - controls_.aimPoint();
            // Within 6 units on an axis neither of its keys is held. One frame without Shift moves
            // the point about 13 units across or 8 up, so a small overshoot still lies well inside
            // the 60 units at which the bot fires.
            hold(0, error.y > 6);
            hold(1, error.y < -6);
            hold(2, error.x < -6);
            hold(3, error.x > 6);
            // Shift is for long ways only: at 2.5 times the speed a frame covers about 33 units
            // across, too coarse for settling on a target.
            hold(4, std::hypot(error.x, error.y) > 150);
            fire(std::hypot(error.x, error.y) < 60);
        }
        step();
    }
    EXPECT_EQ(isWin, 1) << "won with keys alone; health " << player_blood << " frames " << director()->getTotalFrames() << " kills " << K_bubing << " packs " << player_blood_shu << " grenades " << shoulei_shu;
    EXPECT_EQ(count(InputEvent::Kind::BackKey), 0);

    // The result panel is walked like a menu: its buttons take the focus, Return presses.
    for (int i = 0; i < 60 * 8 && engine::FocusNavigator::scan().targets.empty(); ++i) step();
    EXPECT_FALSE(KeyPadControls::battleMode());
    // Kept only to compare addresses; the scene may be gone after Return, so it must not be used
    // through this pointer.
    engine::Scene* battleScene = director()->getRunningScene();
    press(SDLK_RETURN);
    step(2);
    EXPECT_NE(director()->getRunningScene(), battleScene) << "the result panel's first button led on";
    EXPECT_EQ(unlock_level, 3) << "the victory was booked";
}

// A virtual controller, plugged in and out while the battle runs.
TEST_F(KeyPadBattleTest, AControllerPlugsInAimsFiresUsesItemsAndPausesAndLetsGoWhenPulledOut) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) {
        // GTEST_SKIP returns from the test, so the subsystem started above has to be shut down
        // first.
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
    }
    openReadyBattle(2);
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    // In an added event this field is a device index, while the removed event further down carries
    // an instance id.
    added.cdevice.which = device;
    send(added);
    EXPECT_EQ(controls_.controllerCount(), 1u) << "hot plug opens the controller";
    send(added);
    EXPECT_EQ(controls_.controllerCount(), 1u) << "a second report of it opens nothing more";

    step();
    const Point start = controls_.aimPoint();
    // 4000 of 32767 is about 12 percent of full deflection.
    send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 4000));  // inside the dead zone
    step(10);
    EXPECT_EQ(controls_.aimPoint(), start) << "a resting stick does not drift";
    send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, -32767));
    step(15);
    send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0));
    EXPECT_NEAR(controls_.aimPoint().x, start.x - 200, 1) << "full left: the keys' speed";

    send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    step(20);
    EXPECT_TRUE(battle()->touchHeld()) << "the right trigger fires";
    send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));
    step();
    EXPECT_FALSE(battle()->touchHeld());
    // This button is not released again: it is still down when the controller goes, which is what
    // the later check of the stopped fire relies on.
    send(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    step(5);
    EXPECT_TRUE(battle()->touchHeld()) << "A fires";

    shoulei_shu = 2;
    send(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y));
    send(padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_Y));
    step(2);
    EXPECT_EQ(shoulei_shu, 1) << "Y is the fourth button: the grenade";

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // The id is looked up while the virtual device is still attached; the detach itself comes at
    // the end of the test.
    removed.cdevice.which = SDL_JoystickGetDeviceInstanceID(device);
    send(removed);
    step(2);
    EXPECT_EQ(controls_.controllerCount(), 0u);
    EXPECT_FALSE(battle()->touchHeld()) << "a pulled controller stops its fire";

    send(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
    step();
    EXPECT_TRUE(director()->isPaused()) << "Start pauses";
    SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The same through the window's own event queue: SDL itself reports the
// virtual controller's plugging, stick and trigger, and its removal.
TEST_F(KeyPadBattleTest, TheWindowOpensAPluggedControllerAndReadsItsStickAndTrigger) {
    // The hints have to be set before the window session opens, as SDL reads the video driver when
    // its video part starts.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");  // the dummy window never has focus
    engine::LoopOptions loop;
    loop.window.renderer = engine::RendererChoice::Software;
    // The window feeds the fixture's own controls, the same object whose aiming point and
    // controller count are checked below.
    loop.input = &controls_;
    engine::WindowSession::Failure failure;
    std::string error;
    auto session = engine::WindowSession::open(loop, &failure, &error);
    if (!session) GTEST_SKIP() << error;
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
    openReadyBattle(2);
    session->pumpEvents();
    ASSERT_EQ(controls_.controllerCount(), 1u) << "SDL's own added event opened it";
    // SDL finds a joystick by instance id only once it has been opened, so this depends on the
    // controls having opened the controller.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_TRUE(stick);
    const Point start = controls_.aimPoint();
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    // Replaces step(): SDL turns the set axes into events, the session hands them to the controls,
    // and then the game runs its frame.
    for (int i = 0; i < 30; ++i) {
        SDL_JoystickUpdate();
        session->pumpEvents();
        director()->stepFrame();
    }
    // 30 frames at full speed would be 400 units, so 300 leaves slack; the start must lie left of
    // x 500, since the point stops at 800.
    EXPECT_GT(controls_.aimPoint().x, start.x + 300) << "the stick aimed";
    EXPECT_TRUE(battle()->touchHeld()) << "the trigger fires";
    SDL_JoystickDetachVirtual(device);
    // The removal travels the same way as the stick did, so the queue must be pumped again before
    // the controls learn of it.
    for (int i = 0; i < 3; ++i) {
        SDL_JoystickUpdate();
        session->pumpEvents();
        director()->stepFrame();
    }
    EXPECT_EQ(controls_.controllerCount(), 0u) << "SDL's removed event closed it";
    EXPECT_FALSE(battle()->touchHeld()) << "and its fire let go";
}

}  // namespace
