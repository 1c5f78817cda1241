// A mouse aims where it points: the mark under the pointer at any window size
// and fit, the system pointer hidden over the field, a finger keeping the
// phone's lift; the wheel scrolls lists.
#include <SDL.h>
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "engine/app/AppLoop.h"
#include "engine/app/InputTranslator.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "weapons/Aim.h"
#include "SdlEvents.h"

namespace {

using engine::FitPolicy;
using engine::InputEvent;
using engine::Point;
using engine::Size;

SDL_Event mouse(Uint32 type, int x, int y) { return sdl_events::mouse(type, x, y); }

struct Fit {
    Size window;
    float scale, left, top;  // where the 800 x 480 picture stands in the window
};

// 800 x 480 as it is, pillarbox, letterbox, and twice the size with bars.
constexpr Fit kFits[] = {
    {{800, 480}, 1.0f, 0, 0}, {{1280, 720}, 1.5f, 40, 0}, {{600, 800}, 0.75f, 0, 220}, {{1600, 1200}, 2.0f, 0, 120}};

// The test does the window arithmetic itself, apart from InputTranslator, so a mistake in the
// translator's scale or bars shows up as a wrong mark position.
class PointerAimTest : public BattleTest {
protected:
    // The window pixel of a design point under a fit.
    static std::pair<int, int> pixel(const Fit& fit, Point p) {
        // Design y grows upwards and window y downwards, hence 480 - p.y. For (300, 300) in the
        // 1280 x 720 window this gives x = 40 + 300 * 1.5 = 490 and y = 180 * 1.5 = 270. The casts
        // drop any fraction of a pixel.
        return {int(fit.left + p.x * fit.scale), int(fit.top + (480 - p.y) * fit.scale)};
    }
    static void deliver(InputEvent e) { engine::deliverInput(e); }
};

TEST_F(PointerAimTest, TheMarkSitsUnderTheMouseAtEveryWindowSizeAndFit) {
    open(2);
    // Runs frames until the battle accepts actions and ENTER_TEACH is set; the bound of 400 keeps
    // a battle that never gets there from hanging the test.
    for (int i = 0; i < 400 && !(battle()->actAllowed() && ENTER_TEACH); ++i) frames(1);
    Aim* aim = battle()->aim();
    ASSERT_TRUE(aim);
    const Point targets[] = {{300, 300}, {520, 200}, {100, 420}};
    for (const Fit& fit : kFits) {
        engine::InputTranslator input(fit.window, {800, 480}, FitPolicy::KeepAspect);
        for (Point target : targets) {
            const auto [x, y] = pixel(fit, target);
            auto hover = input.translate(mouse(SDL_MOUSEMOTION, x, y));
            ASSERT_TRUE(hover);
            deliver(*hover);
            // Exact equality holds because these targets land on whole pixels under all four fits,
            // even at 0.75: (520, 200) becomes (390, 430) with nothing cut off.
            EXPECT_EQ(aim->getPosition(), target) << "hover at " << fit.window.width << "x" << fit.window.height;
            EXPECT_EQ(director()->getTouchDispatcher()->lastHover(), engine::Hover::Aim);
            auto down = input.translate(mouse(SDL_MOUSEBUTTONDOWN, x, y));
            deliver(*down);
            frames(1);
            EXPECT_EQ(aim->getPosition(), target) << "press at " << fit.window.width << "x" << fit.window.height;
            const Point onward = target + Point(40, -30);
            // The drag target can fall between pixels. At 0.75, (340, 270) maps to y = 220 +
            // 157.5, cut to 377, which reads back as about 270.67; that is why the drag checks
            // allow 1 / scale.
            const auto [mx, my] = pixel(fit, onward);
            deliver(*input.translate(mouse(SDL_MOUSEMOTION, mx, my)));
            frames(1);
            // Whole pixels: within one pixel of the picture's scale.
            EXPECT_NEAR(aim->getPositionX(), onward.x, 1 / fit.scale) << "drag, no step ahead";
            EXPECT_NEAR(aim->getPositionY(), onward.y, 1 / fit.scale) << "drag, no lift";
            // Releasing where the drag ended leaves no button held, so the next target's first
            // motion counts as a hover again.
            deliver(*input.translate(mouse(SDL_MOUSEBUTTONUP, mx, my)));
            frames(1);
        }
    }
    // Near the bottom the mark stops where a finger's would (H/5 + 15).
    director()->getTouchDispatcher()->pointerHovered({400, 30});
    // The floor is 480 / 5 + 15 = 111, so a pointer at y 30 is raised to it while x stays at 400.
    EXPECT_EQ(aim->getPosition(), Point(400, 111));
}

TEST_F(PointerAimTest, AFingerKeepsThePhonesLiftOnEveryHost) {
    open(2);
    for (int i = 0; i < 400 && !(battle()->actAllowed() && ENTER_TEACH); ++i) frames(1);
    down({300, 250});
    frames(1);
    // The lift is vertical only: 350 - 250 = 100 design units, with x unchanged. The mouse test
    // expects no such gap between press and mark.
    EXPECT_EQ(battle()->aim()->getPosition(), Point(300, 350)) << "twice the mark's height above the finger";
    up({300, 250});
}

TEST_F(PointerAimTest, ButtonsAndPanelsShowThePointerAndTheFieldHidesIt) {
    // SDL reads the driver hint when video starts, so it has to be set before the session opens.
    // The dummy driver needs no display, and the software renderer no graphics card.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    engine::LoopOptions loop;
    loop.window.renderer = engine::RendererChoice::Software;
    engine::WindowSession::Failure failure;
    std::string error;
    auto session = engine::WindowSession::open(loop, &failure, &error);
    if (!session) GTEST_SKIP() << error;
    open(2);
    for (int i = 0; i < 400 && !(battle()->actAllowed() && ENTER_TEACH); ++i) frames(1);
    // Sends a real motion event through SDL's queue and lets the session pump it, so the pointer's
    // visibility follows the same path as in play. It flips y but applies no scale or bars, so it
    // relies on one window pixel per design unit.
    auto hoverAt = [&](Point p) {
        SDL_Event e = mouse(SDL_MOUSEMOTION, int(p.x), int(480 - p.y));
        SDL_PushEvent(&e);
        session->pumpEvents();
        return session->pointerHidden();
    };
    EXPECT_TRUE(hoverAt({400, 300})) << "over the field";
    EXPECT_FALSE(hoverAt({761, 445})) << "over the pause button";
    ASSERT_TRUE(battle()->kxButton());
    // The position is read from the button itself, so the check follows the button if the layout
    // moves.
    const Point strike = battle()->kxButton()->getPosition();
    EXPECT_FALSE(hoverAt(strike)) << "over the air-raid button";
    EXPECT_TRUE(hoverAt({400, 300}));
    battle()->keyBackClicked();  // the pause panel
    // No motion is queued here: the pointer has to reappear on the pause alone, without the player
    // moving the mouse.
    session->pumpEvents();
    EXPECT_FALSE(session->pointerHidden()) << "a pause shows the resting pointer";
    EXPECT_FALSE(hoverAt({400, 300})) << "over the pause panel";
}

// Content 564 high in a view 290 high gives offsets from 290 - 564 = -274, the top of the list, up
// to 0, its end. A notch moves 40 units, and a negative notch moves towards the end.
TEST_F(PointerAimTest, TheWheelScrollsAViewUnderThePointerWithinItsRange) {
    engine::Scene* scene = engine::Scene::create();
    engine::Node* content = engine::Node::create();
    content->setContentSize({400, 564});
    engine::ScrollView* view = engine::ScrollView::create({424, 290}, content);
    view->setDirection(engine::ScrollView::Direction::Vertical);
    view->setPosition(202, 84);
    view->setContentOffset({0, -274});
    scene->addChild(view);
    director()->runWithScene(scene);
    frames(1);
    engine::TouchDispatcher* touches = director()->getTouchDispatcher();
    EXPECT_FALSE(touches->wheelScrolled({50, 50}, -1)) << "outside the view";
    EXPECT_TRUE(touches->wheelScrolled({400, 200}, -2));
    EXPECT_EQ(view->getContentOffset(), Point(0, -274 + 80)) << "towards the player: further down the list";
    EXPECT_TRUE(touches->wheelScrolled({400, 200}, -10));
    // Ten notches would take -194 to 206, so the offset is held at 0. The three notches back then
    // count from 0, not from the overshoot.
    EXPECT_EQ(view->getContentOffset(), Point(0, 0)) << "no further than the end";
    EXPECT_TRUE(touches->wheelScrolled({400, 200}, 3));
    EXPECT_EQ(view->getContentOffset(), Point(0, -120));
}

}  // namespace
