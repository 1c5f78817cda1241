/*
 * Covers how the Director runs frames: scene changes, shutdown, rendering and resetting. Requests
 * such as replaceScene and end are only noted when made and take effect in the next frame, so the
 * tests check the state once before step() and again after it. Probes write their enter, exit and
 * update calls to a shared log, which shows the order of events. The last test checks
 * NotificationCenter, which calls observers directly from the post.
 */
#include <gtest/gtest.h>

#include <thread>

#include "EngineFixture.h"
#include "engine/core/FrameRenderer.h"
#include "engine/core/NotificationCenter.h"

using namespace engine;
using engine::testing::EngineTest;
using engine::testing::Probe;

namespace {

using DirectorTest = EngineTest;

struct CountingRenderer : FrameRenderer {
    void renderFrame(Scene* s) override {
        ++frames;
        last = s;
    }
    int frames = 0;
    Scene* last = nullptr;
};

TEST_F(DirectorTest, ExactFitDesignResolution) {
    EXPECT_EQ(director()->getVisibleSize(), Size(800, 480));
    EXPECT_EQ(director()->getVisibleOrigin(), Point(0, 0));
    EXPECT_EQ(scene->getContentSize(), Size(800, 480));
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    director()->setFrameSize(1600, 720);
    EXPECT_EQ(director()->convertToDesign(Point(0, 0)), Point(0, 480))
        << "window top-left is design top-left";
    // Both axes scale on their own, x by 800 / 1600 and y by 480 / 720. So (400, 720) gives x 200
    // and, at the bottom of the window, y 0.
    EXPECT_EQ(director()->convertToDesign(Point(400, 720)), Point(200, 0));
    EXPECT_EQ(director()->convertToDesign(Point(1600, 360)), Point(800, 240)) << "each axis stretched alone";
}

struct CountedScene : Scene {
    static CountedScene* create(int* deaths) {
        auto* s = new CountedScene();
        // Set before createAndInit, because the destructor writes through this pointer and would
        // also run if init failed.
        s->deaths = deaths;
        return createAndInit(s);
    }
    ~CountedScene() override { ++*deaths; }
    int* deaths = nullptr;
};

TEST_F(DirectorTest, ReplaceAppliesAtNextFrameStartBeforeAnyTickAndLaterRequestWins) {
    int sceneDeaths = 0;
    CountedScene* battle = CountedScene::create(&sceneDeaths);
    Probe* unit = Probe::create(&log, "unit");
    battle->addChild(unit);
    unit->schedule(&Probe::tick, 0.0f);
    unit->scheduleUpdate();
    director()->replaceScene(battle);
    EXPECT_EQ(director()->getRunningScene(), scene) << "nothing changes before the next frame";
    step();
    ASSERT_EQ(director()->getRunningScene(), battle);
    // Drops the entries from the first frame of the new scene, so the log below shows the second
    // change alone.
    log.clear();

    // Held by a RefPtr so that it can still be asked isRunning() after the Director has dropped
    // the request for it.
    RefPtr<Scene> loser = Scene::create();
    Scene* next = Scene::create();
    Probe* newcomer = Probe::create(&log, "new");
    next->addChild(newcomer);
    newcomer->scheduleUpdate();
    // As from a touch handler between frames: nothing of the old scene may tick again.
    director()->replaceScene(loser);
    director()->replaceScene(next);
    step();
    // The old unit has both a timer and an update scheduled, yet just its exit is logged. The new
    // scene enters and gets its update within the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"unit:exit", "new:enter", "new:update"}));
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_EQ(sceneDeaths, 1) << "the old scene was cleaned up and released";
    EXPECT_FALSE(loser->isRunning());
}

TEST_F(DirectorTest, EndExitsTheSceneAndStopsStepping) {
    Probe* unit = Probe::create(&log, "unit");
    scene->addChild(unit);
    unit->scheduleUpdate();
    log.clear();
    std::thread host([] { Director::getInstance()->end(); });  // the host asks from its own thread
    // Joining first makes sure the request has been made before the check, so isEnded() is false
    // because the request is pending and not because the thread is late.
    host.join();
    EXPECT_FALSE(director()->isEnded()) << "applied by the frame, not by the caller";
    step();
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    // Further steps after the end must do nothing; an update from the old scene would show up in
    // the log.
    step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"unit:exit"}));
}

TEST_F(DirectorTest, RendererSeesEachFrameAndStoppedAnimationSkipsTheMainLoop) {
    CountingRenderer renderer;
    director()->setFrameRenderer(&renderer);
    step(2);
    EXPECT_EQ(renderer.frames, 2);
    EXPECT_EQ(renderer.last, scene);
    director()->stopAnimation();
    // Calls the loop directly to show that a stopped animation skips the frame. The skipped call
    // isn't counted either, so the total below is 2 + 1 = 3.
    director()->mainLoop();
    EXPECT_EQ(renderer.frames, 2);
    director()->startAnimation();
    director()->mainLoop();
    EXPECT_EQ(renderer.frames, 3);
    EXPECT_EQ(director()->getTotalFrames(), 3u);
}

TEST_F(DirectorTest, SurfaceRecreatedPostsForegroundAndKeepsTheScene) {
    Probe* observer = Probe::create();
    scene->addChild(observer);
    int heard = 0;
    NotificationCenter::getInstance()->addObserver(observer, "event_come_to_foreground",
                                                   [&](Ref*) { ++heard; });
    director()->surfaceRecreated();
    // The count is right straight after the call, with no step between, as the notification is
    // sent synchronously.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(director()->getRunningScene(), scene);
    NotificationCenter::getInstance()->removeAllObservers(observer);
}

TEST_F(DirectorTest, ResetForTestsLeavesNothingBehind) {
    Probe* unit = Probe::create();
    scene->addChild(unit);
    // A timer, an update and a pause are set up together so that the reset has something of each
    // kind to clear.
    unit->schedule(&Probe::tick, 0.0f);
    unit->scheduleUpdate();
    director()->pause();
    director()->resetForTests();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

TEST(NotificationCenterTest, PostsSynchronouslyAndSkipsRemovedOrDeadObservers) {
    // This test doesn't use the engine fixture, so it clears state left by earlier tests itself.
    Director::getInstance()->resetForTests();
    auto* center = NotificationCenter::getInstance();
    // Posting a name without observers must simply do nothing.
    center->postNotification("nobody_listens");
    std::vector<Ref*> received;
    RefPtr<Node> a = Node::create();
    Node* b = Node::create();
    // Keeps b alive by a reference of the test's own, next to the pool's. Once both are given up
    // below, b dies although it is still registered, which shows that the center doesn't retain
    // observers.
    b->retain();
    center->addObserver(a, "ping", [&](Ref* o) { received.push_back(o); });
    // A null entry in the list would reveal that the callback of the dead observer had run.
    center->addObserver(b, "ping", [&](Ref*) { received.push_back(nullptr); });
    EXPECT_EQ(center->observerCount("ping"), 2u);
    b->release();
    AutoreleasePool::instance().drain();
    center->postNotification("ping", a);
    EXPECT_EQ(received, (std::vector<Ref*>{a.get()})) << "a dead observer hears nothing";
    center->removeObserver(a, "ping");
    center->postNotification("ping");
    EXPECT_EQ(received.size(), 1u);
    // Zero shows that neither the removed observer nor the dead one is still counted.
    EXPECT_EQ(center->observerCount("ping"), 0u);
    center->removeAll();
}

}  // namespace
