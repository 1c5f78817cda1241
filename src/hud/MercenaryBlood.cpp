/*
 * Shows the mercenary's remaining health as a bar that follows the globals. update runs each frame
 * but recomputes the share only when MERCENARY_BLOOD differs from the value last drawn, so a new
 * MERCENARY_BLOOD_ONCE_USE shows with the next change of health.
 */
#include "hud/MercenaryBlood.h"

#include "engine/base/CreateWith.h"
#include "engine/nodes/ProgressTimer.h"
#include "hud/StraightBar.h"
#include "state/globals.h"

using namespace engine;

namespace {
// A mercenary that starts with no health shows an empty bar rather than a division by zero.
float healthPercent() {
    return MERCENARY_BLOOD_ONCE_USE > 0 ? MERCENARY_BLOOD * 100 / MERCENARY_BLOOD_ONCE_USE : 0.0f;
}
}  // namespace

MercenaryBlood* MercenaryBlood::create() { return createWith(new MercenaryBlood(), &MercenaryBlood::init); }

bool MercenaryBlood::init() {
    if (!Node::init()) return false;
    shownBlood_ = MERCENARY_BLOOD;
    fullScale_ = 100.0f;
    // Must come before createProgress, which builds the bar from percent_.
    percent_ = healthPercent();
    createProgress();
    scheduleUpdate();
    return true;
}

void MercenaryBlood::createProgress() {
    bar_ = createStraightBar("UI/mercenaryUpdateBlood.jpg", Point(0, 0), Point(1, 0), percent_);
    addChild(bar_);
}

void MercenaryBlood::transformBlood() {
    percent_ = healthPercent();
    if (bar_) bar_->setPercentage(percent_);
}

void MercenaryBlood::update(float /*dt*/) {
    if (MERCENARY_BLOOD == shownBlood_) return;
    transformBlood();
    shownBlood_ = MERCENARY_BLOOD;
}
