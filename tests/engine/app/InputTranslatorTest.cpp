/*
 * Feeds hand-built SDL events to an InputTranslator and checks the optional InputEvent that each
 * one yields. SDL measures y down from the top of the window, while the translated points measure
 * it up from the bottom of an 800 x 480 design area, so most expected locations are scaled and
 * then flipped. The translator remembers things between calls, such as the window size, the last
 * mouse position, the fingers that are down and whether the app is in the background. The order of
 * translate calls within a test is therefore part of what it checks.
 */
#include <gtest/gtest.h>

#include "engine/app/InputTranslator.h"
#include "SdlEvents.h"

using namespace engine;
using Kind = InputEvent::Kind;

namespace {

// The default `which` of 0 stands for an ordinary mouse; passing SDL_TOUCH_MOUSEID instead
// imitates the mouse events SDL makes from touches.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) { return sdl_events::mouse(type, x, y, 0, which); }
using sdl_events::window;

TEST(InputTranslatorTest, MouseDragIsOneTouchInDesignCoordinatesAndFollowsResize) {
    InputTranslator input({1600, 960});
    auto hover = input.translate(mouse(SDL_MOUSEMOTION, 10, 10));
    ASSERT_TRUE(hover);
    EXPECT_EQ(hover->kind, Kind::PointerHover) << "no touch while the button is up";
    // The 1600 x 960 window is twice the design size, so x is 10 / 2 = 5 and y is 480 - 10 / 2 =
    // 475.
    EXPECT_EQ(hover->location, Point(5, 475));
    auto began = input.translate(mouse(SDL_MOUSEBUTTONDOWN, 400, 240));
    ASSERT_TRUE(began);
    EXPECT_EQ(began->kind, Kind::TouchBegan);
    EXPECT_EQ(began->pointer, engine::PointerKind::Mouse) << "the host marks the mouse as a mouse";
    EXPECT_EQ(began->location, Point(200, 360));  // y up from the bottom
    auto moved = input.translate(mouse(SDL_MOUSEMOTION, 1600, 960));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->kind, Kind::TouchMoved);
    EXPECT_EQ(moved->location, Point(800, 0));
    // The resize comes while the button is still down, so the drag must go on and its end must use
    // the new scale.
    auto resized = input.translate(window(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 480));
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->windowSize, Size(400, 480));
    auto ended = input.translate(mouse(SDL_MOUSEBUTTONUP, 100, 120));
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->kind, Kind::TouchEnded);
    // At 400 x 480 x is doubled and y keeps its scale: 100 * 2 = 200 and 480 - 120 = 360.
    EXPECT_EQ(ended->location, Point(200, 360)) << "each axis stretched on its own";
    EXPECT_FALSE(input.translate(mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)))
        << "mouse events made from touches are not a second touch";
}

TEST(InputTranslatorTest, FingersBecomeTouchesWithStableIds) {
    InputTranslator input({800, 480});
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window, not pixels: 0.25 * 800 = 200, and 480
    // - 0.25 * 480 = 360.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    auto began = input.translate(e);
    ASSERT_TRUE(began);
    EXPECT_EQ(began->location, Point(200, 360));
    EXPECT_EQ(began->pointer, engine::PointerKind::Finger) << "a finger keeps the phone's aiming rule";
    e.type = SDL_FINGERUP;
    auto ended = input.translate(e);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->kind, Kind::TouchEnded);
    // The id need not equal SDL's fingerId of 77; it must only be the same from the start of the
    // touch to its end.
    EXPECT_EQ(ended->touchId, began->touchId);
    EXPECT_FALSE(input.translate(e)) << "a finger that is not down ends nothing";
}

TEST(InputTranslatorTest, TheWheelScrollsWhereTheMouseLastWas) {
    InputTranslator input({1600, 960});
    // The result is ignored on purpose: this motion is only there to leave a position behind,
    // since the wheel event below is given none. In design units it is (800 / 2, 480 - 480 / 2) =
    // (400, 240).
    input.translate(mouse(SDL_MOUSEMOTION, 800, 480));
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -2;  // towards the player
    auto wheel = input.translate(e);
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->kind, Kind::Wheel);
    EXPECT_EQ(wheel->location, Point(400, 240));
    EXPECT_EQ(wheel->notches, -2.0f);
    // The event still holds y = -2 from above, so only the direction changes and the sign must
    // turn to +2.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(input.translate(e)->notches, 2.0f) << "a flipped wheel is turned back";
    e.wheel.y = 0;
    e.wheel.x = 3;
    EXPECT_FALSE(input.translate(e)) << "a sideways wheel scrolls nothing";
}

TEST(InputTranslatorTest, EscapeAndAndroidBackAreTheBackKey) {
    InputTranslator input({800, 480});
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        auto back = input.translate(e);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->kind, Kind::BackKey);
    }
    SDL_Event other{};
    other.type = SDL_KEYDOWN;
    other.key.keysym.sym = SDLK_a;
    EXPECT_FALSE(input.translate(other));
}

