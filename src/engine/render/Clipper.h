#pragma once

#include <span>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine::clip {

// A convex polygon whose corners carry full vertex attributes; cutting an
// edge interpolates them, which is exact for attributes that are affine over
// the original triangle.
using Piece = std::vector<Vertex>;

// The part of `piece` on the inner side of every edge of the convex `shape`.
Piece intersect(const Piece& piece, std::span<const Point> shape);
// `piece` minus the convex `shape`, as disjoint convex pieces.
std::vector<Piece> subtract(const Piece& piece, std::span<const Point> shape);

bool isConvex(std::span<const Point> polygon);
// Triangles covering a simple polygon (ear clipping), each as three points.
std::vector<Polygon> triangulate(std::span<const Point> polygon);
float signedArea(std::span<const Point> polygon);

}  // namespace engine::clip
