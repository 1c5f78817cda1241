/*
 * Animates a node's scale and rotation, either to a fixed value or by a relative amount. Starting
 * an action reads the node's present value, and each update writes the value for a fraction of the
 * duration. The fixed kinds overwrite the node from their stored start, while the relative kinds
 * first take in what others changed since their own last write. Where numbers are saved into a
 * step state, loading must read them in the same order.
 */
#include "engine/actions/TransformActions.h"

#include <cmath>

#include "engine/actions/Interpolate.h"
#include "engine/nodes/Node.h"

namespace engine {

using interpolate::lerp;

ScaleTo* ScaleTo::create(double duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->setDuration(duration);
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    return finish(action, true);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(double t) {
    if (!target_) return;
    // At exactly 1 the end value is written as given, so rounding in the interpolation cannot
    // leave the scale slightly off.
    target_->setScaleX(t == 1.0 ? endX_ : lerp(startX_, endX_, t));
    target_->setScaleY(t == 1.0 ? endY_ : lerp(startY_, endY_, t));
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

StepKind ScaleTo::saveStep(StepState& state) const {
    // The end values are saved too but not loaded back, as they do not change during a run.
    state = {{startX_, startY_, endX_, endY_}};
    return StepKind::ScaleTo;
}

void ScaleTo::loadStep(const StepState& state) {
    startX_ = state.v[0];
    startY_ = state.v[1];
}

ScaleBy* ScaleBy::create(double duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    action->setDuration(duration);
    action->factorX_ = factorX;
    action->factorY_ = factorY;
    return finish(action, true);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = previousX_ = target->getScaleX();
    startY_ = previousY_ = target->getScaleY();
    // Scale 2 with factor 3 gives a delta of 4 and ends at 6.
    deltaX_ = startX_ * factorX_ - startX_;
    deltaY_ = startY_ * factorY_ - startY_;
}

void ScaleBy::update(double t) {
    if (!target_) return;
    // A change made by someone else since the last write moves the start along, so it is kept
    // instead of overwritten.
    startX_ += target_->getScaleX() - previousX_;
    startY_ += target_->getScaleY() - previousY_;
    previousX_ = static_cast<float>(startX_ + deltaX_ * t);
    previousY_ = static_cast<float>(startY_ + deltaY_ * t);
    target_->setScaleX(previousX_);
    target_->setScaleY(previousY_);
}

ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

RotateTo* RotateTo::create(double duration, float degrees) {
    auto* action = new RotateTo();
    action->setDuration(duration);
    action->destination_ = degrees;
    return finish(action, true);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The remainder keeps its sign, so the start lies between -360 and 360. From 350 to 10 the
    // difference of -340 becomes 20, and the turn ends at 370.
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = destination_ - start_;
    if (diff_ > 180.0f) diff_ -= 360.0f;
    if (diff_ < -180.0f) diff_ += 360.0f;
}

void RotateTo::update(double t) {
    if (target_) target_->setRotation(t == 1.0 ? start_ + diff_ : static_cast<float>(start_ + diff_ * t));
}

RotateTo* RotateTo::clone() const { return create(duration_, destination_); }

StepKind RotateTo::saveStep(StepState& state) const {
    state = {{start_, diff_, destination_}};
    return StepKind::RotateTo;
}

void RotateTo::loadStep(const StepState& state) {
    start_ = state.v[0];
    diff_ = state.v[1];
}

RotateBy* RotateBy::create(double duration, float degrees) {
    auto* action = new RotateBy();
    action->setDuration(duration);
    action->delta_ = degrees;
    return finish(action, true);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getRotation();
}

void RotateBy::update(double t) {
    if (!target_) return;
    // Two turns by 90 from 0, both at half time: the first writes 45, the second finds 45, moves
    // its start there and writes 90.
    start_ += target_->getRotation() - previous_;
    previous_ = static_cast<float>(start_ + delta_ * t);
    target_->setRotation(previous_);
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }

StepKind RotateBy::saveStep(StepState& state) const {
    // Both start and previous value change with each update, so both have to be restored.
    state = {{start_, previous_, delta_}};
    return StepKind::RotateBy;
}

void RotateBy::loadStep(const StepState& state) {
    start_ = state.v[0];
    previous_ = state.v[1];
}

}  // namespace engine
