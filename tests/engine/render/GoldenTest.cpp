/*
 * Draws whole scenes to an offscreen picture and compares them with stored goldens, covering
 * sprites, text, progress timers and an inverted stencil. A test builds a node tree, and render()
 * collects it into a DrawList and rasterises it into the fixture's picture. That picture stays
 * available afterwards, so most tests also read single pixels whose colour can be worked out by
 * hand. Those checks still catch a wrong result after the goldens have been rewritten.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Golden.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SceneRenderer.h"

using namespace engine;

namespace {

class GoldenTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::instance().drain(); }

    // Draws `root` into a picture of the given size, one pixel per design unit.
    void render(Node* root, int width, int height, Color4B background = {40, 40, 40, 255}) {
        out = std::make_unique<OffscreenRenderer>(width, height);
        // Set before drawing, and equal to the picture's size, so that positions in the tests can
        // be read directly as pixels.
        out->backend().setDesignSize(Size(static_cast<float>(width), static_cast<float>(height)));
        DrawList list;
        collectDrawList(root, list);
        out->render(list, background);
    }

    // Replaced by each render() call, and null until the first.
    std::unique_ptr<OffscreenRenderer> out;
};

TEST_F(GoldenTest, SpritesWithAnchorRotationScaleTintOpacityAndAdditiveBlend) {
    RefPtr<Texture2D> picture = Texture2D::createWithSurface(golden::quadrantPicture(16));
    RefPtr<Node> root = Node::create();
    // Hands the sprite back after adding it to the root, so that further settings can be chained
    // onto the call.
    auto add = [&](Point at) {
        Sprite* s = Sprite::createWithTexture(picture);
        s->setPosition(at);
        root->addChild(s);
        return s;
    };
    add({20, 60});                               // centred on its position
    add({40, 60})->setAnchorPoint(Point(0, 0));  // bottom-left on its position
    Sprite* turned = add({90, 60});
    turned->setRotation(30);
    turned->setScale(2.0f);
    Sprite* tinted = add({130, 60});
    tinted->setScaleX(1.5f);
    tinted->setColor({255, 128, 0});
    Sprite* faint = add({130, 30});
    faint->setOpacity(100);
    // The sprites are 16 wide, so they span 160 to 176 and 168 to 184 and overlap over 8 columns.
    for (float x : {168.0f, 176.0f}) {  // overlapping light adds up
        Sprite* glow = add({x, 60});
        glow->setBlendFunc(BlendFunc::additive());
        glow->setOpacity(160);
    }
    render(root, 200, 100);
    EXPECT_TRUE(golden::matches(*out, "sprites"));
    // Anchor: the second sprite's blue bottom-left quadrant starts at its position.
    Color4B c = out->pixel(41, 100 - 61);
    // Pixel rows count from the top while y points up. Row 39 covers y 60 to 61 and column 41
    // covers x 41 to 42, just inside the sprite's bottom-left corner.
    EXPECT_EQ(c.b, 230);
    EXPECT_EQ(c.r, 0);
}

TEST_F(GoldenTest, LabelWithChineseText) {
    if (defaultFontPath().empty()) GTEST_SKIP() << "no CJK font installed";
    RefPtr<Node> root = Node::create();
    Label* label = Label::create(
        "\xE6\x95\x8C\xE4\xBA\xBA\xE6\x9D\xA5\xE4\xBA\x86\xEF\xBC\x81\xE5\x87\x86\xE5\xA4\x87"
        "\xE6\x88\x98\xE6\x96\x97\xE2\x96\x8D",  // 敌人来了！准备战斗▍
        "", Label::kDefaultFontSize, Size(120, 0), TextAlignment::Left);
    // A top-left anchor makes the block hang down from y 75, so wrapped lines grow towards the
    // bottom of the picture.
    label->setAnchorPoint(Point(0, 1));
    label->setPosition(5, 75);
    label->setColor({255, 230, 120});
    root->addChild(label);
    render(root, 130, 80);
    // Text gets looser limits than the default 8 and 8: a channel may be 24 off, and 40 pixels may
    // go beyond that.
    EXPECT_TRUE(golden::matches(*out, "label_chinese", 24, 40));
}

TEST_F(GoldenTest, BarsAtFortyPercentFromTheLeftReversedAndRadial) {
    RefPtr<Texture2D> picture = Texture2D::createWithSurface(golden::quadrantPicture(40));
    RefPtr<Node> root = Node::create();
    // Starts every timer at 40 percent with its type left alone; only the first is switched to a
    // bar, so the other two show the radial default.
    auto timer = [&](Point at) {
        ProgressTimer* t = ProgressTimer::create(Sprite::createWithTexture(picture));
        t->setPercentage(40);
        t->setPosition(at);
        root->addChild(t);
        return t;
    };
    ProgressTimer* bar = timer({30, 30});
    bar->setType(ProgressTimerType::Bar);
    bar->setMidpoint(Point(0, 0));
    // The bar changes along x only, and the midpoint at x 0 fixes its left end.
    bar->setBarChangeRate(Point(1, 0));
    timer({80, 30})->setReverseProgress(true);  // counter-clockwise
    timer({130, 30});                           // clockwise
    render(root, 160, 60);
    EXPECT_TRUE(golden::matches(*out, "bars_40"));
    // The bar shows 16 of its 40 columns.
    EXPECT_EQ(out->pixel(10 + 15, 60 - 40).r, 220);
    EXPECT_EQ(out->pixel(10 + 17, 60 - 40), (Color4B{40, 40, 40, 255}));
}

TEST_F(GoldenTest, InvertedDiscStencilOverADimLayerLeavesTheDiscExactlyClear) {
    const Point spot{300, 200};
    RefPtr<Node> root = Node::create();
    root->addChild(LayerColor::create({0, 160, 220, 255}, 800, 480));  // the screen under the dim
    DrawNode* disc = DrawNode::create();
    std::vector<Point> points;
    // 200 steps of 1.8 degrees make one full turn.
    for (int i = 1; i <= 200; ++i) {
        float a = static_cast<float>(i) * 1.8f * std::numbers::pi_v<float> / 180.0f;
        points.push_back({spot.x + 50 * std::cos(a), spot.y + 50 * std::sin(a)});
    }
    disc->drawPolygon(points.data(), static_cast<unsigned>(points.size()), {255, 255, 255, 255}, 0, {});
    ClippingNode* clip = ClippingNode::create(disc);
    clip->setInverted(true);
    clip->addChild(LayerColor::create({0, 0, 0, 180}, 800, 480));
    root->addChild(clip, 1);
    render(root, 800, 480);
    EXPECT_TRUE(golden::matches(*out, "inverted_disc"));
    const Color4B clear{0, 160, 220, 255};
    int wrong = 0;
    for (int y = 0; y < 480; y += 2) {
        for (int x = 0; x < 800; x += 2) {
            // Measures from the pixel's centre, with the row turned over because y points up in
            // the scene.
            float d = Point(x + 0.5f, 480 - (y + 0.5f)).distance(spot);
            Color4B p = out->pixel(x, y);
            // Pixels between 49 and 51 from the centre are not judged, since the disc's edge may
            // cover them partly.
            if (d < 49.0f && !(p == clear)) ++wrong;           // the stencil itself is not drawn
            // Black at alpha 180 leaves 75 / 255 of the colour below: green 160 becomes about 47
            // and blue 220 about 65, both just under these limits.
            if (d > 51.0f && (p.g > 50 || p.b > 70)) ++wrong;  // dimmed everywhere else
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