// A translator starts in the foreground. Losing focus leaves it there, while minimising moves it
// to the background, and a further window event that says the same again yields nothing. The app
// would otherwise be told twice to enter or leave the background.
TEST(InputTranslatorTest, FocusLossIsItsOwnEventMinimiseGoesToBackgroundOnceAndBack) {
    InputTranslator input({800, 480});
    EXPECT_FALSE(input.translate(window(SDL_WINDOWEVENT_FOCUS_GAINED))) << "already in front";
    auto unfocused = input.translate(window(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_TRUE(unfocused);
    EXPECT_EQ(unfocused->kind, Kind::FocusLost);
    EXPECT_FALSE(input.inBackground()) << "an unfocused window is still shown";
    auto away = input.translate(window(SDL_WINDOWEVENT_MINIMIZED));
    ASSERT_TRUE(away);
    EXPECT_EQ(away->kind, Kind::EnteredBackground);
    EXPECT_FALSE(input.translate(window(SDL_WINDOWEVENT_HIDDEN))) << "no second background call";
    auto back = input.translate(window(SDL_WINDOWEVENT_RESTORED));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, Kind::EnteringForeground);
    EXPECT_FALSE(input.translate(window(SDL_WINDOWEVENT_FOCUS_GAINED)));
}

TEST(InputTranslatorTest, F11AndAltEnterToggleFullScreenPlainEnterDoesNot) {
    InputTranslator input({800, 480});
    // Gives back just the kind, or nullopt for a key that is not translated, so that both outcomes
    // can be compared in one line.
    auto key = [&input](SDL_Keycode sym, Uint16 mod, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        auto out = input.translate(e);
        return out ? std::optional<Kind>(out->kind) : std::nullopt;
    };
    EXPECT_EQ(key(SDLK_F11, KMOD_NONE), Kind::ToggleFullScreen);
    EXPECT_EQ(key(SDLK_RETURN, KMOD_LALT), Kind::ToggleFullScreen);
    EXPECT_EQ(key(SDLK_KP_ENTER, KMOD_RALT), Kind::ToggleFullScreen);
    EXPECT_EQ(key(SDLK_RETURN, KMOD_NONE), std::nullopt);
    EXPECT_EQ(key(SDLK_F11, KMOD_NONE, 1), std::nullopt) << "a held key toggles once";
}

// The desktop keeps the aspect: the picture sits in the middle with bars, and
// a touch lands where it is drawn, also after a resize and for fingers.
TEST(InputTranslatorTest, KeepingTheAspectMapsThroughTheBarsAtWideAndTallWindows) {
    struct Case {
        Size window;
        Viewport drawn;  // where the 800 x 480 picture goes
    };
    const Case cases[] = {
        {{1280, 720}, {40, 0, 1200, 720}},  // pillarbox
        {{600, 800}, {0, 220, 600, 360}},   // letterbox
        {{800, 480}, {0, 0, 800, 480}},     // exact size, no bars
        {{1600, 960}, {0, 0, 1600, 960}},
    };
    for (const Case& c : cases) {
        // The scale is the smaller of the two window ratios and the rest is split into equal bars.
        // For 1280 x 720 the ratios are 1.6 and 1.5, so the picture is 1200 x 720 with (1280 -
        // 1200) / 2 = 40 on each side. For 600 x 800 the scale is 0.75, which gives 600 x 360 and
        // bars of (800 - 360) / 2 = 220.
        const Viewport v = fitViewport(c.window, {800, 480}, FitPolicy::KeepAspect);
        EXPECT_EQ(v.x, c.drawn.x);
        EXPECT_EQ(v.y, c.drawn.y);
        EXPECT_EQ(v.width, c.drawn.width);
        EXPECT_EQ(v.height, c.drawn.height);
        InputTranslator input({800, 480}, {800, 480}, FitPolicy::KeepAspect);
        // The translator is built for an 800 x 480 window and learns the real size from this
        // event, so the mapping is checked after a resize and not just from the constructor.
        input.translate(window(SDL_WINDOWEVENT_SIZE_CHANGED, int(c.window.width), int(c.window.height)));
        auto corner = input.translate(mouse(SDL_MOUSEBUTTONDOWN, int(v.x), int(v.y)));
        ASSERT_TRUE(corner);
        EXPECT_EQ(corner->location, Point(0, 480)) << "top-left of the picture";
        auto middle =
            input.translate(mouse(SDL_MOUSEMOTION, int(c.window.width / 2), int(c.window.height / 2)));
        ASSERT_TRUE(middle);
        EXPECT_EQ(middle->location, Point(400, 240));
        auto far = input.translate(mouse(SDL_MOUSEBUTTONUP, int(v.x + v.width), int(v.y + v.height)));
        ASSERT_TRUE(far);
        EXPECT_EQ(far->location, Point(800, 0)) << "bottom-right of the picture";
        SDL_Event finger{};
        finger.type = SDL_FINGERDOWN;
        finger.tfinger.fingerId = 3;
        // Fractions count over the whole window, bars included. The centre suits every case
        // because the bars on both sides are equal.
        finger.tfinger.x = 0.5f;
        finger.tfinger.y = 0.5f;
        auto touched = input.translate(finger);
        ASSERT_TRUE(touched);
        EXPECT_EQ(touched->location, Point(400, 240));
    }
    InputTranslator input({1280, 720}, {800, 480}, FitPolicy::KeepAspect);
    auto onBar = input.translate(mouse(SDL_MOUSEBUTTONDOWN, 10, 360));
    ASSERT_TRUE(onBar);
    // The bar is 40 wide and the scale 1.5, so x is (10 - 40) / 1.5 = -20. The touch is neither
    // dropped nor clamped to the edge, so receivers can get points outside the design area.
    EXPECT_LT(onBar->location.x, 0) << "a touch on a bar lies outside the design area";
}

}  // namespace
