// The desktop window's life cycle through the real menu: a hidden window
// stops the game and its music and looping sounds, showing it brings them
// back; losing the keyboard alone changes nothing outside a battle.
#include <gtest/gtest.h>

#include "app/DesktopHost.h"
#include "app/GameFixture.h"
#include "engine/app/AppLoop.h"
#include "engine/app/Lifecycle.h"

namespace {

class DesktopLifecycleTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(KORDO_RES_DIR);
        installDesktopLifecycle();
    }
    void TearDown() override {
        engine::lifecycleHooks() = {};
        GameFixture::TearDown();
    }
    static void window(engine::InputEvent::Kind kind) { engine::deliverInput({kind, 0, {}, {}}); }
};

TEST_F(DesktopLifecycleTest, AHiddenWindowPausesMusicAndSoundsAndTheGameUntilShown) {
    using Kind = engine::InputEvent::Kind;
    using Call = engine::NullAudioEngine::Kind;
    rendererStarted(800, 480);
    frames(30);
    ASSERT_FALSE(audio().musicPath().empty()) << "the menu plays its music";
    ASSERT_FALSE(audio().isBackgroundMusicPaused());

    window(Kind::FocusLost);
    EXPECT_FALSE(audio().isBackgroundMusicPaused()) << "a window still shown keeps playing";
    EXPECT_TRUE(director()->isAnimating());

    window(Kind::EnteredBackground);
    EXPECT_TRUE(audio().isBackgroundMusicPaused());
    EXPECT_EQ(audio().count(Call::PauseAllEffects), 1);
    EXPECT_FALSE(director()->isAnimating());
    const auto frame = director()->getTotalFrames();
    director()->mainLoop();
    EXPECT_EQ(director()->getTotalFrames(), frame) << "the window's loop does not step a hidden game";

    window(Kind::EnteringForeground);
    EXPECT_FALSE(audio().isBackgroundMusicPaused());
    EXPECT_EQ(audio().count(Call::ResumeAllEffects), 1);
    EXPECT_TRUE(director()->isAnimating());
}

}  // namespace
