#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class ActionInterval;
class Node;

constexpr int kActionTagInvalid = -1;

// The way a plain step goes from a running action down to the one interval
// it moves. The chain's state changes only when one of its parts ends, so
// until the interval is about to end the action manager steps it directly.
struct StepPath {
    static constexpr unsigned kMaxLinks = 3;
    ActionInterval* leaf = nullptr;
    unsigned linkCount = 0;
    bool scaled = false;  // some link is a Speed
    // Composites between the top and the leaf, outermost first: a clock whose
    // elapsed time moves with the leaf's, or a Speed that scales the time.
    Action* links[kMaxLinks] = {};
    bool scales[kMaxLinks] = {};

    bool addLink(Action* link, bool scalesTime) {
        if (linkCount == kMaxLinks) return false;
        links[linkCount] = link;
        scales[linkCount++] = scalesTime;
        scaled = scaled || scalesTime;
        return true;
    }
};

// The common intervals whose step the action manager does itself from a copy
// of their moving values; any other kind is stepped through its own update().
enum class StepKind : uint8_t { Generic, Delay, MoveBy, MoveTo, ScaleTo, RotateTo, RotateBy, FadeTo, TintTo };

// Such an interval's moving values, laid out by its kind.
struct StepState {
    float v[6] = {};
};

// Something that changes a node over time. Time is kept in double seconds;
// within kTimeTolerance of its end an action counts as finished, so a
// duration of whole frames ends on its frame.
class Action : public Ref {
public:
    static constexpr double kTimeTolerance = 1e-6;

    virtual Action* clone() const = 0;
    // Captures the target's current state; a finished action may be started again.
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // A plain flag, read on every step: not virtual.
    bool isDone() const { return done_; }
    // Moves time on by dt; returns the part of dt left once the action has finished.
    virtual double step(double dt) = 0;
    // Fills in the path a step takes now; false when there is none to take directly.
    // An interval that overrides step() must override this too.
    virtual bool findStepPath(StepPath& path) {
        (void)path;
        return false;
    }
    // Progress 0 to 1; eases may go beyond.
    virtual void update(double t) { (void)t; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    // Auto-releases a fresh action, or deletes it and gives nullptr when its init failed.
    template <typename T>
    static T* finish(T* action, bool ok) {
        if (ok) return static_cast<T*>(action->autorelease());
        action->release();
        return nullptr;
    }
    friend class ActionManager;  // steps a StepPath's leaf directly

    // True when a call made during a step stopped or restarted this action.
    bool interrupted(unsigned runsBefore) const { return !target_ || runs_ != runsBefore; }

    Node* target_ = nullptr;
    unsigned runs_ = 0;  // counts starts
    int tag_ = kActionTagInvalid;
    bool done_ = false;

private:
    bool managed_ = false;    // has a live entry in the action manager
    unsigned pathUsers_ = 0;  // running chains whose step path passes through this action
};

class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration_; }
    FiniteTimeAction* clone() const override = 0;

protected:
    double duration_ = 0.0;
};

// Runs over a duration and ends with an exact final step at t = 1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool findStepPath(StepPath& path) override;
    double getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;

protected:
    friend class ActionManager;
    // A kind the manager steps itself gives its moving values; load takes them back.
    virtual StepKind saveStep(StepState& state) const {
        (void)state;
        return StepKind::Generic;
    }
    virtual void loadStep(const StepState& state) { (void)state; }

    void setDuration(double duration) { duration_ = duration > 0.0 ? duration : 0.0; }

    double elapsed_ = 0.0;
};

// Happens once, at its first step, and hands the whole step on.
class ActionInstant : public FiniteTimeAction {
public:
    double step(double dt) override;
    ActionInstant* clone() const override = 0;
};

}  // namespace engine

namespace engine {

// Waits; the usual spacer inside a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(double duration);
    DelayTime* clone() const override { return create(duration_); }

protected:
    StepKind saveStep(StepState&) const override { return StepKind::Delay; }
};

}  // namespace engine
