/*
 * Checks how a ClippingNode masks its children when a node tree is turned into a DrawList, and how
 * a DrawNode fills its polygons. Each test builds a small tree, collects it and measures the
 * triangles by area, colour and position. Several change a property and collect into the same list
 * again, and their expected values hold only if a new pass replaces what the list held before.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/RefPtr.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Clipper.h"
#include "engine/render/SceneRenderer.h"

using namespace engine;

namespace {

class ClippingNodeTest : public ::testing::Test {
protected:
    // Runs after the test body, when its RefPtr locals are already gone, so objects left in the
    // shared pool do not carry over into the next test.
    void TearDown() override { AutoreleasePool::instance().drain(); }

    static float area(const DrawList& list) {
        float total = 0;
        const auto& v = list.vertices();
        const auto& idx = list.indices();
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            total += std::fabs(clip::signedArea(
                std::vector<Point>{v[idx[i]].position, v[idx[i + 1]].position, v[idx[i + 2]].position}));
        }
        return total;
    }
    // The fill is opaque red so that a stencil drawn by mistake stands out from the black layer it
    // masks.
    static DrawNode* square(Point origin, float side) {
        DrawNode* node = DrawNode::create();
        Point corners[] = {origin, origin + Point(side, 0), origin + Point(side, side),
                           origin + Point(0, side)};
        node->drawPolygon(corners, 4, {255, 0, 0, 255}, 0, {});
        return node;
    }
    // The 0.01 margin leaves out vertices lying on the border, where a cut is expected to put
    // them. It looks at vertices only, so a triangle spanning the whole rectangle goes unnoticed
    // here; the area check beside it covers that case.
    static bool anyVertexIn(const DrawList& list, Rect r) {
        for (const Vertex& v : list.vertices()) {
            Point c = v.position;
            if (c.x > r.getMinX() + 0.01f && c.x < r.getMaxX() - 0.01f && c.y > r.getMinY() + 0.01f &&
                c.y < r.getMaxY() - 0.01f)
                return true;
        }
        return false;
    }
};

TEST_F(ClippingNodeTest, StencilIsInTheClippingNodesSpaceAndIsNotDrawn) {
    RefPtr<ClippingNode> clip = ClippingNode::create(square({10, 10}, 20));
    clip->setPosition(100, 50);
    clip->addChild(LayerColor::create({0, 0, 0, 150}, 800, 480));
    RefPtr<Node> root = Node::create();
    root->addChild(clip);
    DrawList list;
    collectDrawList(root, list);
    EXPECT_NEAR(area(list), 400.0f, 0.01f) << "only the square's area of the layer shows";
    for (const Vertex& v : list.vertices()) {
        EXPECT_EQ(v.color, (Color4B{0, 0, 0, 150})) << "nothing of the red stencil is drawn";
        // The square spans 10 to 30 in the node's own space. Moved by (100, 50) it spans x 110 to
        // 130 and y 60 to 80.
        EXPECT_GE(v.position.x, 110 - 1e-3f);
        EXPECT_LE(v.position.y, 80 + 1e-3f);
    }
    clip->setInverted(true);
    collectDrawList(root, list);
    // The layer moves along with the clipping node and nothing cuts it at the screen's edge, so
    // its full 384000 counts, less the 400 of the square.
    EXPECT_NEAR(area(list), 800.0f * 480.0f - 400.0f, 1.0f);
    EXPECT_FALSE(anyVertexIn(list, {110, 60, 20, 20}));
}

TEST_F(ClippingNodeTest, WithoutAStencilPlainShowsNothingAndInvertedShowsAll) {
    RefPtr<ClippingNode> clip = ClippingNode::create();
    clip->addChild(LayerColor::create({0, 0, 0, 150}, 100, 100));
    DrawList list;
    collectDrawList(clip, list);
    EXPECT_TRUE(list.vertices().empty());
    // With no stencil there is nothing to keep and nothing to remove, so inverting turns an empty
    // result into the whole 100 x 100 layer.
    clip->setInverted(true);
    collectDrawList(clip, list);
    EXPECT_NEAR(area(list), 10000.0f, 0.01f);
}

TEST_F(ClippingNodeTest, AlphaThresholdDropsFaintStencilGeometry) {
    DrawNode* stencil = DrawNode::create();
    Point faint[] = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};
    Point solid[] = {{50, 0}, {100, 0}, {100, 50}, {50, 50}};
    stencil->drawPolygon(faint, 4, {255, 255, 255, 40}, 0, {});
    stencil->drawPolygon(solid, 4, {255, 255, 255, 255}, 0, {});
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
    clip->addChild(LayerColor::create({0, 0, 0, 150}, 100, 100));
    DrawList list;
    collectDrawList(clip, list);
    EXPECT_NEAR(area(list), 5000.0f, 0.01f) << "threshold 1: every drawn shape counts";
    // The faint square's alpha is 40 / 255, about 0.16, so it falls below 0.5 and only the solid
    // 50 x 50 half remains.
    clip->setAlphaThreshold(0.5f);
    collectDrawList(clip, list);
    EXPECT_NEAR(area(list), 2500.0f, 0.01f);
}

TEST_F(ClippingNodeTest, DrawNodeFillsConcavePolygonsAndFollowsOpacity) {
    RefPtr<DrawNode> node = DrawNode::create();
    Point ell[] = {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}};
    node->drawPolygon(ell, 6, {10, 20, 30, 200}, 0, {});
    node->setOpacity(128);
    DrawList list;
    collectDrawList(node, list);
    EXPECT_NEAR(area(list), 7500.0f, 0.01f);
    // Opacity scales alpha alone: 200 * 128 / 255 is about 100.4, stored as 100.
    for (const Vertex& v : list.vertices()) EXPECT_EQ(v.color, (Color4B{10, 20, 30, 100}));
    node->clear();
    collectDrawList(node, list);
    EXPECT_TRUE(list.vertices().empty());
}

}  // namespace
