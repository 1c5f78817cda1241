/*
 * Changes a node's colour, opacity or visibility over time. Starting an action captures the node's
 * current look, and each `update(t)` works out the new look from that capture, not from the
 * previous step, so rounding never adds up. Clones carry the settings but not the capture, so a
 * copy begins from whatever its own target shows.
 */
#include "engine/actions/LookActions.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Interpolate.h"
#include "engine/nodes/Node.h"

namespace engine {

namespace {

using interpolate::mix;
using interpolate::toByte;
uint8_t offset(uint8_t a, int16_t delta, double t) { return toByte(a + delta * t); }

}  // namespace

TintTo* TintTo::create(double duration, uint8_t red, uint8_t green, uint8_t blue) {
    auto* action = new TintTo();
    action->setDuration(duration);
    action->end_ = {red, green, blue};
    return finish(action, true);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

// Each step overwrites the colour, so a colour set by other code during the tint lasts only until
// the next step. The same holds for `TintBy` and `FadeTo`.
void TintTo::update(double t) {
    if (target_)
        target_->setColor({mix(start_.r, end_.r, t), mix(start_.g, end_.g, t), mix(start_.b, end_.b, t)});
}

TintTo* TintTo::clone() const { return create(duration_, end_.r, end_.g, end_.b); }

// Fills all six slots: the start colour in 0 to 2, the end colour in 3 to 5.
StepKind TintTo::saveStep(StepState& state) const {
    state = {
        {float(start_.r), float(start_.g), float(start_.b), float(end_.r), float(end_.g), float(end_.b)}};
    return StepKind::TintTo;
}

TintBy* TintBy::create(double duration, int16_t red, int16_t green, int16_t blue) {
    auto* action = new TintBy();
    action->setDuration(duration);
    action->dr_ = red;
    action->dg_ = green;
    action->db_ = blue;
    return finish(action, true);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

// Rebuilds each channel from `start_`; adding to the current colour instead would apply the delta
// again on every step.
void TintBy::update(double t) {
    if (target_)
        target_->setColor({offset(start_.r, dr_, t), offset(start_.g, dg_, t), offset(start_.b, db_, t)});
}

TintBy* TintBy::clone() const { return create(duration_, dr_, dg_, db_); }

FadeTo* FadeTo::create(double duration, uint8_t opacity) {
    auto* action = new FadeTo();
    action->setDuration(duration);
    action->end_ = opacity;
    return finish(action, true);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(double t) {
    if (target_) target_->setOpacity(mix(start_, end_, t));
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

StepKind FadeTo::saveStep(StepState& state) const {
    state = {{float(start_), float(end_)}};
    return StepKind::FadeTo;
}

// Only the start is taken back; `end_` is fixed at creation.
void FadeTo::loadStep(const StepState& state) { start_ = static_cast<uint8_t>(state.v[0]); }

FadeIn* FadeIn::create(double duration) {
    auto* action = new FadeIn();
    action->setDuration(duration);
    action->end_ = 255;
    return finish(action, true);
}

// Opacity 200 at the start gives 100 at t = 0.5 and 0 at the end.
FadeOut* FadeOut::create(double duration) {
    auto* action = new FadeOut();
    action->setDuration(duration);
    action->end_ = 0;
    return finish(action, true);
}

Blink* Blink::create(double duration, unsigned times) {
    auto* action = new Blink();
    action->setDuration(duration);
    action->times_ = times;
    return finish(action, true);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

// With `times_` = 2 a slice is 0.5, so the node is hidden for t below 0.25, shown up to 0.5, then
// the same again. The end is handled first because `fmod` would otherwise restart the pattern
// there; a node hidden at the start ends hidden. Zero times leaves the visibility alone and avoids
// dividing by zero.
void Blink::update(double t) {
    if (!target_ || times_ == 0) return;
    if (t >= 1.0) {
        target_->setVisible(originalVisible_);
        return;
    }
    const double slice = 1.0 / times_;
    target_->setVisible(std::fmod(t, slice) >= slice / 2.0);
}

}  // namespace engine
