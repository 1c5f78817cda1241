#include "engine/actions/Animate.h"

#include <cmath>

#include "engine/nodes/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* action = new Animate();
    action->animation_ = animation;
    action->setDuration(animation->getDuration() * static_cast<double>(animation->getLoops()));
    return finish(action, true);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    anyShown_ = false;
    original_ = nullptr;
    if (sprite_ && animation_->getRestoreOriginalFrame()) original_ = sprite_->displayFrame();
}

void Animate::stop() {
    if (sprite_ && original_ && done_) sprite_->setDisplayFrame(original_);
    sprite_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(double t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    const size_t count = frames.size();
    size_t index = count - 1;
    const double delay = animation_->getDelayPerUnit();
    if (t < 1.0 && delay > 0.0) {
        const double units = (t * duration_ + kTimeTolerance) / delay;
        index = static_cast<size_t>(std::fmod(std::floor(units), static_cast<double>(count)));
    }
    if (anyShown_ && index == shown_) return;
    anyShown_ = true;
    shown_ = index;
    sprite_->setDisplayFrame(frames[index]);
}

}  // namespace engine
