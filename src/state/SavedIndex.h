#pragma once

#include <algorithm>

#include "state/globals.h"

// Saved values are kept as read, but wherever one picks an entry of a table it
// is brought to the nearest valid index first, so a damaged or edited store
// cannot read past a table.
constexpr int gunIndex(int playerSize) { return std::clamp(playerSize, 0, 4); }
constexpr int missionIndex(int todayMission) { return std::clamp(todayMission, 0, 9); }
constexpr int rankIndex(int playerLevel) { return std::clamp(playerLevel, 0, 15); }
constexpr int unlockedMapCount(int unlockLevel) { return std::clamp(unlockLevel, 1, 9); }
constexpr int loginDay(int consecutiveDays) { return std::clamp(consecutiveDays, 1, 7); }

// The target of today's daily mission.
inline int currentMissionTarget() { return MISSIONTARGET[missionIndex(TODAYMISSION)]; }
