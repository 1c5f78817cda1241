#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class ProgressTimer;
}

// The one way the HUD and the reticles build a straight progress bar: `image`
// filling from `midpoint` along `rate` (the bar change rate), showing `percent`.
// Nothing when the image is missing.
engine::ProgressTimer* createStraightBar(const char* image, engine::Point midpoint, engine::Point rate,
                                         float percent);
