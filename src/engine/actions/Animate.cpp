/*
 * Turns an interval's progress into a frame index and shows that frame on the sprite. Each update
 * either returns early because the frame shown is still due, or works out the frame afresh from
 * the animation. Stopping can put back the frame that was showing at the start.
 */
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
    // Only a finished run restores the old frame; one stopped midway leaves its current frame
    // showing.
    if (sprite_ && original_ && done_) sprite_->setDisplayFrame(original_);
    sprite_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(double t) {
    if (anyShown_ && t < 1.0) {
        const double at = t * duration_ + kTimeTolerance;
        if (at > unitFrom_ && at < unitTo_) return;
    }
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    const size_t count = frames.size();
    size_t index = count - 1;
    const double delay = animation_->getDelayPerUnit();
    // Closes the early return above until a new window is set; at the end, or with no delay, the
    // last frame stays chosen.
    unitTo_ = -1;
    if (t < 1.0 && delay > 0.0) {
        // With 4 frames of 0.1 s, a time of 0.65 s gives unit 6 and so index 2, in the second
        // loop.
        const double unit = std::floor((t * duration_ + kTimeTolerance) / delay);
        index = static_cast<size_t>(std::fmod(unit, static_cast<double>(count)));
        // Margins far wider than the rounding of the division, far narrower than a frame.
        constexpr double kInside = 1e-6;
        unitFrom_ = (unit + kInside) * delay;
        unitTo_ = (unit + 1 - kInside) * delay;
    }
    if (anyShown_ && index == shown_) return;
    anyShown_ = true;
    shown_ = index;
    sprite_->setDisplayFrame(frames[index]);
}

}  // namespace engine
