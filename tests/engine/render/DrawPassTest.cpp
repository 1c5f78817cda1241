/*
 * Checks what the walk over a node tree puts into a DrawList: drawing order, opacity, placement,
 * texture coordinates and batches. Each test builds sprites on one shared texture under a root
 * node, calls collectDrawList once and reads the quads back. No pixels are drawn, so a failure
 * here points at the walk or the nodes and not at the rasteriser.
 */
#include <gtest/gtest.h>

#include "Golden.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SceneRenderer.h"

using namespace engine;

namespace {

class DrawPassTest : public ::testing::Test {
protected:
    void SetUp() override { texture = Texture2D::createWithSurface(golden::quadrantPicture(16)); }
    void TearDown() override { AutoreleasePool::instance().drain(); }

    Sprite* sprite(Color3B colour) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setColor(colour);
        return s;
    }
    // The colour of each quad in drawing order.
    static std::vector<Color4B> quadColours(const DrawList& list) {
        std::vector<Color4B> colours;
        // A quad takes six indices, so this step lands on the first corner of each one. One corner
        // is enough because a sprite's tint is the same at all four.
        for (size_t i = 0; i < list.indices().size(); i += 6)
            colours.push_back(list.vertices()[list.indices()[i]].color);
        return colours;
    }

    // Shared by the sprites of one test, so that their quads can fall into one batch.
    RefPtr<Texture2D> texture;
};

TEST_F(DrawPassTest, ChildrenDrawByZOrderThenArrivalWithNegativeOnesBelowTheParent) {
    RefPtr<Node> root = Node::create();
    // The red value serves as the sprite's number and is read back below as the drawing order.
    Sprite* parent = sprite({1, 0, 0});
    root->addChild(parent);
    parent->addChild(sprite({2, 0, 0}), 1);
    parent->addChild(sprite({3, 0, 0}), -1);
    parent->addChild(sprite({4, 0, 0}), 0);
    parent->addChild(sprite({5, 0, 0}), 0);
    Sprite* hidden = sprite({6, 0, 0});
    hidden->setVisible(false);
    hidden->addChild(sprite({7, 0, 0}));
    parent->addChild(hidden, 2);
    DrawList list;
    collectDrawList(root, list);
    std::vector<int> order;
    for (Color4B c : quadColours(list)) order.push_back(c.r);
    // Number 3 has z -1 and comes before its parent 1; 4 and 5 tie at 0 and keep the order they
    // were added in; 2 has z 1. Numbers 6 and 7 are missing because 6 is hidden.
    EXPECT_EQ(order, (std::vector<int>{3, 1, 4, 5, 2})) << "an invisible node hides its subtree";
}

TEST_F(DrawPassTest, OpacityCascadesButColourDoesNot) {
    RefPtr<Node> root = Node::create();
    Sprite* parent = sprite({255, 0, 0});
    parent->setOpacity(128);
    Sprite* child = sprite({255, 255, 255});
    child->setOpacity(128);
    parent->addChild(child);
    root->addChild(parent);
    DrawList list;
    collectDrawList(root, list);
    auto colours = quadColours(list);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0], (Color4B{255, 0, 0, 128}));
    // Alpha is 128 * 128 / 255, about 64, while the parent's red leaves the white child untouched.
    EXPECT_EQ(colours[1], (Color4B{255, 255, 255, 64}));
}

TEST_F(DrawPassTest, SpritesPlaceTheirAnchorAndTurnClockwiseWithTheirOwnFlipAndSubRect) {
    RefPtr<Node> root = Node::create();
    // The rectangle is in picture pixels with y counted from the top, so it covers columns 8 to 15
    // and rows 0 to 3.
    Sprite* s = Sprite::createWithTexture(texture, Rect(8, 0, 8, 4));  // the top of the green quadrant
    s->setPosition(100, 50);
    s->setRotation(90);
    s->setScale(2);
    s->setFlipX(true);
    Sprite* child = Sprite::createWithTexture(texture, Rect(8, 0, 8, 4));
    s->addChild(child);
    root->addChild(s);
    DrawList list;
    collectDrawList(root, list);
    ASSERT_EQ(list.vertices().size(), 8u);
    const auto& v = list.vertices();
    // 8 x 4 scaled to 16 x 8 and turned a quarter clockwise about its centre:
    // the bottom-left corner goes to the top-left.
    EXPECT_NEAR(v[0].position.x, 96, 1e-3);
    EXPECT_NEAR(v[0].position.y, 58, 1e-3);
    // The opposite corner goes from (8, 4) to (4, -8) in the same way.
    EXPECT_NEAR(v[2].position.x, 104, 1e-3);
    EXPECT_NEAR(v[2].position.y, 42, 1e-3);
    EXPECT_FLOAT_EQ(v[0].uv.x, 1.0f) << "flipped: the left edge shows the rectangle's right edge";
    EXPECT_FLOAT_EQ(v[0].uv.y, 0.25f) << "bottom edge: four rows down the picture";
    // Vertex 4 is the child's first corner. Its left edge stays at 8 / 16, so the parent's flip is
    // not passed down.
    EXPECT_FLOAT_EQ(v[4].uv.x, 0.5f) << "the child's picture is not flipped";
}

TEST_F(DrawPassTest, BlendAndTextureSelectTheBatch) {
    RefPtr<Node> root = Node::create();
    Sprite* glow = sprite({255, 255, 255});
    glow->setBlendFunc(BlendFunc::additive());
    root->addChild(sprite({255, 255, 255}));
    root->addChild(sprite({255, 255, 255}));
    root->addChild(glow);
    root->addChild(LayerColor::create({0, 0, 0, 100}, 50, 50));
    DrawList list;
    collectDrawList(root, list);
    ASSERT_EQ(list.batches().size(), 3u);
    EXPECT_EQ(list.batches()[0].indexCount, 12u) << "two sprites of one texture share a batch";
    EXPECT_EQ(list.batches()[1].blend, BlendMode::Additive);
    EXPECT_FALSE(list.batches()[2].texture) << "a colour layer draws flat";
}

}  // namespace
