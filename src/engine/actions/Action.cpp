/*
 * Keeps the clock of an action: starting resets it, each step moves it on and feeds progress to
 * update(), and time beyond the end is returned so that a caller can pass it on.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    ++runs_;
    done_ = false;
}

void Action::stop() { target_ = nullptr; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
}

double ActionInterval::step(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ + kTimeTolerance >= duration_) {
        // With a duration of 1.0 and 0.75 elapsed, a dt of 0.5 returns 0.25; max covers an end
        // reached early through the tolerance.
        const double left = std::max(0.0, elapsed_ - duration_);
        elapsed_ = duration_;
        // Settled before update(), so a restart made inside that call is not overwritten.
        done_ = true;
        update(1.0);
        return left;
    }
    update(elapsed_ / duration_);
    return 0.0;
}

bool ActionInterval::findStepPath(StepPath& path) {
    if (done_ || !target_) return false;
    path.leaf = this;
    return true;
}

double ActionInstant::step(double dt) {
    if (!done_) {
        done_ = true;  // first, so a call-back that re-enters sees it fired
        update(1.0);
    }
    return dt;
}

}  // namespace engine

namespace engine {

DelayTime* DelayTime::create(double duration) {
    auto* action = new DelayTime();
    action->setDuration(duration);
    return finish(action, true);
}

}  // namespace engine
