#pragma once

// The shared game state: every screen and unit reads and writes these by name.
// Each global is one row of state/StateTable.h, with its type, initial value,
// saved key, range and meaning; the declarations below are made from it.
// Initial values are those the program starts with; saved progress and level
// values are overwritten by the loading of the store and by the level set-up.

#include "engine/base/Geometry.h"
#include "state/StateTable.h"

namespace engine {
class Array;
class Layer;
}  // namespace engine

#define KORDO_DECLARE_GLOBAL(type, name, dims, initial, key, load, low, high, meaning) extern type name dims;
KORDO_STATE_TABLE(KORDO_DECLARE_GLOBAL)
#undef KORDO_DECLARE_GLOBAL

// Experience needed for ranks 1 to 15, and the target of each daily mission.
inline constexpr int dataGoal[15] = {500,   1500,  3000,  5000,  7500,  10500, 14000, 18000,
                                     22500, 27500, 33000, 39000, 45500, 52500, 60000};
inline constexpr int MISSIONTARGET[10] = {50, 50, 3, 100, 100, 200, 3, 50, 100, 50};

// Puts every global back to its initial value and releases the shared lists
// (they are created again by the next loading of the saved progress).
void resetGlobals();
