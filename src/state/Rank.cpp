/*
 * Saves the experience total, then the rank it reaches, if any.
 */
#include "state/Rank.h"

#include "state/SavedState.h"

void applyRankRule() {
    saveGlobal(GOAL);
    if (const int rank = rankForGoal(GOAL); rank > 0) {
        PLAYER_LEVEL = rank;
        saveGlobal(PLAYER_LEVEL);
    }
}
