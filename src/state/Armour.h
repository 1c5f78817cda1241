#pragma once

// The vest's strength runs from 100 down. It counts as worn while it is 0 or more:
// the hit that finds it at exactly 0 still lands on it and leaves it below 0, and
// only then is it spent. (The mercenary's own armour counts only above 0.)

#include <algorithm>
#include <cmath>

inline bool armourHolds(float armour) { return armour >= 0.0f; }

// A saved strength as the battle may use it. A value below 0 is what a spent vest
// leaves and reads back as saved; only what no battle can leave is brought back:
// a value that is not a number or infinite (0), above 100 (100), or below -100, far
// beyond any single hit (-100).
inline float armourInRange(float saved) {
    if (!std::isfinite(saved)) return 0.0f;
    return std::clamp(saved, -100.0f, 100.0f);
}
