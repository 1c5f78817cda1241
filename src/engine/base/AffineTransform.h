#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box around the mapped rectangle.
    Rect apply(const Rect& r) const;
    // This transform first, then `then`.
    AffineTransform concat(const AffineTransform& then) const;
    AffineTransform inverse() const;
    constexpr bool operator==(const AffineTransform&) const = default;
};

}  // namespace engine
