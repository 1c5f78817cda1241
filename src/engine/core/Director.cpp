/*
 * Moves the program from frame to frame and from scene to scene. A host calls mainLoop, which has
 * stepFrame run one step of the fixed interval. Requests are only noted when made: replaceScene
 * parks a scene in pending_ and end() raises a flag, and the next stepFrame acts on them before
 * actions or timers run. Once ended_ is set, stepFrame does nothing until resetForTests clears it.
 */
#include "engine/core/Director.h"

#include "engine/base/Clock.h"
#include "engine/core/FrameRenderer.h"
#include "engine/core/NotificationCenter.h"
#include "engine/resources/TextureCache.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* director = new Director();
    return director;
}

void Director::runWithScene(Scene* scene) {
    if (running_ || !scene) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (scene) pending_ = scene;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    designSize_ = Size(width, height);
}

Point Director::convertToDesign(Point pixel) const {
    // With an 800x480 design and a 1600x960 frame, pixel (400, 240) becomes (200, 360). A frame
    // without area would mean dividing by zero, so the pixel comes back unchanged.
    if (frameSize_.width <= 0.0f || frameSize_.height <= 0.0f) return pixel;
    return Point(pixel.x * designSize_.width / frameSize_.width,
                 (frameSize_.height - pixel.y) * designSize_.height / frameSize_.height);
}

void Director::endRunningScene() {
    if (!running_) return;
    RefPtr<Scene> old = std::move(running_);
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
}

void Director::applyPendingScene() {
    if (!pending_) return;
    // Taken before the old scene exits, so a replaceScene() from one of the hooks below waits for
    // the next frame.
    RefPtr<Scene> next = std::move(pending_);
    endRunningScene();
    running_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::stepFrame(double dt) {
    if (ended_) return;
    if (endRequested_) {
        pending_ = nullptr;
        endRunningScene();
        AutoreleasePool::instance().drain();
        ended_ = true;
        return;
    }
    applyPendingScene();
    Clock::shared().advance(dt);
    // Pausing holds back only these two; the clock, finished loads and the draw go on.
    if (!paused_) {
        actionManager_.update(dt);
        scheduler_.update(dt);
    }
    TextureCache::getInstance()->dispatchCompletions();
    if (renderer_ && running_) renderer_->renderFrame(running_);
    AutoreleasePool::instance().drain();
    ++frames_;
}

void Director::mainLoop() {
    // An end request gets through even while animation is stopped, or the running scene would not
    // be torn down.
    if (animating_ || endRequested_) stepFrame();
}

void Director::surfaceRecreated() {
    TextureCache::getInstance()->reloadAllTextures();
    NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
}

void Director::resetForTests() {
    pending_ = nullptr;
    endRunningScene();
    actionManager_.clear();
    scheduler_.clear();
    touchDispatcher_.removeAllDelegates();
    keypadDispatcher_.removeAllDelegates();
    TextureCache::getInstance()->resetForTests();
    AutoreleasePool::instance().drain();
    renderer_ = nullptr;
    designSize_ = frameSize_ = Size(800.0f, 480.0f);
    interval_ = 1.0 / 60.0;
    frames_ = 0;
    paused_ = false;
    animating_ = true;
    ended_ = false;
    picturesUnseen_ = false;
    endRequested_ = false;
}

}  // namespace engine
