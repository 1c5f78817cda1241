#pragma once

#include <functional>

namespace engine {

// What the application does when the window goes to the background and
// comes back. The game's application delegate sets these; without them the
// loop only stops and restarts the animation.
struct LifecycleHooks {
    std::function<void()> didEnterBackground;
    std::function<void()> willEnterForeground;
    // The window lost the keyboard but is still shown (desktop only).
    std::function<void()> focusLost;
};

LifecycleHooks& lifecycleHooks();

}  // namespace engine
