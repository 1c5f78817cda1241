/*
 * Drives an inner interval along a curve. The ease keeps the clock, and the inner action is
 * started, stopped and updated with the bent progress, but not stepped. The curve functions turn
 * progress from 0 to 1 into a new progress, and those without a use for the rate ignore it.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>
#include <numbers>

namespace engine {

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The curve is bypassed at the end, so the inner action finishes exactly on 1; exponentialIn alone
// would stop at 0.999.
void ActionEase::update(double t) { inner_->update(t >= 1.0 ? 1.0 : curve_(t, rate_)); }

ActionEase* ActionEase::clone() const { return make<ActionEase>(inner_->clone(), curve_, rate_); }

namespace ease {

namespace {
constexpr double kOvershoot = 1.70158;
constexpr double kPi = std::numbers::pi;
}  // namespace

double in(double t, double rate) { return std::pow(t, rate); }
double out(double t, double rate) { return std::pow(t, 1.0 / rate); }
// With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875, its mirror.
double inOut(double t, double rate) {
    t *= 2.0;
    return t < 1.0 ? 0.5 * std::pow(t, rate) : 1.0 - 0.5 * std::pow(2.0 - t, rate);
}
double sineIn(double t, double) { return 1.0 - std::cos(t * kPi / 2.0); }
double sineOut(double t, double) { return std::sin(t * kPi / 2.0); }
double sineInOut(double t, double) { return -0.5 * (std::cos(kPi * t) - 1.0); }
double exponentialIn(double t, double) { return t == 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0)) - 0.001; }
double exponentialOut(double t, double) { return t == 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t); }
// Dips below zero first: t = 0.5 gives about -0.088.
double backIn(double t, double) { return t * t * ((kOvershoot + 1.0) * t - kOvershoot); }
double backOut(double t, double) {
    t -= 1.0;
    return t * t * ((kOvershoot + 1.0) * t + kOvershoot) + 1.0;
}
double backInOut(double t, double) {
    const double s = kOvershoot * 1.525;
    t *= 2.0;
    if (t < 1.0) return (t * t * ((s + 1.0) * t - s)) / 2.0;
    t -= 2.0;
    return (t * t * ((s + 1.0) * t + s)) / 2.0 + 1.0;
}

}  // namespace ease

}  // namespace engine
