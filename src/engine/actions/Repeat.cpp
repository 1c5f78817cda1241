/*
 * Wraps an inner action to run it several times, endlessly, or at another speed. Each `step`
 * passes time to the inner action and uses the part it hands back for the next round, or returns
 * it to the caller, so no time is lost between rounds. Since a step may run call-backs that stop
 * or restart the wrapper, `runs_` is noted beforehand and checked before any more state is
 * touched.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bounds the rounds of one step when a round takes no time, so a huge count
// or an endless repeat of an instant action cannot hang the frame.
constexpr uint64_t kMaxEmptyRoundsPerStep = 100000;

}  // namespace

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times) {
    if (!inner) return nullptr;
    auto* repeat = new Repeat();
    repeat->inner_ = inner;
    repeat->times_ = times;
    repeat->setDuration(inner->getDuration() * static_cast<double>(times));
    return finish(repeat, true);
}

// With zero times the inner action is never started, and the first step finishes at once and
// returns all of `dt`.
void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    inner_->stop();
    ActionInterval::stop();
}

double Repeat::step(double dt) {
    if (done_) return dt;
    const unsigned runs = runs_;
    elapsed_ += dt;
    double left = dt;
    uint64_t emptyRounds = 0;
    while (finished_ < times_) {
        left = inner_->step(left);
        if (interrupted(runs)) return 0.0;
        if (!inner_->isDone()) return 0.0;
        // The last round is not started again, so the inner action stays finished.
        if (++finished_ == times_) break;
        inner_->startWithTarget(target_);
        // Infinite time left counts as empty too, since rounds could never use it up. Empty rounds
        // go on even with no time left, up to the cap; the rest follow in the next step.
        const bool empty = inner_->getDuration() <= 0.0 || !std::isfinite(left);
        if (!empty && left <= 0.0) return 0.0;
        if (empty && ++emptyRounds >= kMaxEmptyRoundsPerStep) return 0.0;
    }
    done_ = true;
    return std::isfinite(left) ? std::max(0.0, left) : left;
}

// The link is added before asking the inner action, which keeps the path outermost first.
bool Repeat::findStepPath(StepPath& path) {
    return !done_ && finished_ < times_ && path.addLink(this, false) && inner_->findStepPath(path);
}

void Repeat::update(double t) {
    const double wanted = std::fmin(std::fmax(t, 0.0), 1.0) * duration_;
    if (wanted > elapsed_ || (t >= 1.0 && !done_)) step(std::fmax(wanted - elapsed_, 0.0));
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

RepeatForever* RepeatForever::create(ActionInterval* inner) {
    if (!inner) return nullptr;
    auto* repeat = new RepeatForever();
    repeat->inner_ = inner;
    return finish(repeat, true);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

// Never sets `done_` and never hands time on, so an action placed after it in a chain would not be
// reached.
double RepeatForever::step(double dt) {
    const unsigned runs = runs_;
    double left = dt;
    for (uint64_t round = 0;; ++round) {
        left = inner_->step(left);
        if (interrupted(runs) || !inner_->isDone()) return 0.0;
        inner_->startWithTarget(target_);
        // A round that takes no time, or endless time, waits for the next step.
        if (left <= 0.0 || inner_->getDuration() <= 0.0 || !std::isfinite(left)) return 0.0;
        if (round >= kMaxEmptyRoundsPerStep) return 0.0;
    }
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

Speed* Speed::create(Action* inner, float speed) {
    if (!inner) return nullptr;
    auto* action = new Speed();
    action->inner_ = inner;
    action->speed_ = speed;
    return finish(action, true);
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

// The time left is in the inner action's scale and is converted back: at speed 2, 0.5 s left
// inside is 0.25 s outside. A zero, negative or non-finite speed cannot be divided out, so nothing
// is handed on.
double Speed::step(double dt) {
    const double scaled = scale(dt);
    const unsigned runs = runs_;
    const double left = inner_->step(scaled);
    if (interrupted(runs)) return 0.0;
    done_ = inner_->isDone();
    if (!std::isfinite(speed_) || speed_ <= 0.0) return 0.0;
    return std::isfinite(left) ? left / speed_ : 0.0;
}

Speed* Speed::clone() const { return create(inner_->clone(), speed_); }

}  // namespace engine
