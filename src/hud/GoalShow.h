#pragma once

#include "engine/nodes/Node.h"

namespace engine {
class ProgressTimer;
}

// Experience bar: progress from the current rank's threshold to the next.
class GoalShow : public engine::Node {
public:
    // kind 1 the level map's bar, kind 2 the result screen's (narrowed to 0.8).
    static GoalShow* create(int kind);
    virtual bool init(int kind);
    using engine::Node::init;

    void initGoalData();
    static float initShowLong(float a, float b);  // a as a percentage of b

    float percentage() const { return percent_; }
    engine::ProgressTimer* bar() const { return bar_; }

private:
    engine::ProgressTimer* bar_ = nullptr;  // child
    float percent_ = 0.0f;
};
