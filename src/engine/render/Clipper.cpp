/*
 * Cuts convex polygons against other convex polygons on the CPU, carrying position, texture
 * coordinates and colour through each cut. Intersection trims a piece by one edge of the shape
 * after another; subtraction first intersects the two to find the hole, then splits the remainder
 * into cells around it. Both treat a result of negligible area as nothing, so callers test for an
 * empty vector. The convexity test and the triangulation prepare outlines for these cuts, which
 * rely on convex input and do not check it. No state is kept between calls.
 */
#include "engine/render/Clipper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine::clip {
namespace {

// Pieces thinner than this are rasterised as nothing anyway.
constexpr float kEpsilon = 1e-5f;

// Twice the signed area of triangle o, a, b: positive when b lies to the left of the ray from o to
// a, zero when the three are in line. The side tests and area weights below rest on this sign.
float cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

uint8_t lerp8(uint8_t a, uint8_t b, float t) {
    // Rounds to the nearest step instead of truncating; 200 to 100 at t = 0.25 gives 175. With t
    // between 0 and 1 the result cannot leave the byte range.
    return static_cast<uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}

Vertex lerp(const Vertex& a, const Vertex& b, float t) {
    return {a.position + (b.position - a.position) * t,
            a.uv + (b.uv - a.uv) * t,
            {lerp8(a.color.r, b.color.r, t), lerp8(a.color.g, b.color.g, t), lerp8(a.color.b, b.color.b, t),
             lerp8(a.color.a, b.color.a, t)}};
}

// Keeps the side of the line a->b where `side(p) >= 0`.
template <typename Side>
Piece clipHalfPlane(const Piece& in, Side side) {
    Piece out;
    // The early return also keeps the modulo below from running on a size of zero.
    if (in.empty()) return out;
    out.reserve(in.size() + 1);
    for (size_t i = 0; i < in.size(); ++i) {
        const Vertex& cur = in[i];
        const Vertex& next = in[(i + 1) % in.size()];
        float dc = side(cur.position);
        float dn = side(next.position);
        // A corner exactly on the line counts as inside, so pieces that share an edge with the
        // shape keep that edge.
        if (dc >= 0) out.push_back(cur);
        // The signs differ here, so dc - dn cannot be zero. With dc = 3 and dn = -1 the crossing
        // lies at t = 0.75 from cur to next.
        if ((dc >= 0) != (dn >= 0)) out.push_back(lerp(cur, next, dc / (dc - dn)));
    }
    return out;
}

float pieceArea(const Piece& piece) {
    float area = 0;
    for (size_t i = 0; i < piece.size(); ++i) {
        const Point& a = piece[i].position;
        const Point& b = piece[(i + 1) % piece.size()].position;
        area += a.x * b.y - b.x * a.y;
    }
    // The absolute value makes the result independent of the winding.
    return std::fabs(area) * 0.5f;
}

bool empty(const Piece& piece) { return piece.size() < 3 || pieceArea(piece) < kEpsilon; }

// Distance-like measure, positive inside the edge a->b of a shape with the given winding.
auto insideEdge(Point a, Point b, float winding) {
    // Captures by value, so the returned function stays valid after the arguments are gone. A
    // winding of -1 flips the sign for clockwise shapes.
    return [=](Point p) { return cross(a, b, p) * winding; };
}

// The attributes at `p` of the affine interpolation over the piece (exact
// for triangles and for parallelograms with affine texture coordinates).
Vertex attributesAt(const Piece& piece, Point p) {
    // The piece needs at least three corners, since the first three are read without a check.
    const Vertex& a = piece[0];
    size_t bi = 1, ci = 2;
    float best = 0;
    for (size_t i = 1; i + 1 < piece.size(); ++i) {  // widest corner triangle, for precision
        for (size_t k = i + 1; k < piece.size(); ++k) {
            float c = std::fabs(cross(a.position, piece[i].position, piece[k].position));
            if (c > best) best = c, bi = i, ci = k;
        }
    }
    const Vertex& b = piece[bi];
    const Vertex& c = piece[ci];
    float d = cross(a.position, b.position, c.position);
    // With every corner practically in line the division would blow up, so the first corner's
    // attributes stand in.
    if (std::fabs(d) < 1e-12f) return {p, a.uv, a.color};
    // Each weight is the share of the triangle's area opposite its corner: at p = b, wb is 1 and
    // the others are 0.
    float wb = cross(a.position, p, c.position) / d;
    float wc = cross(a.position, b.position, p) / d;
    float wa = 1 - wb - wc;
    auto mix = [&](uint8_t x, uint8_t y, uint8_t z) {
        float v = wa * x + wb * y + wc * z;
        // A point outside the chosen triangle has a negative weight, so the mix can leave 0 to 255
        // and must be clamped before narrowing.
        return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    return {p,
            a.uv * wa + b.uv * wb + c.uv * wc,
            {mix(a.color.r, b.color.r, c.color.r), mix(a.color.g, b.color.g, c.color.g),
             mix(a.color.b, b.color.b, c.color.b), mix(a.color.a, b.color.a, c.color.a)}};
}

}  // namespace

// Shoelace sum: positive for counterclockwise order with y pointing up, negative for clockwise,
// and 0 for an empty polygon. The square (0,0), (1,0), (1,1), (0,1) gives 1.
float signedArea(std::span<const Point> polygon) {
    float area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

Piece intersect(const Piece& piece, std::span<const Point> shape) {
    if (shape.size() < 3) return {};
    float winding = signedArea(shape) >= 0 ? 1.0f : -1.0f;
    Piece result = piece;
    // Each edge trims what the previous ones left, which gives the intersection only if the shape
    // is convex. The loop stops early once nothing remains.
    for (size_t i = 0; i < shape.size() && !result.empty(); ++i) {
        result = clipHalfPlane(result, insideEdge(shape[i], shape[(i + 1) % shape.size()], winding));
    }
    return empty(result) ? Piece{} : result;
}

std::vector<Piece> subtract(const Piece& piece, std::span<const Point> shape) {
    if (piece.size() < 3) return {};
    // The part of the shape inside the piece, with the piece's attributes.
    Piece hole;
    {
        Piece shapePiece;
        for (Point p : shape) shapePiece.push_back({p, {}, {}});
        Polygon outline;
        for (const Vertex& v : piece) outline.push_back(v.position);
        // The roles are swapped here: the shape is cut by the piece's outline, so the hole has
        // blank attributes until they are filled in from the outer piece below.
        hole = intersect(shapePiece, outline);
    }
    if (hole.empty()) return {piece};
    Piece outer = piece;
    auto orientCounterClockwise = [](Piece& ring) {
        Polygon pts;
        for (const Vertex& v : ring) pts.push_back(v.position);
        if (signedArea(pts) < 0) std::reverse(ring.begin(), ring.end());
    };
    // With both rings counterclockwise, angles around the centre grow along the hole, which the
    // sorted lookup and the cell order below depend on.
    orientCounterClockwise(outer);
    orientCounterClockwise(hole);
    for (Vertex& v : hole) v = attributesAt(outer, v.position);

    // Rays from a point inside the hole through each hole corner cut the rest
    // into convex cells; neighbouring cells share a whole ray segment, so a
    // rasteriser leaves neither cracks nor doubly covered pixels between them.
    Point centre;
    for (const Vertex& v : hole) centre += v.position;
    // The average of a convex polygon's corners lies inside it, so each ray leaves through one
    // side of the hole.
    centre = centre / static_cast<float>(hole.size());
    const float turn = 2 * std::numbers::pi_v<float>;
    const float start = std::atan2(hole[0].position.y - centre.y, hole[0].position.x - centre.x);
    // Angle from the first hole corner, brought into the range from 0 up to but not including a
    // full turn.
    auto angle = [&](Point p) {
        float a = std::atan2(p.y - centre.y, p.x - centre.x) - start;
        while (a < 0) a += turn;
        while (a >= turn) a -= turn;
        return a;
    };
    // Solves centre + d * t = a + e * u for each outer edge and takes the nearest hit ahead. At t
    // = 1 the ray is at the hole corner itself.
    auto exitPoint = [&](Point through) {
        Point d = through - centre;
        float best = std::numeric_limits<float>::max();
        for (size_t j = 0; j < outer.size(); ++j) {
            Point a = outer[j].position, e = outer[(j + 1) % outer.size()].position - a;
            float denom = d.x * e.y - d.y * e.x;
            if (std::fabs(denom) < 1e-12f) continue;
            Point w = a - centre;
            float t = (w.x * e.y - w.y * e.x) / denom;
            float u = (w.x * d.y - w.y * d.x) / denom;
            // The slack on u keeps a ray through an outer corner from slipping between the two
            // edges that meet there.
            if (t > 0 && u >= -1e-4f && u <= 1 + 1e-4f) best = std::min(best, t);
        }
        if (best == std::numeric_limits<float>::max()) return through;
        // A hole corner on the outline may round to a t just under 1; the lower bound stops the
        // exit from falling inside the hole.
        return centre + d * std::max(best, 1.0f);
    };
    const size_t nh = hole.size();
    std::vector<float> holeAngle(nh + 1);
    for (size_t i = 0; i < nh; ++i) holeAngle[i] = i == 0 ? 0.0f : angle(hole[i].position);
    // The extra entry closes the last cell, so cell i spans holeAngle[i] to holeAngle[i + 1].
    holeAngle[nh] = turn;
    std::vector<Vertex> exits(nh);
    for (size_t i = 0; i < nh; ++i) exits[i] = attributesAt(outer, exitPoint(hole[i].position));
    // Outer corners by the cell they fall in, in angular order.
    std::vector<std::vector<std::pair<float, Vertex>>> corners(nh);
    for (const Vertex& c : outer) {
        float a = angle(c.position);
        size_t cell =
            static_cast<size_t>(std::upper_bound(holeAngle.begin(), holeAngle.end(), a) - holeAngle.begin());
        // upper_bound finds the first boundary beyond the corner, so the cell is one before it.
        // With boundaries 0, 1.57, 3.14, 4.71 and 6.28, a corner at 2.0 gives index 2 and cell 1.
        cell = std::min(cell == 0 ? 0 : cell - 1, nh - 1);
        corners[cell].push_back({a, c});
    }

    std::vector<Piece> cells;
    for (size_t i = 0; i < nh; ++i) {
        std::sort(corners[i].begin(), corners[i].end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
        // Walks out along one ray, round the outer corners and back along the next ray. A centred
        // 2x2 hole in a 4x4 square yields four cells of area 3, together 12.
        Piece cell{hole[i], exits[i]};
        for (const auto& [a, c] : corners[i]) cell.push_back(c);
        cell.push_back(exits[(i + 1) % nh]);
        cell.push_back(hole[(i + 1) % nh]);
        // Where the hole touches the outline a cell collapses and is dropped. If the hole covers
        // the whole piece, no cells remain.
        if (!empty(cell)) cells.push_back(std::move(cell));
    }
    return cells;
}

bool isConvex(std::span<const Point> polygon) {
    if (polygon.size() < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        float c = cross(polygon[i], polygon[(i + 1) % polygon.size()], polygon[(i + 2) % polygon.size()]);
        // Nearly straight corners have no reliable turn direction, so they neither set nor break
        // the common sign.
        if (std::fabs(c) < kEpsilon) continue;
        int s = c > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    // Points that are all in line never set a sign and do not count as convex.
    return sign != 0;
}

std::vector<Polygon> triangulate(std::span<const Point> polygon) {
    std::vector<Polygon> triangles;
    std::vector<Point> ring(polygon.begin(), polygon.end());
    if (ring.size() < 3) return triangles;
    if (signedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
    auto inTriangle = [](Point p, Point a, Point b, Point c) {
        // Points on the border count as inside, so an ear is not cut along an edge that another
        // corner touches.
        return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
    };
    while (ring.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            Point a = ring[(i + ring.size() - 1) % ring.size()], b = ring[i], c = ring[(i + 1) % ring.size()];
            if (cross(a, b, c) <= 0) continue;  // reflex or flat corner: not an ear
            bool blocked = false;
            for (const Point& p : ring) {
                if (p == a || p == b || p == c) continue;
                if (inTriangle(p, a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            triangles.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            // Erasing shifts the indices, so the search starts again. Each round removes one
            // corner: a hexagon gives three ears plus the final triangle, four in all.
            break;
        }
        if (!clipped) break;  // self-intersecting input: keep what was found
    }
    if (ring.size() == 3 && std::fabs(signedArea(ring)) >= kEpsilon) triangles.push_back(ring);
    return triangles;
}

}  // namespace engine::clip
