/*
 * Saves GOAL first, then derives the rank from it: 1600 passes 500 and 1500, giving rank 2.
 */
#include "state/Rank.h"

#include "engine/platform/UserDefault.h"

void applyRankRule() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey("goal", GOAL);
    if (const int rank = rankForGoal(GOAL); rank > 0) {
        PLAYER_LEVEL = rank;
        store->setIntegerForKey("playerLevel", PLAYER_LEVEL);
    }
}
