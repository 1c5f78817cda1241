#pragma once

#include <functional>
#include <string>

#include "engine/app/InputTranslator.h"
#include "engine/app/RenderSurface.h"

namespace engine {

struct LoopOptions {
    bool headless = false;
    long frames = 0;         // stop after this many frames; 0: run until the director ends
    std::string screenshot;  // PNG of the last frame, when set
    WindowOptions window;
};

// Runs the director: in a window at its animation interval, or offscreen.
// `start` runs once the surface exists and should run the first scene; it
// returns false to give up. Returns the process exit code.
int runAppLoop(const LoopOptions& options, const std::function<bool()>& start);

// Hands one translated event to the director's dispatchers and hooks.
// Returns false for a quit request.
bool deliverInput(const InputEvent& event);

}  // namespace engine
