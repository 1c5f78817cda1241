#pragma once

#include <string>
#include <vector>

#include "engine/base/BlendFunc.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/resources/Texture2D.h"

namespace engine {

// A ribbon that trails behind the node as it moves. Each frame the node's
// position is added as a point (once it has moved at least `minSegment`);
// points stay where they were laid, in the parent's space, and fade out over
// `fadeSeconds`. The ribbon is `strokeWidth` wide, tinted by the colour.
class MotionStreak : public Node {
public:
    struct StreakPoint {
        Point position;  // in the parent's space
        float age = 0;   // seconds since it was laid
    };
    // One cross-section of the ribbon, ready to be drawn as a triangle strip.
    struct StripPair {
        Point left, right;  // in the parent's space
        float u = 0;        // along the texture, 0 at the head to 1 at the tail
        uint8_t opacity = 255;
    };

    // The texture may be missing: the ribbon is then drawn in its colour alone.
    static MotionStreak* create(float fadeSeconds, float minSegment, float strokeWidth, Color3B color,
                                const std::string& texturePath);
    static MotionStreak* create(float fadeSeconds, float minSegment, float strokeWidth, Color3B color,
                                Texture2D* texture);
    bool initWithFade(float fadeSeconds, float minSegment, float strokeWidth, Color3B color,
                      Texture2D* texture);

    void update(float dt) override;
    // Draws the ribbon in the parent's space: the node's own transform only marks the head.
    void visit(DrawList& list, const AffineTransform& parentToWorld) override;
    // Forgets every point laid so far.
    void reset();

    const std::vector<StreakPoint>& points() const { return points_; }
    // The ribbon as it stands now, head first.
    std::vector<StripPair> strip() const;
    float getFadeTime() const { return fade_; }
    float getMinSegment() const { return minSegment_; }
    float getStrokeWidth() const { return stroke_; }
    Texture2D* getTexture() const { return texture_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

protected:
    MotionStreak() = default;

private:
    float fade_ = 1;
    float minSegment_ = 0;
    float stroke_ = 1;
    RefPtr<Texture2D> texture_;
    BlendFunc blend_ = BlendFunc::normal();
    std::vector<StreakPoint> points_;  // oldest first
};

}  // namespace engine
