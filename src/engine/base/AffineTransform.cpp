/*
 * Maps rectangles through 2D affine transforms, and chains and inverts those transforms.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>

namespace engine {

// Turning can make any corner the extreme one, so all four are mapped. A quarter turn (a=0, b=1,
// c=-1, d=0) takes {0, 0, 2, 1} to {-1, 0, 1, 2}.
Rect AffineTransform::apply(const Rect& r) const {
    const Point corners[4] = {apply(Point(r.getMinX(), r.getMinY())), apply(Point(r.getMaxX(), r.getMinY())),
                              apply(Point(r.getMinX(), r.getMaxY())), apply(Point(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Order matters: doubling, then moving by 10, takes x=3 to 16; moving first gives 26.
AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
            c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.0f) return {};  // a collapsed node maps nothing back; identity keeps callers finite
    const float k = 1.0f / det;
    // Undoing that first example gives a=0.5 and tx=-5, so 16 returns to 3.
    return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

}  // namespace engine
