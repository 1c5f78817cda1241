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
// With items on it also taps the item buttons it has stock for when they would help:
// the strikes into a crowd, a grenade into a filled zone, a health pack when low, a
// flare in the dark, and it shoots the supply crates open. When a lesson lights a button it
// lifts its fire finger and presses that button, as the lesson asks, on every level.
// It reads the battle but never writes game state.
class Autoplay {
public:
    static Autoplay& shared();

    // On: looks at the battle once a frame from the next frame on. Off: lifts its finger.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    void setUseItems(bool on) { useItems_ = on; }
    bool usesItems() const { return useItems_; }
    // One frame of play; public for the frame hook.
    void step();

    bool fingerDown() const { return down_; }
    // Taps an open battle lesson's lit button (any tap for the firing lesson), as a player would
    // to read its dialogue on and close it; nothing when no lesson is open.
    static void tapOpenLesson();

    // Where the bot would press to put the reticle on `target` at once.
    static engine::Point pressPointFor(engine::Point target, float reticleHeight, engine::Size visible);

    // The finger id the bot touches with, apart from the console's own finger.
    static constexpr int kFinger = 7;
    // The finger that taps the item buttons.
    static constexpr int kItemFinger = 8;
    // The finger that presses a lesson's button.
    static constexpr int kLessonFinger = 0;
    // Frames between two presses on an open lesson (the first reads the dialogue on).
    static constexpr int kLessonTapEvery = 3;
    // Frames the bot waits after an item before it considers the next one.
    static constexpr int kItemPause = 60;

private:
    Autoplay() = default;
    NPC* pickTarget(Game_Layer* layer);
    void press(engine::Point p);
    void moveTo(engine::Point p);
    void release();
    // Taps the button of an item worth using now; false when there is none.
    bool useItem(Game_Layer* layer);
    // With items on, a crate in flight is shot open before any enemy; true with its point.
    bool crateInReach(Game_Layer* layer, engine::Point& at) const;
    void tap(engine::Point p);

    bool enabled_ = false;
    bool down_ = false;
    bool useItems_ = false;
    int itemWait_ = 0;
    int lessonWait_ = 0;
    engine::Point finger_;
    engine::WeakRef<engine::Node> target_;
    engine::WeakRef<Game_Layer> layer_;
    engine::RefPtr<engine::Node> hook_;  // runs step() every frame while enabled
};

// Adds `autoplay on|off` to the QA console.
void addAutoplayCommand();
