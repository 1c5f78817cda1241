#pragma once

#include <array>

// Frames cut from one sheet: `count` rectangles of width x height at y = 0 and the given x.
struct Strip {
    const char* sheet;
    float width, height;
    std::array<float, 5> xs;
    int count;
    float delay;  // seconds per frame
};

enum class SpeedRule {
    Remaining,  // approach / ((1 - s) / 0.05): the rest of the way lasts 20 (1 - s) seconds
    Distance,   // time / (s / 0.05): the farther the unit still is, the faster it closes in
};

enum class Death {
    Soldier,  // blood splash on the battle layer, dying frames
    Vehicle,  // burning explosion on the wreck, wreck frame, screen shake
};

// How a kind comes up to the front.
struct Approach {
    float seconds;     // from the horizon to the front
    float frontLift;   // front y = H / 3 + frontLift
    float finalScale;  // at the front
    float speedTime;   // numerator of the speed factor after a burst
    SpeedRule speedRule;
};

// What its shots do and what its kill is worth.
struct Combat {
    int hurtType;
    int rewardClass;
    int* kills;  // the kill counter this kind adds to
    Death death;
};

// What tells one surface kind from another; the life cycle itself is shared.
struct SurfaceKind {
    int* hp;  // the kind's hit-point global, read at creation
    Strip walk, fire, die;
    Approach approach;
    Combat combat;
};
