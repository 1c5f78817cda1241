#pragma once

#include <cmath>
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/actions/Interpolate.h"
#include "engine/nodes/Node.h"

// What the common intervals do to their target, repeated by the action manager on its copies of
// their moving values (StepState, laid out by kind), with the same arithmetic, so both round
// alike. One template a kind, so that a part change can be compiled for its two kinds.
namespace engine::copied_steps {

// What the interval's own update(t) does.
template <StepKind Kind>
[[gnu::always_inline]] inline void apply(Node* target, StepState& state, double t) {
    using interpolate::lerp;
    float* v = state.v;
    if constexpr (Kind == StepKind::MoveBy) {
        const Point at = target->getPosition();
        v[0] += at.x - v[2];
        v[1] += at.y - v[3];
        v[2] = static_cast<float>(v[0] + v[4] * t);
        v[3] = static_cast<float>(v[1] + v[5] * t);
        target->setPosition(Point(v[2], v[3]));
    } else if constexpr (Kind == StepKind::MoveTo) {
        target->setPosition(t == 1.0 ? Point(v[2], v[3]) : Point(lerp(v[0], v[2], t), lerp(v[1], v[3], t)));
    } else if constexpr (Kind == StepKind::ScaleTo) {
        target->setScaleX(t == 1.0 ? v[2] : lerp(v[0], v[2], t));
        target->setScaleY(t == 1.0 ? v[3] : lerp(v[1], v[3], t));
    } else if constexpr (Kind == StepKind::RotateTo) {
        target->setRotation(t == 1.0 ? v[0] + v[1] : static_cast<float>(v[0] + v[1] * t));
    } else if constexpr (Kind == StepKind::RotateBy) {
        v[0] += target->getRotation() - v[1];
        v[1] = static_cast<float>(v[0] + v[2] * t);
        target->setRotation(v[1]);
    } else if constexpr (Kind == StepKind::FadeTo) {
        target->setOpacity(interpolate::mix(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), t));
    } else {
        (void)target, (void)v, (void)t;  // a delay changes nothing; a tint is stepped elsewhere
    }
}

// What the interval's start takes from the target, into a state that holds what saveStep() gave
// before a start (the fixed values).
template <StepKind Kind>
[[gnu::always_inline]] inline void begin(const Node* target, StepState& state) {
    float* v = state.v;
    if constexpr (Kind == StepKind::MoveBy) {
        v[0] = v[2] = target->getPositionX();
        v[1] = v[3] = target->getPositionY();
    } else if constexpr (Kind == StepKind::MoveTo) {
        v[0] = target->getPositionX();
        v[1] = target->getPositionY();
    } else if constexpr (Kind == StepKind::ScaleTo) {
        v[0] = target->getScaleX();
        v[1] = target->getScaleY();
    } else if constexpr (Kind == StepKind::RotateTo) {
        // RotateTo::startWithTarget(): the shorter way round to the destination in v[2].
        const float start = std::fmod(target->getRotation(), 360.0f);
        float diff = v[2] - start;
        if (diff > 180.0f) diff -= 360.0f;
        if (diff < -180.0f) diff += 360.0f;
        v[0] = start;
        v[1] = diff;
    } else if constexpr (Kind == StepKind::RotateBy) {
        v[0] = v[1] = target->getRotation();
    } else if constexpr (Kind == StepKind::FadeTo) {
        v[0] = static_cast<float>(target->getOpacity());
    } else {
        (void)target, (void)v;
    }
}

// How many of a kind's values, from the first, begin() takes from the target.
constexpr unsigned startValues(StepKind kind) {
    switch (kind) {
        case StepKind::MoveBy:
            return 4;
        case StepKind::MoveTo:
        case StepKind::ScaleTo:
        case StepKind::RotateTo:
        case StepKind::RotateBy:
            return 2;
        case StepKind::FadeTo:
            return 1;
        default:
            return 0;
    }
}

inline constexpr unsigned kKinds = static_cast<unsigned>(StepKind::TintTo) + 1;

// Calls f.template operator()<Kind>() for the kind at run time.
template <typename F>
[[gnu::always_inline]] inline void withKind(StepKind kind, F&& f) {
    switch (kind) {
        case StepKind::MoveBy:
            return f.template operator()<StepKind::MoveBy>();
        case StepKind::MoveTo:
            return f.template operator()<StepKind::MoveTo>();
        case StepKind::ScaleTo:
            return f.template operator()<StepKind::ScaleTo>();
        case StepKind::RotateTo:
            return f.template operator()<StepKind::RotateTo>();
        case StepKind::RotateBy:
            return f.template operator()<StepKind::RotateBy>();
        case StepKind::FadeTo:
            return f.template operator()<StepKind::FadeTo>();
        case StepKind::Delay:
        case StepKind::TintTo:
        case StepKind::Generic:
            return;
        default:
            __builtin_unreachable();  // every kind has its case
    }
}

[[gnu::always_inline]] inline void apply(StepKind kind, Node* target, StepState& state, double t) {
    withKind(kind, [&]<StepKind Kind>() { apply<Kind>(target, state, t); });
}

}  // namespace engine::copied_steps
