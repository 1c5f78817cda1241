/*
 * Draws a fading ribbon along the path the node has moved. Each update ages the recorded points,
 * drops those past the fade time and records the node's position once it has moved far enough. In
 * visit, strip turns the points into left and right pairs, which become a textured triangle strip.
 * points_ runs from oldest to newest, while strip gives the newest first.
 */
#include "engine/nodes/MotionStreak.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/TextureSlot.h"
#include "engine/resources/TextureCache.h"

namespace engine {

MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth, Color3B color,
                                   const std::string& texturePath) {
    return create(fadeSeconds, minSegment, strokeWidth, color,
                  TextureCache::getInstance()->addImage(texturePath));
}

MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth, Color3B color,
                                   Texture2D* texture) {
    auto* streak = new MotionStreak();
    if (streak->initWithFade(fadeSeconds, minSegment, strokeWidth, color, texture))
        return static_cast<MotionStreak*>(streak->autorelease());
    streak->release();
    return nullptr;
}

bool MotionStreak::initWithFade(float fadeSeconds, float minSegment, float strokeWidth, Color3B color,
                                Texture2D* texture) {
    // The fade time must be positive because strip divides by it.
    if (fadeSeconds <= 0 || !Node::init()) return false;
    fade_ = fadeSeconds;
    minSegment_ = std::max(0.0f, minSegment);
    stroke_ = strokeWidth;
    texture_ = texture;
    setColor(color);
    // The points carry their own places; the node's anchor must not shift them.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0, 0));
    scheduleUpdate();
    return true;
}

// Forgetting the points before the node jumps elsewhere keeps a ribbon from being drawn across the
// gap.
void MotionStreak::reset() { points_.clear(); }

void MotionStreak::update(float dt) {
    for (StreakPoint& p : points_) p.age += dt;
    std::erase_if(points_, [this](const StreakPoint& p) { return p.age >= fade_; });
    Point head = getPosition();
    // Distance counts from the last recorded point, so with a minimum of 3 two steps of 2 in one
    // direction add a point on the second. An empty list takes any position, and a node at rest
    // adds no duplicate even with a minimum of 0.
    float moved = points_.empty() ? INFINITY : head.distance(points_.back().position);
    if (moved > 0 && moved >= minSegment_) points_.push_back({head, 0});
}

std::vector<MotionStreak::StripPair> MotionStreak::strip() const {
    std::vector<StripPair> out;
    const size_t n = points_.size();
    if (n < 2) return out;
    out.reserve(n);
    const float half = stroke_ / 2;
    for (size_t k = 0; k < n; ++k) {
        size_t i = n - 1 - k;  // head first
        // Across the path at this point: perpendicular to the neighbouring segment(s).
        Point ahead = points_[std::min(i + 1, n - 1)].position;
        Point behind = points_[i == 0 ? 0 : i - 1].position;
        Point along = ahead - behind;
        float length = along.length();
        // With points (0, 0), (10, 0), (10, 10) and a stroke of 4, the middle point has along (10,
        // 10) and across about (-1.41, 1.41). If the path doubles back, along may be zero and the
        // fallback avoids dividing by it.
        Point across = length > 0 ? Point(-along.y, along.x) / length * half : Point(0, half);
        const StreakPoint& p = points_[i];
        StripPair pair;
        pair.left = p.position + across;
        pair.right = p.position - across;
        pair.u = static_cast<float>(k) / static_cast<float>(n - 1);
        // With a fade of 2 seconds, age 0.5 and full opacity this is 0.75 * 255, cut to 191.
        pair.opacity =
            static_cast<uint8_t>(std::clamp(1.0f - p.age / fade_, 0.0f, 1.0f) * getDisplayedOpacity());
        out.push_back(pair);
    }
    return out;
}

void MotionStreak::visit(DrawList& list, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    const auto pairs = strip();
    if (pairs.size() < 2) return;
    const Color3B tint = getColor();
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(pairs.size() * 2);
    indices.reserve((pairs.size() - 1) * 6);
    for (const StripPair& pair : pairs) {
        const Color4B colour{tint.r, tint.g, tint.b, pair.opacity};
        // The points were taken from getPosition and so lie in the parent's space; adding the
        // node's own transform would move them twice.
        vertices.push_back({parentToWorld.apply(pair.left), {pair.u, 0}, colour});
        vertices.push_back({parentToWorld.apply(pair.right), {pair.u, 1}, colour});
    }
    // Pair i owns vertices 2i and 2i + 1, and each step joins it to the next pair with two
    // triangles: for i = 1 these are 2, 3, 4 and 3, 5, 4.
    for (int i = 0; i + 1 < static_cast<int>(pairs.size()); ++i)
        for (int k : {0, 1, 2, 1, 3, 2}) indices.push_back(2 * i + k);
    list.addTriangles(texture_ ? textureHandleOf(texture_) : TextureHandle{}, blendModeOf(blend_), vertices,
                      indices);
}

}  // namespace engine
