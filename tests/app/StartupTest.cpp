/*
 * Drives the application through the calls its host makes: the renderer start, frames, background
 * and foreground, the back key and the host's answers. The tests then look at the director, the
 * menu, the settings store and a log of audio calls. Saved settings and the host bridge are put in
 * place before rendererStarted, since the launch reads the store, and a frame has to follow before
 * the menu is there to inspect. An exit is asked for in one step and carried out on a later frame,
 * which several tests rely on.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameFixture.h"
#include "engine/nodes/Sprite.h"
#include "frontend/Menu.h"
#include "state/HostRequest.h"
#include "state/globals.h"

namespace {

using Kind = engine::NullAudioEngine::Kind;

// The host as the phone has it: every request is answered through the native callback.
class AnsweringHost : public engine::HostBridge {
public:
    // The list is borrowed: it belongs to the test and has to outlive any request sent through
    // this host.
    explicit AnsweringHost(std::vector<int>* requests) : requests_(requests) {}
    // Records the code first, then answers with the same code before returning, so the answer
    // arrives while the game is still inside its own request.
    void sendRequest(int code) override {
        requests_->push_back(code);
        hostAnswered(code);
    }

private:
    std::vector<int>* requests_;
};

class Startup : public GameFixture {
protected:
    // Gives null when there is no running scene, when the scene is empty or when its first child
    // is not a Menu, so a test can assert on the result instead of crashing.
    Menu* menu() {
        engine::Scene* scene = director()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<Menu*>(scene->getChildren().front());
    }
};

TEST_F(Startup, FirstRendererStartRunsTheMainMenuAsSceneThree) {
    addPicture("UI/bg.jpg", 800, 480);
    rendererStarted(1280, 720);
    frames(1);
    ASSERT_NE(appDelegate(), nullptr);
    EXPECT_EQ(director()->getFrameSize(), engine::Size(1280, 720));
    EXPECT_EQ(director()->getVisibleSize(), engine::Size(800, 480));
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    // The whole design area fills the window, each axis stretched alone.
    EXPECT_EQ(director()->convertToDesign({1280, 0}), engine::Point(800, 480));

    ASSERT_NE(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getRunningScene()->getTag(), 3);
    Menu* layer = menu();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isKeypadEnabled());
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* backdrop = dynamic_cast<engine::Sprite*>(layer->getChildren().front());
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(backdrop->getTexture(), nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey("UI/bg.jpg"), backdrop->getTexture());
    EXPECT_EQ(backdrop->getPosition(), engine::Point(400, 240));

    // Building the menu loaded the progress.
    EXPECT_EQ(unlock_level, 1);
    EXPECT_NE(npc_arr, nullptr);
}

// The second rendererStarted stands for a surface lost and made again. The pointers saved before
// it must still be the current ones afterwards; a new delegate, menu or list would differ.
TEST_F(Startup, ARecreatedSurfaceReloadsWithoutASecondDelegateOrMenu) {
    addPicture("UI/bg.jpg", 800, 480);
    rendererStarted(800, 480);
    frames(1);
    AppDelegate* first = appDelegate();
    engine::Scene* scene = director()->getRunningScene();
    Menu* layer = menu();
    engine::Array* lists = npc_arr;
    // A launch without saved coins loads 0, so 77 would be lost if the progress were loaded a
    // second time.
    Coin = 77;  // state in memory stays as it is

    struct Observer : engine::Ref {
        int heard = 0;
        void back(engine::Ref*) { ++heard; }
    };
    // A new object starts with one reference and the RefPtr adds its own. Releasing the first
    // leaves the RefPtr as the owner, so the observer is freed with it.
    engine::RefPtr<Observer> observer(new Observer);
    observer->release();
    engine::NotificationCenter::getInstance()->addObserver(observer.get(), &Observer::back,
                                                           "event_come_to_foreground");

    rendererStarted(800, 480);
    frames(1);
    EXPECT_EQ(appDelegate(), first);
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_EQ(menu(), layer);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(npc_arr, lists);
    EXPECT_EQ(Coin, 77);
    // The observer was added after the first start, so the one notice it hears comes from the
    // second.
    EXPECT_EQ(observer->heard, 1);
    // The picture is still there to draw.
    auto* backdrop = static_cast<engine::Sprite*>(layer->getChildren().front());
    ASSERT_NE(backdrop->getTexture(), nullptr);
    EXPECT_NE(backdrop->getTexture()->getSurface(), nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey("UI/bg.jpg"), backdrop->getTexture());
}

TEST_F(Startup, FirstLaunchSwitchesMusicOnAndTheFlareLessonDue) {
    rendererStarted(800, 480);
    frames(1);
    EXPECT_EQ(MUSIC_IS_PLAY, 1);
    EXPECT_TRUE(TEACH_USE_FLARE);
    EXPECT_EQ(stored("teachFlare"), 1);
    // stored gives -999 for a key the store does not hold.
    EXPECT_EQ(stored("isMusicPlay"), -999);  // switched on in memory, not saved
    EXPECT_EQ(audio().count(Kind::PlayMusic, "audio/bgMusic/menu.mp3"), 1);
    EXPECT_TRUE(audio().musicLoops());
    EXPECT_TRUE(MUSIC_BACKGROUND_PLAY[0]);

    // Back on the main menu the track is already playing: not started again.
    director()->replaceScene(Menu::scene());
    frames(1);
    // This counts the starts of any track, so a restart under another path would show as well.
    EXPECT_EQ(audio().count(Kind::PlayMusic), 1);
}

TEST_F(Startup, LaterLaunchKeepsTheSavedSwitches) {
    // The saved tYear is what makes this a later launch. Both keys have to be in the store before
    // rendererStarted, because starting reads them.
    store()->setIntegerForKey("tYear", 2026);
    store()->setIntegerForKey("isMusicPlay", 0);
    rendererStarted(800, 480);
    frames(1);
    EXPECT_EQ(MUSIC_IS_PLAY, 0);
    EXPECT_FALSE(TEACH_USE_FLARE);
    EXPECT_EQ(stored("teachFlare"), -999);
    EXPECT_EQ(audio().count(Kind::PlayMusic), 0);
}

TEST_F(Startup, BackgroundPausesMusicAndPlayingEffectsAndForegroundResumesExactlyThose) {
    rendererStarted(800, 480);
    frames(1);
    const unsigned looping = audio().playEffect("audio/effect/fire.wav", true);
    const unsigned pausedByGame = audio().playEffect("audio/effect/HBSound.ogg");
    // This effect is paused before the app leaves the foreground. It must still be paused after
    // the return, so resuming has to go by what the background pause stopped, not by everything
    // that is paused.
    audio().pauseEffect(pausedByGame);

    appDelegate()->applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_TRUE(audio().isBackgroundMusicPaused());
    EXPECT_EQ(audio().effectState(looping), engine::AudioEngine::EffectState::Paused);
    const uint64_t framesBefore = director()->getTotalFrames();
    // Calls the loop directly, as a host that keeps sending frames would; the frame count must not
    // move.
    director()->mainLoop();  // the host's frame calls do nothing while in the background
    EXPECT_EQ(director()->getTotalFrames(), framesBefore);

    appDelegate()->applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_FALSE(audio().isBackgroundMusicPaused());
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().effectState(looping), engine::AudioEngine::EffectState::Playing);
    EXPECT_EQ(audio().effectState(pausedByGame), engine::AudioEngine::EffectState::Paused);
    EXPECT_EQ(audio().count(Kind::PauseMusic), 1);
    EXPECT_EQ(audio().count(Kind::ResumeMusic), 1);
}

TEST_F(Startup, BackKeyOnTheMenuAsksToExitAndTheAnswerEndsTheDirector) {
    std::vector<int> requests;
    engine::HostBridge::setInstance(std::make_unique<AnsweringHost>(&requests));
    rendererStarted(800, 480);
    frames(1);

    hostAnswered(1);  // any other answer changes nothing
    frames(1);
    EXPECT_FALSE(director()->isEnded());

    director()->getKeypadDispatcher()->dispatchBackClicked();
    // One request with code 0 was sent, and the host has already answered it by now. The director
    // ends on the frame that follows, not inside the key handler.
    EXPECT_EQ(requests, std::vector<int>{0});
    frames(1);
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(Startup, AnAnswerFromAnotherThreadEndsTheDirectorOnItsNextFrame) {
    rendererStarted(800, 480);
    frames(1);
    std::thread host([] { hostAnswered(0); });
    // Joining first makes sure the answer has been given before the check, so the director still
    // running shows that the answer was only noted and waits for a frame.
    host.join();
    EXPECT_FALSE(director()->isEnded());  // nothing happens off the rendering thread
    frames(1);
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(Startup, WithoutAHostTheExitRequestIsSilent) {
    rendererStarted(800, 480);
    frames(1);
    sendHostRequest(0);
    // With no host nobody answers the request, and the two frames give a wrongly accepted exit
    // time to show.
    frames(2);
    EXPECT_FALSE(director()->isEnded());
    EXPECT_NE(menu(), nullptr);
}

}  // namespace
