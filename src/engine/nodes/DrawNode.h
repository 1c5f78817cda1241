#pragma once

#include <vector>

#include "engine/base/BlendFunc.h"
#include "engine/base/Color.h"
#include "engine/nodes/Node.h"

namespace engine {

// Filled shapes in the node's own space, kept until cleared.
class DrawNode : public Node {
public:
    static DrawNode* create();

    // A filled polygon (convex or not, without self-crossings), with an
    // optional border of the given width centred on its edges.
    void drawPolygon(const Point* points, unsigned count, Color4B fill, float borderWidth = 0.0f,
                     Color4B border = {0, 0, 0, 0});
    void drawDot(Point centre, float radius, Color4B color);
    void drawSegment(Point from, Point to, float radius, Color4B color);
    void clear() { shapes_.clear(); }
    size_t shapeCount() const { return shapes_.size(); }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(DrawList& list, const AffineTransform& world) override;

protected:
    DrawNode() = default;

private:
    struct Shape {
        std::vector<Point> outline;  // convex
        Color4B color;
    };
    void addFilled(std::vector<Point> outline, Color4B color);

    std::vector<Shape> shapes_;
    BlendFunc blend_ = BlendFunc::normal();
};

}  // namespace engine
