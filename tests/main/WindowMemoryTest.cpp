// F11 and Alt+Enter toggle full screen in the window; the choice and the
// window's size come back at the next start.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/FreshStoreFixture.h"
#include "engine/app/AppLoop.h"
#include "engine/core/Director.h"
#include "main/DesktopStart.h"
#include "SdlEvents.h"

namespace {

// Sends made-up SDL events to a window and follows its state to the next start. The session
// reports each change through onWindowState, the callback passes it to rememberWindow(), which
// writes it to the store, and recallWindow() later reads it into new options. Each test begins
// with a fresh store, so without a remembered window the options keep their default of 800x480.
// The last test leaves the store aside and checks the smallest size that SDL enforces on the
// window itself.
class WindowMemoryTest : public FreshStore {
protected:
    void TearDown() override {
        engine::Director::getInstance()->resetForTests();
        FreshStore::TearDown();
    }
};

SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return sdl_events::key(SDL_KEYDOWN, sym, mod); }
SDL_Event resized(int width, int height) {
    return sdl_events::window(SDL_WINDOWEVENT_SIZE_CHANGED, width, height);
}

TEST_F(WindowMemoryTest, FullScreenAndTheWindowSizeAreRememberedForTheNextStart) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    engine::LoopOptions loop;
    loop.window.width = 1000;
    loop.window.height = 600;
    loop.window.renderer = engine::RendererChoice::Software;
    // The callback holds a reference to this list, so the list must outlive the session.
    std::vector<engine::WindowState> told;
    loop.onWindowState = [&told](const engine::WindowState& state) {
        told.push_back(state);
        rememberWindow(state);
    };
    engine::WindowSession::Failure failure;
    std::string error;
    auto session = engine::WindowSession::open(loop, &failure, &error);
    if (!session) GTEST_SKIP() << error;
    engine::UserDefault* store = engine::UserDefault::getInstance();

    // One pump handles both events in order: the new size is reported while still windowed, then
    // F11 switches to full screen. More than two reports are allowed, since only the last one is
    // compared.
    SDL_Event e = resized(900, 560);
    SDL_PushEvent(&e);
    e = key(SDLK_F11);
    SDL_PushEvent(&e);
    ASSERT_TRUE(session->pumpEvents());
    ASSERT_GE(told.size(), 2u);
    // Width and height stay those of the window, 900x560, even though it is now full screen.
    EXPECT_EQ(told.back(), (engine::WindowState{900, 560, true}));
    EXPECT_TRUE(session->state().fullScreen);
    EXPECT_TRUE(SDL_GetWindowFlags(session->surface().window()) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(store->getIntegerForKey(WindowMemory::kWidth), 900);
    EXPECT_TRUE(store->getBoolForKey(WindowMemory::kFullScreen));

    // Sizes seen in full screen are not the window's own.
    e = resized(1920, 1080);
    SDL_PushEvent(&e);
    // Alt+Enter leaves full screen in the same pump as the resize. Had the 1920x1080 been taken
    // over, it would show in the report and in the stored width below.
    e = key(SDLK_RETURN, KMOD_LALT);
    SDL_PushEvent(&e);
    ASSERT_TRUE(session->pumpEvents());
    EXPECT_EQ(told.back(), (engine::WindowState{900, 560, false}));
    EXPECT_FALSE(store->getBoolForKey(WindowMemory::kFullScreen));
    EXPECT_EQ(store->getIntegerForKey(WindowMemory::kWidth), 900);
    session.reset();

    DesktopOptions next;
    recallWindow(next);
    EXPECT_EQ(next.loop.window.width, 900);
    EXPECT_EQ(next.loop.window.height, 560);
    EXPECT_FALSE(next.loop.window.fullscreen);

    // The stored state differs from the named options in both size and full screen. If
    // recallWindow() ignored windowGiven, the width would turn from 640 to 1200 and full screen
    // would switch on.
    rememberWindow({1200, 700, true});
    DesktopOptions named;
    named.windowGiven = true;  // --window or --fullscreen wins
    named.loop.window.width = 640;
    recallWindow(named);
    EXPECT_EQ(named.loop.window.width, 640);
    EXPECT_FALSE(named.loop.window.fullscreen);
    // Reading once more without the flag finds the stored window, which proves that the flag, and
    // not a lost value, kept the named options as they were.
    DesktopOptions again;
    recallWindow(again);
    EXPECT_EQ(again.loop.window.width, 1200);
    EXPECT_TRUE(again.loop.window.fullscreen);
}

TEST_F(WindowMemoryTest, ASizeBelowTheSmallestWindowIsNotTaken) {
    // 300x600 fails by width alone, 800x100 by height alone, and 20000x600 is too wide rather than
    // too small. A bad side discards the whole size: 300x600 gives 800x480, not 800x600.
    for (const auto& [width, height] : {std::pair{300, 600}, {800, 100}, {0, 0}, {20000, 600}}) {
        rememberWindow({width, height, false});
        DesktopOptions options;
        recallWindow(options);
        EXPECT_EQ(options.loop.window.width, 800) << width << "x" << height;
        EXPECT_EQ(options.loop.window.height, 480) << width << "x" << height;
    }
}

}  // namespace

namespace {

// Whichever renderer the window gets, the player cannot make it smaller than 400 x 240. (What
// the window manager is told shows only on a real display: under Xvfb, `xprop WM_NORMAL_HINTS`
// on the window reads "minimum size: 400 by 240" with every renderer.)
TEST_F(WindowMemoryTest, TheWindowKeepsItsSmallestSizeWithEveryRenderer) {
    for (auto choice : {engine::RendererChoice::Automatic, engine::RendererChoice::Software,
                        engine::RendererChoice::OpenGL}) {
        // The renderer's number is added to any failure message, since the checks are the same for
        // every choice.
        SCOPED_TRACE(static_cast<int>(choice));
        engine::LoopOptions loop;
        loop.window.renderer = choice;
        engine::WindowSession::Failure failure;
        std::string error;
        auto session = engine::WindowSession::open(loop, &failure, &error);
        if (!session) continue;  // no OpenGL on this display
        SDL_Window* window = session->surface().window();
        ASSERT_NE(window, nullptr);
        int w = 0, h = 0;
        SDL_GetWindowMinimumSize(window, &w, &h);
        EXPECT_EQ(w, 400);
        EXPECT_EQ(h, 240);
        // The limit is also tried out, not just read back: a request for 100x100 must leave the
        // window at 400x240 or more.
        SDL_SetWindowSize(window, 100, 100);
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_GE(w, 400);
        EXPECT_GE(h, 240);
    }
}

}  // namespace
