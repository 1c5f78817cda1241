#pragma once

#include <cmath>

#include "engine/base/Geometry.h"

// The geometry the battle layer's hit tests share.

// A crate opens only when the aiming point lies strictly inside its body, centred on
// the crate's position; a point on the edge misses.
constexpr bool strictlyInside(engine::Point p, engine::Point centre, engine::Size body) {
    return p.x > centre.x - body.width / 2 && p.x < centre.x + body.width / 2 &&
           p.y > centre.y - body.height / 2 && p.y < centre.y + body.height / 2;
}

// Depth tolerance of a rocket against a surface unit, by launcher (player_size 2 or 3).
constexpr float rocketDepthTolerance(int playerSize) { return playerSize == 2 ? 0.05f : 0.1f; }

// The launcher's depth test compares the scale difference with itself plus the tolerance,
// so every surface unit the blast covers is hit whatever its depth.
inline bool rocketReachesDepth(float blastScale, float unitScale, float tolerance) {
    const float d = std::fabs(blastScale - unitScale);
    return !(d > d + tolerance);
}
