/*
 * Moves a node along a line or a cubic curve. `MoveTo` computes every position from its captured
 * start and so overrides other movers, while `MoveBy` and `BezierBy` compare the node's position
 * with the one they last set and shift their start by the difference. `BezierTo` turns its
 * absolute points into offsets at each start and then runs as a `BezierBy`.
 */
#include "engine/actions/MoveActions.h"

#include "engine/actions/Interpolate.h"
#include "engine/nodes/Node.h"

namespace engine {

namespace {

using interpolate::lerp;

// Bernstein form of a cubic, where the four weights sum to 1. For 0, 0, 100, 100 at t = 0.5 the
// weights are 1/8, 3/8, 3/8, 1/8, which gives 37.5 + 12.5 = 50.
float bezierAt(float a, float b, float c, float d, double t) {
    const double u = 1.0 - t;
    return static_cast<float>(u * u * u * a + 3.0 * t * u * u * b + 3.0 * t * t * u * c + t * t * t * d);
}

}  // namespace

MoveTo* MoveTo::create(double duration, Point position) {
    auto* action = new MoveTo();
    action->setDuration(duration);
    action->end_ = position;
    return finish(action, true);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// At t = 1 the end point is used as it is, because `lerp` could miss it by a rounding error.
void MoveTo::update(double t) {
    if (!target_) return;
    target_->setPosition(t == 1.0 ? end_ : Point(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

StepKind MoveTo::saveStep(StepState& state) const {
    state = {{start_.x, start_.y, end_.x, end_.y}};
    return StepKind::MoveTo;
}

void MoveTo::loadStep(const StepState& state) { start_ = Point(state.v[0], state.v[1]); }

MoveBy* MoveBy::create(double duration, Point delta) {
    auto* action = new MoveBy();
    action->setDuration(duration);
    action->delta_ = delta;
    return finish(action, true);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

// Example along x: start 0, delta 100, and t = 0.5 puts the node at 50. If another action pushes
// it to 60, the next step at t = 0.6 moves `start_` to 10 and the node to 70, so the push
// survives.
void MoveBy::update(double t) {
    if (!target_) return;
    // Whatever else moved the node since the last step is kept.
    start_ += target_->getPosition() - previous_;
    const Point next(static_cast<float>(start_.x + delta_.x * t),
                     static_cast<float>(start_.y + delta_.y * t));
    target_->setPosition(next);
    // Must match the position just set, or the next step would take this action's own movement for
    // an outside one and add it twice.
    previous_ = next;
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

StepKind MoveBy::saveStep(StepState& state) const {
    state = {{start_.x, start_.y, previous_.x, previous_.y, delta_.x, delta_.y}};
    return StepKind::MoveBy;
}

// `start_` and `previous_` both change on each step, so both come back; `delta_` does not.
void MoveBy::loadStep(const StepState& state) {
    start_ = Point(state.v[0], state.v[1]);
    previous_ = Point(state.v[2], state.v[3]);
}

BezierBy* BezierBy::create(double duration, const BezierConfig& config) {
    auto* action = new BezierBy();
    action->setDuration(duration);
    action->config_ = config;
    return finish(action, true);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(double t) {
    if (!target_) return;
    const BezierConfig& c = config_;
    // The curve begins at offset 0, so the first control value is zero on both axes.
    const Point offset(bezierAt(0.0f, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t),
                       bezierAt(0.0f, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t));
    start_ += target_->getPosition() - previous_;
    const Point next = start_ + offset;
    target_->setPosition(next);
    previous_ = next;
}

BezierBy* BezierBy::clone() const { return create(duration_, config_); }

BezierTo* BezierTo::create(double duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    action->setDuration(duration);
    action->absolute_ = config;
    return finish(action, true);
}

// The offsets are worked out afresh at every start, and `absolute_` stays untouched, so a repeated
// run from another place still aims at the same points.
void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Point from = target->getPosition();
    config_ = {absolute_.controlPoint_1 - from, absolute_.controlPoint_2 - from,
               absolute_.endPosition - from};
}

// Outside movement shifts the path while it runs, but the last step lands exactly on the absolute
// end point. `previous_` is set along with it to stay in step with the node.
void BezierTo::update(double t) {
    BezierBy::update(t);
    if (t == 1.0 && target_) target_->setPosition(previous_ = absolute_.endPosition);
}

BezierTo* BezierTo::clone() const { return create(duration_, absolute_); }

}  // namespace engine
