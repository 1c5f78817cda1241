#pragma once

#include "state/globals.h"

// Rank reached with `goal` experience: the number of thresholds of dataGoal
// at or below it (0 below the first).
constexpr int rankForGoal(int goal) {
    int rank = 0;
    for (int threshold : dataGoal)
        if (goal >= threshold) ++rank;
    return rank;
}

// After GOAL grew: saves "goal", and the rank as "playerLevel" once the first
// threshold is reached (below it PLAYER_LEVEL keeps its value).
void applyRankRule();
