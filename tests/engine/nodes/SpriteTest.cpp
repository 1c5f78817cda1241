/*
 * Checks how a sprite takes its size, texture and rectangle from an image file, a texture or a
 * frame, and what survives when the frame is changed. The fixture writes its images under the
 * resource root, so sprites find them by relative names. A short test of the plain colour layer
 * closes the file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../core/EngineFixture.h"
#include "../resources/ImageFiles.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/FileUtils.h"

using namespace engine;

namespace {

class SpriteTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->setResourceRoot(images.root());
        images.writePng("npc/strip.png", 256, 64);
        images.writeJpg("tx/flash.jpg", 32, 32);
    }
    engine::testing::ImageFiles images;
};

TEST_F(SpriteTest, CreationFromFileTextureRectFrameOrNothing) {
    // Failure is reported as null, so callers have to test the result; a sprite without an image
    // comes from createEmpty.
    EXPECT_EQ(Sprite::create("npc/missing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);

    Sprite* whole = Sprite::create("npc/strip.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getContentSize(), Size(256, 64));
    EXPECT_EQ(whole->getAnchorPoint(), Point(0.5f, 0.5f));
    Sprite* cut = Sprite::createWithTexture(whole->getTexture(), Rect(54.375f, 0, 84.25f, 64));
    EXPECT_EQ(cut->getContentSize(), Size(84.25f, 64)) << "float rectangles stay exact";
    EXPECT_EQ(cut->getTexture(), whole->getTexture()) << "files go through the cache";

    Sprite* empty = Sprite::createEmpty();
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    empty->setDisplayFrame(SpriteFrame::create("npc/strip.png", Rect(114.75f, 0, 161.875f, 64)));
    EXPECT_EQ(empty->getContentSize(), Size(161.875f, 64));
    EXPECT_EQ(empty->getTextureRect().origin.x, 114.75f);
}

TEST_F(SpriteTest, FrameOfAMissingTextureIsValidAndEmpty) {
    // The size comes from the rectangle and not from the image, so a missing file costs the
    // picture but not the layout.
    SpriteFrame* frame = SpriteFrame::create("npc/nothing.png", Rect(0, 0, 80, 90));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTexture(), nullptr);
    Sprite* soldier = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->getContentSize(), Size(80, 90));
    EXPECT_EQ(soldier->getTexture(), nullptr);
}

TEST_F(SpriteTest, FrameChangesSizeAndTextureButKeepBlendAndFlipStaysOnTheSprite) {
    Sprite* flash = Sprite::create("tx/flash.jpg");
    ASSERT_NE(flash, nullptr);
    // Set before the frame is changed, so the later check can tell whether a new texture resets
    // the blend.
    flash->setBlendFunc(BlendFunc::additive());
    EXPECT_EQ(flash->getBlendFunc().src, BlendFactor::SrcAlpha);
    EXPECT_EQ(flash->getBlendFunc().dst, BlendFactor::One);
    SpriteFrame* other = SpriteFrame::create("npc/strip.png", Rect(0, 0, 64, 64));
    flash->setDisplayFrame(other);
    EXPECT_EQ(flash->getContentSize(), Size(64, 64));
    EXPECT_TRUE(flash->isFrameDisplayed(other));
    EXPECT_EQ(flash->getBlendFunc(), BlendFunc::additive());

    Node* menu = Node::create();
    menu->setPosition(10, 10);
    flash->addChild(menu);
    const Point before = menu->convertToWorldSpace(Point());
    flash->setFlipX(true);
    EXPECT_TRUE(flash->isFlipX());
    // The sprite is 64 wide by now and the child sits at x 10; if flipping mirrored children, the
    // child would land at 54.
    EXPECT_EQ(menu->convertToWorldSpace(Point()), before) << "children are not mirrored";
}

TEST_F(SpriteTest, ColourLayerIsFullScreenBlackAndSizable) {
    LayerColor* dim = LayerColor::create(Color4B{0, 0, 0, 155});
    EXPECT_EQ(dim->getContentSize(), Size(800, 480));
    EXPECT_EQ(dim->getColor(), Color3B::black());
    EXPECT_EQ(dim->getOpacity(), 155);
    LayerColor* plain = LayerColor::create();
    EXPECT_EQ(plain->getColor(), Color3B::black());
    // The full-screen size is just a start: it can be changed after creation, even to a height
    // above the screen's 480.
    plain->setContentSize(Size(400, 564));
    EXPECT_EQ(plain->getContentSize(), Size(400, 564));
}

}  // namespace
