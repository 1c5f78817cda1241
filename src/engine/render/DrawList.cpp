/*
 * Gathers triangles into shared vertex and index arrays, grouped into batches that agree on
 * texture, blend mode and scissor. The scissor is merely recorded with the batch, while stencils
 * cut the geometry here, through the clip functions, before it is appended. Quads and most
 * polygons pass through addTriangles, which picks the batch, appends and then adds the new indices
 * to its count. During a capture the same calls collect outlines instead, and nothing is drawn.
 * Scissors and stencils are stacks, so pushes and pops must be paired around the drawing they
 * affect.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/render/Clipper.h"

namespace engine {
namespace {

// Always holds a value: rectangles that do not meet give a zero size, not an empty optional. Spans
// 0 to 10 and 20 to 30 give x0 = 20 and width 0, which the add methods recognise as nothing
// visible.
std::optional<Rect> intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

}  // namespace

// Empties both stacks along with the geometry, so a scissor or stencil still pushed no longer
// applies. The capture state is left alone.
void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    scissors_.clear();
    stencils_.clear();
}

DrawList::Batch& DrawList::batchFor(TextureHandle texture, BlendMode blend) {
    std::optional<Rect> scissor;
    if (!scissors_.empty()) scissor = scissors_.back();
    // Just the last batch is compared, because joining an earlier one would change the drawing
    // order: textures A, B, A make three batches.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().blend != blend ||
        batches_.back().scissor != scissor) {
        // The new batch starts at the current end of the indices, so this must run before its
        // triangles are appended.
        batches_.push_back({texture, blend, scissor, static_cast<uint32_t>(indices_.size()), 0});
    }
    return batches_.back();
}

void DrawList::appendTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    // The base is taken before the pushes, so the three indices refer to the vertices added here.
    int base = static_cast<int>(vertices_.size());
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

// Runs a convex piece through every active stencil and appends what is left.
void DrawList::appendClipped(std::vector<Vertex> piece) {
    std::vector<clip::Piece> pieces{std::move(piece)};
    // Stencils nest: what survives one is the input of the next. Their shapes must be convex, as
    // the clip functions require.
    for (const Stencil& stencil : stencils_) {
        std::vector<clip::Piece> next;
        for (clip::Piece& current : pieces) {
            std::vector<clip::Piece> rest{std::move(current)};
            for (const Polygon& shape : stencil.shapes) {
                std::vector<clip::Piece> remaining;
                for (const auto& r : rest) {
                    // Plain stencils keep the union: each shape takes what the earlier ones left.
                    if (!stencil.inverted) {
                        auto in = clip::intersect(r, shape);
                        if (!in.empty()) next.push_back(std::move(in));
                    }
                    // What lies outside this shape goes on to the next one. Overlapping shapes
                    // therefore do not draw the same area twice, which would show with translucent
                    // colours.
                    auto parts = clip::subtract(r, shape);
                    remaining.insert(remaining.end(), parts.begin(), parts.end());
                }
                rest = std::move(remaining);
            }
            // For an inverted stencil, the part left after all its shapes is the visible one. With
            // no shapes, an inverted stencil passes everything and a plain one nothing.
            if (stencil.inverted) next.insert(next.end(), rest.begin(), rest.end());
        }
        pieces = std::move(next);
    }
    for (const clip::Piece& p : pieces) {
        // A convex piece splits into a fan from its first corner; five corners give three
        // triangles.
        for (size_t k = 1; k + 1 < p.size(); ++k) appendTriangle(p[0], p[k], p[k + 1]);
    }
}

void DrawList::beginCapture(float alphaThreshold) {
    capturing_ = true;
    captureThreshold_ = alphaThreshold;
    // Outlines from an earlier capture that were not collected are dropped.
    captured_.clear();
}

std::vector<Polygon> DrawList::endCapture() {
    capturing_ = false;
    // Hands the outlines to the caller and leaves the member empty for the next capture.
    return std::exchange(captured_, {});
}

void DrawList::capture(std::span<const Vertex> vertices, std::span<const int> indices) {
    auto counts = [&](const Vertex& v) {
        // The threshold is a fraction of full alpha, and alpha must exceed it: at 0.5 the limit is
        // 127.5, so 128 counts and 127 does not. At 1 or more the test is off and every vertex
        // counts.
        return captureThreshold_ >= 1.0f || v.color.a > captureThreshold_ * 255.0f;
    };
    Polygon whole;
    bool allCount = true;
    for (const Vertex& v : vertices) {
        whole.push_back(v.position);
        allCount = allCount && counts(v);
    }
    // A convex fan over every vertex in order is kept whole: cutting content
    // by one outline leaves no seams where its triangles would meet.
    bool fan = indices.size() == (vertices.size() - 2) * 3;
    // For four vertices the expected order is 0, 1, 2, 0, 2, 3.
    for (size_t t = 0; fan && t < indices.size() / 3; ++t) {
        fan = indices[3 * t] == 0 && indices[3 * t + 1] == static_cast<int>(t + 1) &&
              indices[3 * t + 2] == static_cast<int>(t + 2);
    }
    if (fan && allCount && clip::isConvex(whole)) {
        captured_.push_back(std::move(whole));
        return;
    }
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vertex &a = vertices[indices[t]], &b = vertices[indices[t + 1]], &c = vertices[indices[t + 2]];
        // One corner that does not count drops the whole triangle; it is not cut at the threshold.
        if (!counts(a) || !counts(b) || !counts(c)) continue;
        Polygon triangle{a.position, b.position, c.position};
        if (std::fabs(clip::signedArea(triangle)) > 1e-6f) captured_.push_back(std::move(triangle));
    }
}

void DrawList::addTriangles(TextureHandle texture, BlendMode blend, std::span<const Vertex> vertices,
                            std::span<const int> indices) {
    if (indices.size() < 3) return;
    // Comes before the scissor and stencil handling, so captured outlines are not clipped by
    // either.
    if (capturing_) return capture(vertices, indices);
    if (!scissors_.empty() && (scissors_.back().size.width <= 0 || scissors_.back().size.height <= 0)) return;
    Batch& batch = batchFor(texture, blend);
    size_t before = indices_.size();
    if (stencils_.empty()) {
        // The caller's indices start at 0 and are shifted past the vertices already stored: with
        // 10 present, index 2 becomes 12.
        int base = static_cast<int>(vertices_.size());
        vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
        for (int i : indices) indices_.push_back(base + i);
    } else if (indices.size() == 6 && vertices.size() == 4 && indices[0] == 0 && indices[5] == 3) {
        // A quad is clipped whole, so that no seam runs across it.
        std::vector<Point> outline;
        for (const Vertex& v : vertices) outline.push_back(v.position);
        if (clip::isConvex(outline)) {
            appendClipped({vertices.begin(), vertices.end()});
        } else {
            // A quad that is not convex cannot be clipped as one piece, so it goes through as
            // separate triangles.
            for (size_t t = 0; t + 2 < indices.size(); t += 3)
                appendClipped({vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]]});
        }
    } else {
        for (size_t t = 0; t + 2 < indices.size(); t += 3)
            appendClipped({vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]]});
    }
    // The reference is still valid because appending touches the vertices and indices but not
    // batches_.
    batch.indexCount += static_cast<uint32_t>(indices_.size() - before);
    // If clipping removed everything, the batch just opened is taken away again. A reused batch
    // already has indices, so it cannot be popped here.
    if (batch.indexCount == 0) batches_.pop_back();
}

void DrawList::addQuad(TextureHandle texture, BlendMode blend, const Vertex (&corners)[4]) {
    // The corners must run around the outline, since the two triangles share the diagonal from 0
    // to 2. This order also matches the whole-quad test in addTriangles.
    static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    addTriangles(texture, blend, corners, kQuad);
}

void DrawList::addConvexPolygon(std::span<const Point> points, Color4B color, BlendMode blend) {
    if (points.size() < 3) return;
    std::vector<Vertex> vertices;
    vertices.reserve(points.size());
    for (Point p : points) vertices.push_back({p, {}, color});
    std::vector<int> indices;
    indices.reserve((points.size() - 2) * 3);
    if (capturing_) {
        for (int k = 1; k + 1 < static_cast<int>(points.size()); ++k)
            indices.insert(indices.end(), {0, k, k + 1});
        return capture(vertices, indices);
    }
    // Handled here because addTriangles clips whole only what has four corners and would cut a
    // larger polygon triangle by triangle.
    if (!stencils_.empty() && clip::isConvex(points)) {
        // Clipped whole, so that no seam runs across it.
        if (!scissors_.empty() && (scissors_.back().size.width <= 0 || scissors_.back().size.height <= 0))
            return;
        Batch& batch = batchFor({}, blend);
        size_t before = indices_.size();
        appendClipped(std::move(vertices));
        batch.indexCount += static_cast<uint32_t>(indices_.size() - before);
        if (batch.indexCount == 0) batches_.pop_back();
        return;
    }
    for (int k = 1; k + 1 < static_cast<int>(points.size()); ++k)
        indices.insert(indices.end(), {0, k, k + 1});
    addTriangles({}, blend, vertices, indices);
}

void DrawList::pushScissor(const Rect& rect) {
    // Each entry is already narrowed by those beneath it, so the top alone gives the effective
    // scissor.
    scissors_.push_back(scissors_.empty() ? rect : *intersection(scissors_.back(), rect));
}

void DrawList::popScissor() {
    assert(!scissors_.empty());
    // With asserts compiled out, a pop on an empty stack does nothing.
    if (!scissors_.empty()) scissors_.pop_back();
}

void DrawList::pushStencil(std::vector<Polygon> shapes, bool inverted) {
    // Takes effect for triangles added from now on; those already appended stay as they were cut.
    stencils_.push_back({std::move(shapes), inverted});
}

void DrawList::popStencil() {
    assert(!stencils_.empty());
    if (!stencils_.empty()) stencils_.pop_back();
}

}  // namespace engine
