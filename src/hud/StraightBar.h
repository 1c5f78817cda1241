#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class ProgressTimer;
}  // namespace engine

// The one way the HUD and the reticles build a straight progress bar: `image`
// filling from `midpoint` along `rate` (the bar change rate), showing `percent`.
// Nothing when the image is missing.
engine::ProgressTimer* createStraightBar(const char* image, engine::Point midpoint, engine::Point rate,
                                         float percent);
void showPercent(engine::ProgressTimer* bar, float percent);
float shownPercent(const engine::ProgressTimer* bar);
engine::Node* barNode(engine::ProgressTimer* bar);
// False while the engine has no progress bars (the bars are then absent).
bool straightBarsAvailable();
