#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"

namespace engine {
class Node;
}
class Game_Layer;
class NPC;

// A bot for the running battle that plays only through synthesized touches: it holds
// a finger so that the reticle sits on an enemy, follows it, and lets go to reload.
// It reads the battle but never writes game state.
class Autoplay {
public:
    static Autoplay& shared();

    // On: looks at the battle once a frame from the next frame on. Off: lifts its finger.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    // One frame of play; public for the frame hook.
    void step();

    bool fingerDown() const { return down_; }
    // Where the bot would press to put the reticle on `target` at once.
    static engine::Point pressPointFor(engine::Point target, float reticleHeight, engine::Size visible);

    // The finger id the bot touches with, apart from the console's own finger.
    static constexpr int kFinger = 7;

private:
    Autoplay() = default;
    NPC* pickTarget(Game_Layer* layer);
    void press(engine::Point p);
    void moveTo(engine::Point p);
    void release();

    bool enabled_ = false;
    bool down_ = false;
    engine::Point finger_;
    engine::WeakRef<engine::Node> target_;
    engine::WeakRef<Game_Layer> layer_;
    engine::RefPtr<engine::Node> hook_;  // runs step() every frame while enabled
};

// Adds `autoplay on|off` to the QA console.
void addAutoplayCommand();
