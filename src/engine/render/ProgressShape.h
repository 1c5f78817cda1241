#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// What a progress timer shows of its sprite, in the sprite's content space
// (origin bottom-left). `percent` is 0 to 100.

// Bar: along each axis where `rate` is 1 the visible share grows with the
// percentage from `midpoint` (0 = from the left or bottom edge, 1 = from the
// right or top, between = both ways); where it is 0 the full extent shows.
// Four corners, or nothing at 0 %.
std::vector<Point> progressBarOutline(Size content, Point midpoint, Point rate, float percent);

// Radial: the sector swept from twelve o'clock around `midpoint`, clockwise
// or counter-clockwise, clipped to the content rectangle. A fan: the centre
// first, then the outline in sweep order. Nothing at 0 %.
std::vector<Point> progressRadialFan(Size content, Point midpoint, float percent, bool counterClockwise);

}  // namespace engine
