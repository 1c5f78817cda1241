/*
 * Changes a node in one go, with no duration. Each factory returns an auto-released action holding
 * its settings, and the inherited step() calls update() once per start. The update methods act on
 * the current target and do nothing when there is none.
 */
#include "engine/actions/InstantActions.h"

#include "engine/nodes/Sprite.h"

namespace engine {

namespace {

// Settings are filled in by the caller afterwards. Code that keeps the action must retain it.
template <typename T>
T* make() {
    auto* action = new T();
    action->autorelease();
    return action;
}

}  // namespace

Show* Show::create() { return make<Show>(); }
void Show::update(double) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return make<Hide>(); }
void Hide::update(double) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return make<ToggleVisibility>(); }
void ToggleVisibility::update(double) {
    // Reads the state at the moment it fires, so running it twice brings back the first
    // visibility.
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(Point position) {
    Place* action = make<Place>();
    action->position_ = position;
    return action;
}
void Place::update(double) {
    if (target_) target_->setPosition(position_);
}

FlipX* FlipX::create(bool flip) {
    FlipX* action = make<FlipX>();
    action->flip_ = flip;
    return action;
}
void FlipX::update(double) {
    // The cast gives null both for a node that is not a sprite and for no node.
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlipX(flip_);
}

FlipY* FlipY::create(bool flip) {
    FlipY* action = make<FlipY>();
    action->flip_ = flip;
    return action;
}
void FlipY::update(double) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlipY(flip_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    RemoveSelf* action = make<RemoveSelf>();
    action->cleanup_ = cleanup;
    return action;
}
void RemoveSelf::update(double) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
