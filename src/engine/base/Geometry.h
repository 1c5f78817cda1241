/*
 * Value types for 2D layout: a point that doubles as a vector, a size, and a rectangle made of one
 * of each. They hold plain floats and share no state, so copies are independent. A rectangle's
 * edges are worked out from origin and size on each call, and its containment and overlap tests
 * build on them, so both tests expect a width and height that are not negative.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Design units: 800 x 480, origin bottom-left, y up. Kept as 32-bit floats end
// to end so frame widths such as 54.375 stay exact.
struct Point {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(Point o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point& operator-=(Point o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison without tolerance: two points that differ only by rounding are unequal.
    constexpr bool operator==(const Point&) const = default;

    // std::hypot keeps the squares from overflowing on the way; (3, 4) gives 5.
    float length() const { return std::hypot(x, y); }
    float distance(Point o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }

    // Edges count as inside; the game makes its own strict tests where it needs them.
    constexpr bool containsPoint(Point p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Two rectangles miss each other only if one ends before the other begins on some axis.
    // Touching counts as meeting: with x spans 0 to 10 and 10 to 20, 10 < 10 is false.
    constexpr bool intersectsRect(const Rect& o) const {
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
