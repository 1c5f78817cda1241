/*
 * Checks a progress node built from a sprite, first through its getters and then through the
 * vertices that collectDrawList produces for it. The fixture makes a new picture before each test
 * and drains the autorelease pool afterwards. Top-level nodes are held in RefPtr for the length of
 * a test, while the sprites and the child timer are handed on as plain pointers.
 */
#include <gtest/gtest.h>

#include "Golden.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/render/SceneRenderer.h"

using namespace engine;

namespace {

class ProgressTimerTest : public ::testing::Test {
protected:
    void SetUp() override { picture = Texture2D::createWithSurface(golden::quadrantPicture(40)); }
    // Runs once the test body's RefPtr locals are gone, while picture is still held by the
    // fixture.
    void TearDown() override { AutoreleasePool::instance().drain(); }
    RefPtr<Texture2D> picture;
};

TEST_F(ProgressTimerTest, PercentageIsClampedAndTheSpritesColourIsUsed) {
    Sprite* sprite = Sprite::createWithTexture(picture);
    sprite->setColor({87, 87, 87});
    RefPtr<ProgressTimer> timer = ProgressTimer::create(sprite);
    EXPECT_EQ(timer->getContentSize(), Size(40, 40));
    for (auto [set, expected] :
         {std::pair{100.08f, 100.0f}, {120.0f, 100.0f}, {-3.0f, 0.0f}, {40.0f, 40.0f}}) {
        timer->setPercentage(set);
        EXPECT_EQ(timer->getPercentage(), expected);
    }
    timer->setOpacity(128);
    DrawList list;
    collectDrawList(timer, list);
    ASSERT_FALSE(list.vertices().empty());
    // The colour comes from the sprite and the alpha from the timer's opacity. The check for an
    // empty list above keeps this loop from passing without looking at a vertex.
    for (const Vertex& v : list.vertices()) EXPECT_EQ(v.color, (Color4B{87, 87, 87, 128}));
}

TEST_F(ProgressTimerTest, UpwardBarAsAChildFillsFromTheParentsBottom) {
    RefPtr<Node> reticle = Node::create();
    reticle->setContentSize(Size(60, 60));
    reticle->setPosition(200, 100);
    ProgressTimer* charge = ProgressTimer::create(Sprite::createWithTexture(picture));
    charge->setType(ProgressTimerType::Bar);
    charge->setMidpoint(Point(0, 0));
    charge->setBarChangeRate(Point(0, 1));
    charge->setPosition(30, 30);
    charge->setPercentage(25);
    reticle->addChild(charge);
    RefPtr<Node> root = Node::create();
    root->addChild(reticle);
    DrawList list;
    collectDrawList(root, list);
    ASSERT_EQ(list.vertices().size(), 4u);
    // Start values beyond any expected coordinate let the loop find the bounding box without
    // relying on vertex order.
    float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
    for (const Vertex& v : list.vertices()) {
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    }
    // Reticle at (200, 100), its centre 30 up and right; the 40-high bar shows its lowest 10.
    EXPECT_FLOAT_EQ(minY, 110.0f);
    EXPECT_FLOAT_EQ(maxY, 120.0f);
    EXPECT_FLOAT_EQ(maxX - minX, 40.0f);
}

}  // namespace
