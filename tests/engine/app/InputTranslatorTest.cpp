#include <gtest/gtest.h>

#include "engine/app/InputTranslator.h"

using namespace engine;
using Kind = InputEvent::Kind;

namespace {

SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion = {type, 0, 0, which, 0, x, y, 0, 0};
    } else {
        e.button = {type, 0, 0, which, SDL_BUTTON_LEFT, 0, 1, 0, x, y};
    }
    return e;
}

SDL_Event window(Uint8 what, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

TEST(InputTranslatorTest, MouseDragIsOneTouchInDesignCoordinatesAndFollowsResize) {
    InputTranslator input({1600, 960});
    EXPECT_FALSE(input.translate(mouse(SDL_MOUSEMOTION, 10, 10))) << "no touch while the button is up";
    auto began = input.translate(mouse(SDL_MOUSEBUTTONDOWN, 400, 240));
    ASSERT_TRUE(began);
    EXPECT_EQ(began->kind, Kind::TouchBegan);
    EXPECT_EQ(began->location, Point(200, 360));  // y up from the bottom
    auto moved = input.translate(mouse(SDL_MOUSEMOTION, 1600, 960));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->kind, Kind::TouchMoved);
    EXPECT_EQ(moved->location, Point(800, 0));
    auto resized = input.translate(window(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 480));
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->windowSize, Size(400, 480));
    auto ended = input.translate(mouse(SDL_MOUSEBUTTONUP, 100, 120));
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->kind, Kind::TouchEnded);
    EXPECT_EQ(ended->location, Point(200, 360)) << "each axis stretched on its own";
    EXPECT_FALSE(input.translate(mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)))
        << "mouse events made from touches are not a second touch";
}

TEST(InputTranslatorTest, FingersBecomeTouchesWithStableIds) {
    InputTranslator input({800, 480});
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    auto began = input.translate(e);
    ASSERT_TRUE(began);
    EXPECT_EQ(began->location, Point(200, 360));
    e.type = SDL_FINGERUP;
    auto ended = input.translate(e);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->kind, Kind::TouchEnded);
    EXPECT_EQ(ended->touchId, began->touchId);
    EXPECT_FALSE(input.translate(e)) << "a finger that is not down ends nothing";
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

TEST(InputTranslatorTest, FocusAndMinimiseGoToBackgroundOnceAndBack) {
    InputTranslator input({800, 480});
    EXPECT_FALSE(input.translate(window(SDL_WINDOWEVENT_FOCUS_GAINED))) << "already in front";
    auto away = input.translate(window(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_TRUE(away);
    EXPECT_EQ(away->kind, Kind::EnteredBackground);
    EXPECT_FALSE(input.translate(window(SDL_WINDOWEVENT_MINIMIZED))) << "no second background call";
    auto back = input.translate(window(SDL_WINDOWEVENT_RESTORED));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, Kind::EnteringForeground);
    EXPECT_FALSE(input.translate(window(SDL_WINDOWEVENT_FOCUS_GAINED)));
}

}  // namespace
