#pragma once

#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Node;
}

// On sky levels an aircraft leans with the sky backdrop: whenever the backdrop flips
// `skyIsRote`, the aircraft rocks 10 degrees one way (or the other when `isRight`) and back.
class SkyTilt {
public:
    // Builds the two tilt actions on a sky level and remembers the backdrop's toggle.
    void init();
    // The per-frame check; rocks `unit` when the toggle has changed since last time.
    void follow(engine::Node* unit);
    // Rocks `unit` in the backdrop's current direction.
    void rotate(engine::Node* unit) const;

    bool onSky() const { return actions_ != nullptr; }

private:
    bool toggle_ = false;
    engine::RefPtr<engine::Array> actions_;  // owned; none off the sky
};
