#pragma once

#include <atomic>
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/core/ActionManager.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/Scene.h"

namespace engine {

class FrameRenderer;

enum class ResolutionPolicy { ExactFit };

// Runs the scenes frame by frame. One frame: (1) a pending scene change;
// (2) unless paused, actions, per-frame hooks, timed call-backs; (3) finished
// asynchronous texture loads; (4) the draw; (5) the auto-release pool drains.
// Input is delivered between frames.
class Director {
public:
    static Director* getInstance();

    // The first scene enters at once; later calls act as replaceScene.
    void runWithScene(Scene* scene);
    // Applied at the start of the next frame, before anything ticks; a later request wins.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Thread-safe request; the scene ends at the start of the next frame.
    void end() { endRequested_ = true; }
    bool isEnded() const { return ended_; }
    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }

    void setDesignResolutionSize(float width, float height,
                                 ResolutionPolicy policy = ResolutionPolicy::ExactFit);
    Size getVisibleSize() const { return designSize_; }
    Size getWinSize() const { return designSize_; }
    Point getVisibleOrigin() const { return Point(); }
    // Window size in pixels.
    void setFrameSize(float width, float height) { frameSize_ = Size(width, height); }
    Size getFrameSize() const { return frameSize_; }
    // A window pixel (origin top-left) to design units: each axis stretched alone, y flipped.
    Point convertToDesign(Point windowPixel) const;

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    // One frame of the fixed step; the host and loops call mainLoop, which skips while stopped or ended.
    void stepFrame() { stepFrame(interval_); }
    void stepFrame(double dt);
    void mainLoop();
    uint64_t getTotalFrames() const { return frames_; }

    // The rendering surface came back: textures are loaded again and observers hear
    // "event_come_to_foreground". The scene and all state stay as they are.
    void surfaceRecreated();

    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actionManager_; }
    TouchDispatcher* getTouchDispatcher() { return &touchDispatcher_; }
    KeypadDispatcher* getKeypadDispatcher() { return &keypadDispatcher_; }
    void setFrameRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
    FrameRenderer* getFrameRenderer() const { return renderer_; }
    // For a run that never draws, such as the balance simulator: what only shows on screen (the
    // paths particles take) is not worked out. Nothing that decides the game depends on it.
    void setPicturesUnseen(bool unseen) { picturesUnseen_ = unseen; }
    bool picturesUnseen() const { return picturesUnseen_; }

    // Back to a fresh director: the scene ends, every timer, action and handler goes, the pool drains.
    void resetForTests();

private:
    Director() = default;
    void applyPendingScene();
    void endRunningScene();

    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    KeypadDispatcher keypadDispatcher_;
    FrameRenderer* renderer_ = nullptr;
    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    Size designSize_{800.0f, 480.0f};
    Size frameSize_{800.0f, 480.0f};
    double interval_ = 1.0 / 60.0;
    uint64_t frames_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    bool picturesUnseen_ = false;
    std::atomic<bool> endRequested_{false};
};

}  // namespace engine
