#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class BlendMode : uint8_t {
    Normal,    // source alpha, one minus source alpha
    Additive,  // source alpha, one
};

// One corner of a triangle: design-space position, normalised texture
// coordinates (v grows downward through the image), straight (not
// premultiplied) colour that multiplies the texture.
struct Vertex {
    Point position;
    Point uv;
    Color4B color;
};

using Polygon = std::vector<Point>;

// A frame's worth of textured triangles, grouped into batches that share a
// texture, a blend mode and a scissor rectangle. Clipping by stencil shapes
// is done here, on the geometry, so that every backend gets it exactly.
class DrawList {
public:
    struct Batch {
        TextureHandle texture;  // empty: flat colour
        BlendMode blend = BlendMode::Normal;
        std::optional<Rect> scissor;  // design space
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    void clear();

    // `indices` refer to `vertices`, three per triangle.
    void addTriangles(TextureHandle texture, BlendMode blend, std::span<const Vertex> vertices,
                      std::span<const int> indices);
    // Corners in order around the quad.
    void addQuad(TextureHandle texture, BlendMode blend, const Vertex (&corners)[4]);
    // A filled convex polygon in one colour.
    void addConvexPolygon(std::span<const Point> points, Color4B color, BlendMode blend = BlendMode::Normal);

    // Later geometry is cut to `rect`, intersected with any enclosing one.
    void pushScissor(const Rect& rect);
    void popScissor();

    // Later geometry is kept only inside the union of `shapes` (convex
    // polygons in design space), or only outside it when `inverted`.
    void pushStencil(std::vector<Polygon> shapes, bool inverted);
    void popStencil();
    int stencilDepth() const { return static_cast<int>(stencils_.size()); }

    // Between these, geometry is not drawn but kept as stencil shapes (convex
    // polygons). Only geometry more opaque than `alphaThreshold` (0..1)
    // counts, unless the threshold is 1 or more.
    void beginCapture(float alphaThreshold = 1.0f);
    std::vector<Polygon> endCapture();
    bool capturing() const { return capturing_; }

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }

private:
    struct Stencil {
        std::vector<Polygon> shapes;
        bool inverted = false;
    };
    void appendTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void appendClipped(std::vector<Vertex> piece);
    Batch& batchFor(TextureHandle texture, BlendMode blend);

    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
    std::vector<Rect> scissors_;
    std::vector<Stencil> stencils_;
    bool capturing_ = false;
    float captureThreshold_ = 1.0f;
    std::vector<Polygon> captured_;
    void capture(std::span<const Vertex> vertices, std::span<const int> indices);
};

}  // namespace engine
