/*
 * Computes where the design area sits inside a window and maps window points back through that
 * rectangle, so drawing and touches can share one result.
 */
#include "engine/app/ViewportFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

Viewport fitViewport(Size window, Size design, FitPolicy policy) {
    if (window.width <= 0 || window.height <= 0 || design.width <= 0 || design.height <= 0) return {};
    if (policy == FitPolicy::ExactFit) return {0, 0, window.width, window.height};
    // The smaller ratio makes both axes fit: a design of 800x480 in a 1000x480 window gives scale
    // 1, and the 200 spare units become a bar of 100 on each side.
    const float scale = std::min(window.width / design.width, window.height / design.height);
    const float width = std::max(1.0f, std::round(design.width * scale));
    const float height = std::max(1.0f, std::round(design.height * scale));
    return {std::floor((window.width - width) / 2), std::floor((window.height - height) / 2), width, height};
}

Point windowToDesign(const Viewport& viewport, Size design, float windowX, float windowY) {
    if (viewport.width <= 0 || viewport.height <= 0) return {};
    return {(windowX - viewport.x) * design.width / viewport.width,
            design.height - (windowY - viewport.y) * design.height / viewport.height};
}

}  // namespace engine
