#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Scales from the current scale; ends on exactly the target values.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(double duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(double duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(double t) final;  // stepped by the action manager while it runs
    ScaleTo* clone() const override;

protected:
    StepKind saveStep(StepState& state) const override;
    void loadStep(const StepState& state) override;

private:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Multiplies the scale at the start by the factor; adds its increment each step.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(double duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(double duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ScaleBy* clone() const override;

private:
    float factorX_ = 1, factorY_ = 1;
    float startX_ = 1, startY_ = 1, deltaX_ = 0, deltaY_ = 0, previousX_ = 1, previousY_ = 1;
};

// Turns the short way: from 0 to 350 it turns by -10 and ends at -10.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(double duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) final;  // stepped by the action manager while it runs
    RotateTo* clone() const override;

protected:
    StepKind saveStep(StepState& state) const override;
    void loadStep(const StepState& state) override;

private:
    float destination_ = 0, start_ = 0, diff_ = 0;
};

// Turns by an angle; adds its increment each step, so two spins add up.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(double duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) final;  // stepped by the action manager while it runs
    RotateBy* clone() const override;

protected:
    StepKind saveStep(StepState& state) const override;
    void loadStep(const StepState& state) override;

private:
    float delta_ = 0, start_ = 0, previous_ = 0;
};

}  // namespace engine
