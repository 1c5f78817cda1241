#pragma once

// The vest's strength runs from 0 to 100. At 0 the vest is used up: it no longer
// takes hits, and a hit larger than what is left ends there (the rest is not carried
// over to health).

#include <algorithm>

inline bool armourHolds(float armour) { return armour > 0.0f; }

inline void wearDown(float& armour, float amount) { armour = std::max(0.0f, armour - amount); }

// A saved strength as the battle may use it: out-of-range or unreadable values are
// brought back to 0..100.
inline float armourInRange(float saved) { return saved >= 0.0f ? std::min(saved, 100.0f) : 0.0f; }
