/*
 * Wraps one interval so that its progress follows a curve function instead of running evenly. The
 * wrapper copies the inner action's duration, keeps the time itself and passes each curved value
 * to the inner update(). The structs at the end add no state of their own: each one fixes a curve,
 * and three also take a rate.
 */
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an inner action along a curve of its progress. The named eases below
// only pick the curve.
class ActionEase : public ActionInterval {
public:
    using Curve = double (*)(double t, double rate);

    // Starts the wrapper's clock first, then the inner action on the same target, so that it can
    // capture its starting state.
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    // Clones the inner action too, so the copy can run beside the original. The copy is a plain
    // ActionEase whichever named ease it came from; the curve and rate carry the behaviour.
    ActionEase* clone() const override;
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    template <typename T>
    static T* make(ActionInterval* inner, Curve curve, double rate = 0.0) {
        // A null inner action gives a null ease, so a failed create passes through nested calls.
        if (!inner) return nullptr;
        auto* ease = new T();
        // Read once here: a later change to the inner duration does not reach the ease.
        ease->setDuration(inner->getDuration());
        ease->inner_ = inner;
        ease->curve_ = curve;
        ease->rate_ = rate;
        return finish(ease, true);
    }

private:
    RefPtr<ActionInterval> inner_;
    Curve curve_ = nullptr;
    double rate_ = 0.0;
};

namespace ease {
double in(double t, double rate);
double out(double t, double rate);
double inOut(double t, double rate);
double sineIn(double t, double);
double sineOut(double t, double);
double sineInOut(double t, double);
double exponentialIn(double t, double);
double exponentialOut(double t, double);
double backIn(double t, double);
double backOut(double t, double);
double backInOut(double t, double);
}  // namespace ease

// A rate above 1 makes a slow start: with rate 2, t = 0.5 gives 0.25.
struct EaseIn : ActionEase {
    static EaseIn* create(ActionInterval* inner, float rate) { return make<EaseIn>(inner, ease::in, rate); }
};
// Uses the inverse power, for a fast start: with rate 2, t = 0.25 gives 0.5.
struct EaseOut : ActionEase {
    static EaseOut* create(ActionInterval* inner, float rate) {
        return make<EaseOut>(inner, ease::out, rate);
    }
};
struct EaseInOut : ActionEase {
    static EaseInOut* create(ActionInterval* inner, float rate) {
        return make<EaseInOut>(inner, ease::inOut, rate);
    }
};
struct EaseSineIn : ActionEase {
    static EaseSineIn* create(ActionInterval* inner) { return make<EaseSineIn>(inner, ease::sineIn); }
};
struct EaseSineOut : ActionEase {
    static EaseSineOut* create(ActionInterval* inner) { return make<EaseSineOut>(inner, ease::sineOut); }
};
struct EaseSineInOut : ActionEase {
    static EaseSineInOut* create(ActionInterval* inner) {
        return make<EaseSineInOut>(inner, ease::sineInOut);
    }
};
struct EaseExponentialIn : ActionEase {
    static EaseExponentialIn* create(ActionInterval* inner) {
        return make<EaseExponentialIn>(inner, ease::exponentialIn);
    }
};
// Covers nearly all the way early: t = 0.5 gives about 0.97.
struct EaseExponentialOut : ActionEase {
    static EaseExponentialOut* create(ActionInterval* inner) {
        return make<EaseExponentialOut>(inner, ease::exponentialOut);
    }
};
struct EaseBackIn : ActionEase {
    static EaseBackIn* create(ActionInterval* inner) { return make<EaseBackIn>(inner, ease::backIn); }
};
// Overshoots the end slightly, then settles on it.
struct EaseBackOut : ActionEase {
    static EaseBackOut* create(ActionInterval* inner) { return make<EaseBackOut>(inner, ease::backOut); }
};
// Goes below 0 near the start and beyond 1 near the end.
struct EaseBackInOut : ActionEase {
    static EaseBackInOut* create(ActionInterval* inner) {
        return make<EaseBackInOut>(inner, ease::backInOut);
    }
};

}  // namespace engine
