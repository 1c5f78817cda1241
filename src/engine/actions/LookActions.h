#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"

namespace engine {

// Tints from the current colour to a colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(double duration, uint8_t red, uint8_t green, uint8_t blue);
    void startWithTarget(Node* target) override;
    void update(double t) final;  // stepped by the action manager while it runs
    TintTo* clone() const override;

protected:
    StepKind saveStep(StepState& state) const override;

private:
    Color3B start_, end_;
};

// Tints by signed amounts per channel from the colour at the start.
class TintBy : public ActionInterval {
public:
    static TintBy* create(double duration, int16_t red, int16_t green, int16_t blue);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    TintBy* clone() const override;

private:
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    Color3B start_;
};

// Fades from the current opacity. FadeIn ends at 255 and FadeOut at 0, both
// from where the node stands, so a half-faded picture never flashes.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(double duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double t) final;  // stepped by the action manager while it runs
    FadeTo* clone() const override;

protected:
    StepKind saveStep(StepState& state) const override;
    void loadStep(const StepState& state) override;

    uint8_t start_ = 255, end_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration);
    FadeIn* clone() const override { return create(duration_); }
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration);
    FadeOut* clone() const override { return create(duration_); }
};

// Hidden then shown in each of `times` slices; the visibility from before
// returns when it completes.
class Blink : public ActionInterval {
public:
    static Blink* create(double duration, unsigned times);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    Blink* clone() const override { return create(duration_, times_); }

private:
    unsigned times_ = 1;
    bool originalVisible_ = true;
};

}  // namespace engine
