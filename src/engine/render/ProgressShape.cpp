/*
 * Turns a percentage into the polygon of a picture that is to be shown, either as an upright
 * rectangle or as a fan around a centre. Both functions clamp percentage and midpoint first, scale
 * the result to the content size and return an empty outline when there is nothing to show. They
 * keep no state.
 */
#include "engine/render/ProgressShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {
namespace {

// The share [lo, hi] of one axis: a window of the given length centred on
// the midpoint, slid back inside [0, 1].
void window(float midpoint, float length, float& lo, float& hi) {
    lo = midpoint - length * 0.5f;
    hi = midpoint + length * 0.5f;
    // What sticks out on one side is added on the other, so the length is kept: midpoint 0 and
    // length 0.4 give -0.2 to 0.2, then 0 to 0.4.
    if (lo < 0) hi -= lo, lo = 0;
    if (hi > 1) lo -= hi - 1, hi = 1;
    lo = std::clamp(lo, 0.0f, 1.0f);
}

}  // namespace

std::vector<Point> progressBarOutline(Size content, Point midpoint, Point rate, float percent) {
    float share = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    if (share <= 0) return {};
    float rx = std::clamp(rate.x, 0.0f, 1.0f), ry = std::clamp(rate.y, 0.0f, 1.0f);
    float x0, x1, y0, y1;
    // The length runs from 1 - rate at 0 % to 1 at 100 %: a rate of 0.5 at 50 % shows 0.75 of the
    // axis.
    window(std::clamp(midpoint.x, 0.0f, 1.0f), 1 - rx + rx * share, x0, x1);
    window(std::clamp(midpoint.y, 0.0f, 1.0f), 1 - ry + ry * share, y0, y1);
    if (x1 <= x0 || y1 <= y0) return {};
    const float w = content.width, h = content.height;
    return {{x0 * w, y0 * h}, {x1 * w, y0 * h}, {x1 * w, y1 * h}, {x0 * w, y1 * h}};
}

std::vector<Point> progressRadialFan(Size content, Point midpoint, float percent, bool counterClockwise) {
    float share = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    if (share <= 0 || content.width <= 0 || content.height <= 0) return {};
    const Point centre{std::clamp(midpoint.x, 0.0f, 1.0f) * content.width,
                       std::clamp(midpoint.y, 0.0f, 1.0f) * content.height};
    const float sweep = share * 2 * std::numbers::pi_v<float>;
    const float side = counterClockwise ? -1.0f : 1.0f;
    // Where the ray at sweep angle `a` (from twelve o'clock) leaves the rectangle.
    auto exit = [&](float a) {
        // Mirroring x for the counter-clockwise case lets everything else work with one growing
        // angle.
        Point d{side * std::sin(a), std::cos(a)};
        float t = std::numeric_limits<float>::max();
        // The nearest edge ahead of the ray decides. The thresholds keep an almost parallel edge
        // out of the division.
        if (d.x > 1e-7f) t = std::min(t, (content.width - centre.x) / d.x);
        if (d.x < -1e-7f) t = std::min(t, -centre.x / d.x);
        if (d.y > 1e-7f) t = std::min(t, (content.height - centre.y) / d.y);
        if (d.y < -1e-7f) t = std::min(t, -centre.y / d.y);
        return Point{centre.x + d.x * t, centre.y + d.y * t};
    };
    // Sweep angle of each corner, so the outline turns at the corners it passes.
    auto angleOf = [&](Point p) {
        // With x as the first argument the angle counts from straight up. Negative results move up
        // by a full turn: clockwise, the bottom-left corner of a square seen from its middle is at
        // 225 degrees, not -135.
        float a = std::atan2(side * (p.x - centre.x), p.y - centre.y);
        return a < 0 ? a + 2 * std::numbers::pi_v<float> : a;
    };
    const Point corners[] = {
        {0, 0}, {content.width, 0}, {content.width, content.height}, {0, content.height}};
    std::vector<std::pair<float, Point>> passed;
    for (Point c : corners) {
        if (c == centre) continue;
        float a = angleOf(c);
        // Corners exactly at the start or the end are left out, since the two exit points cover
        // them.
        if (a > 0 && a < sweep) passed.push_back({a, c});
    }
    // The corners must follow in sweep order or the outline would cross itself. At 50 % around the
    // middle of a square the fan is centre, top middle, top right, bottom right, bottom middle.
    std::sort(passed.begin(), passed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Point> fan{centre, exit(0)};
    for (const auto& [a, c] : passed) fan.push_back(c);
    fan.push_back(exit(sweep));
    return fan;
}

}  // namespace engine
