#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// How the design area fills a window: stretched on each axis alone (the
// phone's policy), or scaled evenly with bars on two sides (the desktop's).
enum class FitPolicy { ExactFit, KeepAspect };

// The part of the window the design area is drawn into, in window units,
// origin top-left. Whole units, so drawing and touches agree exactly.
struct Viewport {
    float x = 0, y = 0, width = 0, height = 0;
};

Viewport fitViewport(Size window, Size design, FitPolicy policy);

// A window point (origin top-left) to design units (origin bottom-left, y up)
// through the viewport; points on the bars land outside the design area.
Point windowToDesign(const Viewport& viewport, Size design, float windowX, float windowY);

}  // namespace engine
