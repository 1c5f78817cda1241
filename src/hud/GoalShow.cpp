/*
 * Turns the globals GOAL and PLAYER_LEVEL into a percentage and shows it on a straight bar. They
 * are read when the node is built and again in initGoalData; no update is scheduled here, so the
 * bar follows a later change only when initGoalData is called.
 */
#include "hud/GoalShow.h"

#include <algorithm>

#include "engine/base/CreateWith.h"
#include "engine/nodes/ProgressTimer.h"
#include "hud/StraightBar.h"
#include "state/globals.h"

using namespace engine;

namespace {
// Progress from the current rank's threshold to the next one, in percent.
float rankProgress() {
    const int rank = std::clamp(PLAYER_LEVEL, 0, 15);
    const auto goal = static_cast<float>(GOAL);
    if (rank == 0) return GoalShow::initShowLong(goal, static_cast<float>(dataGoal[0]));
    if (rank == 15) return 100.0f;
    // With thresholds 100 and 300, a goal of 150 gives 50 * 100 / 200 = 25 percent. Rank 0 has no
    // lower threshold and rank 15 needs no next one.
    const auto from = static_cast<float>(dataGoal[rank - 1]);
    return GoalShow::initShowLong(goal - from, static_cast<float>(dataGoal[rank]) - from);
}
}  // namespace

GoalShow* GoalShow::create(int kind) {
    return createWith(
        new GoalShow(), [](GoalShow* object, auto... with) { return object->init(with...); }, kind);
}

float GoalShow::initShowLong(float a, float b) { return a * 100 / b; }

bool GoalShow::init(int kind) {
    if (!Node::init() || (kind != 1 && kind != 2)) return false;
    percent_ = rankProgress();
    bar_ =
        createStraightBar(kind == 1 ? "UI/goal.png" : "UI/killBlood.png", Point(0, 0), Point(1, 0), percent_);
    addChild(bar_);
    if (kind == 2) setScaleX(0.8f);
    return true;
}

void GoalShow::initGoalData() {
    percent_ = rankProgress();
    if (bar_) bar_->setPercentage(percent_);
}
