/*
 * Stores coloured shapes as convex outlines and sends them to the draw list each time the node is
 * drawn. Polygons, dots and segments all go through addFilled, which splits a concave outline into
 * triangles, so one call may add several entries to shapes_. Points stay in node space until draw
 * transforms them.
 */
#include "engine/nodes/DrawNode.h"

#include <cmath>
#include <numbers>

#include "engine/render/Clipper.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureSlot.h"

namespace engine {
namespace {

constexpr int kRoundSegments = 32;

}  // namespace

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    node->release();
    return nullptr;
}

void DrawNode::addFilled(std::vector<Point> outline, Color4B color) {
    if (outline.size() < 3) return;
    if (clip::isConvex(outline)) {
        shapes_.push_back({std::move(outline), color});
        return;
    }
    for (auto& triangle : clip::triangulate(outline)) shapes_.push_back({std::move(triangle), color});
}

void DrawNode::drawPolygon(const Point* points, unsigned count, Color4B fill, float borderWidth,
                           Color4B border) {
    if (!points || count < 3) return;
    std::vector<Point> outline(points, points + count);
    // A clear fill is left out when a border width is given; without one the shape is stored even
    // if clear.
    if (fill.a > 0 || borderWidth <= 0) addFilled(outline, fill);
    if (borderWidth <= 0 || border.a == 0) return;
    for (unsigned i = 0; i < count; ++i)
        drawSegment(outline[i], outline[(i + 1) % count], borderWidth * 0.5f, border);
}

void DrawNode::drawDot(Point centre, float radius, Color4B color) {
    if (radius <= 0) return;
    std::vector<Point> outline;
    for (int i = 0; i < kRoundSegments; ++i) {
        float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / kRoundSegments;
        outline.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    addFilled(std::move(outline), color);
}

void DrawNode::drawSegment(Point from, Point to, float radius, Color4B color) {
    Point d = to - from;
    float length = d.length();
    if (length <= 0 || radius <= 0) return;
    // The normal is scaled to the radius. From (0, 0) to (10, 0) with radius 2 it is (0, 2), so
    // the corners are (0, -2), (10, -2), (10, 2) and (0, 2).
    Point n = Point(-d.y, d.x) * (radius / length);
    addFilled({from - n, to - n, to + n, from + n}, color);
}

void DrawNode::draw(DrawList& list, const AffineTransform& world) {
    const uint8_t opacity = getDisplayedOpacity();
    const BlendMode blend = blendModeOf(blend_);
    std::vector<Point> transformed;
    for (const Shape& shape : shapes_) {
        transformed.clear();
        for (Point p : shape.outline) transformed.push_back(world.apply(p));
        Color4B c = shape.color;
        // The product is an int, so it cannot overflow: alpha 128 at opacity 128 gives 16384 /
        // 255, cut to 64.
        c.a = static_cast<uint8_t>(c.a * opacity / 255);
        list.addConvexPolygon(transformed, c, blend);
    }
}

}  // namespace engine
