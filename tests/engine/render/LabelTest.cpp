/*
 * Checks how a Label turns UTF-8 text into a texture: when it renders again, how it sizes its
 * block, and what it does with cut characters and alignment. The tests need a real font, so the
 * fixture skips them when none is found. They compare sizes and ink positions loosely or between
 * labels, because exact glyph shapes depend on the font.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"

using namespace engine;

namespace {

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (defaultFontPath().empty()) GTEST_SKIP() << "no CJK font installed";
    }
    void TearDown() override { AutoreleasePool::instance().drain(); }
};

// Each character takes three bytes, so cutting at a multiple of three keeps characters whole.
const std::string kLine = "\xE6\x95\x8C\xE4\xBA\xBA\xE6\x9D\xA5\xE4\xBA\x86";  // 敌人来了
const std::string kCursor = "\xE2\x96\x8D";                                    // ▍

TEST_F(LabelTest, TypingWithABlinkingCursorRendersEachTextOnce) {
    RefPtr<Label> label = Label::create("", "", Label::kDefaultFontSize, Size(270, 0), TextAlignment::Left);
    EXPECT_EQ(label->getFontSize(), 23.0f);
    EXPECT_EQ(label->getContentSize().width, 270.0f) << "an empty block keeps its width";
    EXPECT_EQ(label->getContentSize().height, 0.0f);
    for (int i = 0; i < 10; ++i) {  // the cursor blinks on a finished line
        label->setString(kLine + (i % 2 ? kCursor : ""));
        label->setString(label->getString());
    }
    // Ten turns switch between two texts and set each one twice, yet only two renders happen, so a
    // text that returns reuses its earlier result. The empty string at creation does not count as
    // a render.
    EXPECT_EQ(label->renderCount(), 2u);
    EXPECT_EQ(label->getContentSize().width, 270.0f);
    EXPECT_GT(label->getContentSize().height, 20.0f);
    label->setString(kLine + kLine + kLine + kLine + kLine + kLine);
    EXPECT_GT(label->getContentSize().height, 50.0f) << "wraps at 270 into more lines";
}

TEST_F(LabelTest, TextCutInsideACharacterShowsTheWholeCharactersBeforeIt) {
    RefPtr<Label> whole = Label::create(kLine.substr(0, 6));
    RefPtr<Label> cut = Label::create(kLine.substr(0, 8));  // two bytes into the third character
    ASSERT_TRUE(whole->getTexture() && cut->getTexture());
    EXPECT_EQ(cut->getContentSize(), whole->getContentSize());
    // Two bytes do not complete even one character, so the label ends up with no texture and no
    // size.
    RefPtr<Label> nothing = Label::create(kLine.substr(0, 2));
    EXPECT_EQ(nothing->getTexture(), nullptr);
    EXPECT_EQ(nothing->getContentSize(), Size());
}

TEST_F(LabelTest, AlignmentPlacesTheTextInTheBlock) {
    RefPtr<Label> left = Label::create("A", "", 23, Size(200, 0), TextAlignment::Left);
    RefPtr<Label> right = Label::create("A", "", 23, Size(200, 0), TextAlignment::Right);
    // Returns the first column holding a pixel with alpha above 64, so a faint smoothed edge does
    // not count as ink. The top byte of each 32-bit pixel is its alpha.
    auto firstInk = [](Label* label) {
        SDL_Surface* s = label->getTexture()->getSurface();
        for (int x = 0; x < s->w; ++x)
            for (int y = 0; y < s->h; ++y)
                if ((static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] >> 24) > 64) return x;
        return -1;
    };
    EXPECT_LT(firstInk(left), 10);
    // A single letter at size 23 is less than 30 wide, so flush right in a 200-wide block it
    // starts beyond 170.
    EXPECT_GT(firstInk(right), 170);
    EXPECT_EQ(right->getContentSize().width, 200.0f);
}

}  // namespace
