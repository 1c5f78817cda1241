// How the scene tree's basic nodes put themselves into a draw list. Kept
// beside the draw list rather than in the node sources: the nodes know
// nothing of drawing beyond these two hooks.
#include <utility>

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureSlot.h"

namespace engine {

// Children are drawn in two runs around the node's own drawing: the leading ones with a negative
// z-order come first and end up behind it, the rest follow on top. The scan stops at the first
// z-order that isn't negative, so it relies on the children being sorted: with -1, 0, -2 the last
// child would land in front. An invisible node takes its whole subtree with it.
void Node::visit(DrawList& list, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    const AffineTransform world = nodeToParentTransform().concat(parentToWorld);
    const auto& children = getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) children[i]->visit(list, world);
    draw(list, world);
    for (; i < children.size(); ++i) children[i]->visit(list, world);
}

void Sprite::draw(DrawList& list, const AffineTransform& world) {
    Texture2D* texture = getTexture();
    const uint8_t opacity = getDisplayedOpacity();
    if (!texture || !texture->getSurface() || opacity == 0) return;
    const float tw = static_cast<float>(texture->getPixelsWide());
    const float th = static_cast<float>(texture->getPixelsHigh());
    if (tw <= 0 || th <= 0) return;
    const Rect& r = getTextureRect();
    // Image rows run downward, so the rectangle's top edge is its smaller v.
    float u0 = r.getMinX() / tw, u1 = r.getMaxX() / tw;
    float v0 = r.getMinY() / th, v1 = r.getMaxY() / th;
    // Flipping exchanges texture coordinates alone; the corner positions keep their order around
    // the quad.
    if (isFlipX()) std::swap(u0, u1);
    if (isFlipY()) std::swap(v0, v1);
    const Size size = getContentSize();
    const Color3B c = getColor();
    const Color4B colour{c.r, c.g, c.b, opacity};
    // The corners start at the origin and go around. Node space has y upward while v grows
    // downward, so the corners at y = 0 take the larger v: rows 0 to 32 of a 64-pixel-high texture
    // give v0 = 0 and v1 = 0.5, and the bottom edge gets 0.5.
    const Vertex quad[4] = {{world.apply(Point(0, 0)), {u0, v1}, colour},
                            {world.apply(Point(size.width, 0)), {u1, v1}, colour},
                            {world.apply(Point(size.width, size.height)), {u1, v0}, colour},
                            {world.apply(Point(0, size.height)), {u0, v0}, colour}};
    list.addQuad(textureHandleOf(texture), blendModeOf(getBlendFunc()), quad);
}

void LayerColor::draw(DrawList& list, const AffineTransform& world) {
    const uint8_t opacity = getDisplayedOpacity();
    const Size size = getContentSize();
    if (opacity == 0 || size.width <= 0 || size.height <= 0) return;
    const Color3B c = getColor();
    const Color4B colour{c.r, c.g, c.b, opacity};
    // An affine transform turns the rectangle into a parallelogram at most, so the polygon stays
    // convex, as addConvexPolygon requires.
    const Point corners[4] = {world.apply(Point(0, 0)), world.apply(Point(size.width, 0)),
                              world.apply(Point(size.width, size.height)),
                              world.apply(Point(0, size.height))};
    list.addConvexPolygon(corners, colour, blendModeOf(getBlendFunc()));
}

}  // namespace engine
