#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves to a point of the parent's space; overwrites the position each step.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(double duration, Point position);
    void startWithTarget(Node* target) override;
    void update(double t) final;  // stepped by the action manager while it runs
    MoveTo* clone() const override;

protected:
    StepKind saveStep(StepState& state) const override;
    void loadStep(const StepState& state) override;

private:
    Point start_, end_;
};

// Moves by an offset; adds its own increment each step, so several stack.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(double duration, Point delta);
    void startWithTarget(Node* target) override;
    void update(double t) final;  // stepped by the action manager while it runs
    MoveBy* clone() const override;

protected:
    StepKind saveStep(StepState& state) const override;
    void loadStep(const StepState& state) override;

private:
    Point delta_, start_, previous_;
};

struct BezierConfig {
    Point controlPoint_1;
    Point controlPoint_2;
    Point endPosition;
};

// Cubic path; the "by" form is relative to the start and stacks like MoveBy.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(double duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    BezierBy* clone() const override;

protected:
    BezierConfig config_;
    Point start_, previous_;
};

// Absolute control and end points in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(double duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    BezierTo* clone() const override;

private:
    BezierConfig absolute_;
};

}  // namespace engine
