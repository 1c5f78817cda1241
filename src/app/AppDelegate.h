#pragma once

// The game's side of the application life cycle, created by the first
// renderer start.
class AppDelegate {
public:
    virtual ~AppDelegate() = default;

    // Sets up the director and runs the main menu as the first scene.
    virtual bool applicationDidFinishLaunching();
    // Stops the animation and pauses the music and the effects that are playing.
    virtual void applicationDidEnterBackground();
    // Starts the animation and resumes the music and exactly the effects paused above.
    virtual void applicationWillEnterForeground();

    // Tag of the first scene.
    static constexpr int kMenuSceneTag = 3;
};
