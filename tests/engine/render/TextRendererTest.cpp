#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/TextRenderer.h"

using namespace engine;

namespace {

TEST(TextRendererTest, KeepsWholeCharactersOnly) {
    const std::string cursor = "\xE2\x96\x8D";  // U+258D
    struct Case {
        // Bad bytes are removed without ending the text: 0xFF can never occur in UTF-8, and C0 AF
        // spells in two bytes what fits in one. That literal is split after \xFF because a hex
        // escape swallows the hex digits that follow, and b is one.
        std::string in, out;
    } cases[] = {
        {"abc", "abc"},
        {"\xE4\xBD\xA0\xE5\xA5\xBD", "\xE4\xBD\xA0\xE5\xA5\xBD"},  // two CJK characters
        {"\xE4\xBD\xA0\xE5\xA5", "\xE4\xBD\xA0"},                  // cut inside the second
        {"\xE4\xBD\xA0\xE5", "\xE4\xBD\xA0"},
        {"ab" + cursor, "ab" + cursor},
        {"ab" + cursor.substr(0, 2), "ab"},
        {"a\xFF"
         "b",
         "ab"},            // a stray byte is dropped, the rest kept
        {"\xC0\xAF", ""},  // overlong form of '/'
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(wholeCharacters(c.in), c.out) << c.in;
}

// Every Chinese character or mark 10 px wide, every other character 5 px.
int fakeWidth(std::string_view text) {
    int width = 0;
    // Looks at bytes without decoding them. Continuation bytes, 0x80 to 0xBF, add nothing, so a
    // three-byte character counts once through its lead byte. The loop variable must be unsigned,
    // or bytes above 0x7F could turn negative and count as ASCII.
    for (unsigned char c : text) {
        if (c < 0x80) width += 5;
        if (c >= 0xE0) width += 10;  // lead byte of a three-byte character
    }
    return width;
}

TEST(TextRendererTest, WrappedLinesNeverBeginWithAClosingMark) {
    struct Case {
        const char* what;
        std::string text;
        // A width of 30 holds three Chinese characters or six Latin ones. "go to" measures 25 and
        // adding " the" would make 45, so the line breaks there. A width of 0 turns wrapping off.
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"breaks between characters at the width", "一二三四五六七", 30, {"一二三", "四五六", "七"}},
        {"a comma due first on a line pulls the character before it down",
         "一二三，四五",
         30,
         {"一二", "三，四", "五"}},
        {"so does a run of marks", "一二三。」四", 30, {"一二", "三。」", "四"}},
        {"a mark after a line of one character stays on it, past the width",
         "一，二三",
         10,
         {"一，", "二", "三"}},
        {"every closing mark", "一二？", 20, {"一", "二？"}},
        {"", "一二！", 20, {"一", "二！"}},
        {"", "一二、", 20, {"一", "二、"}},
        {"", "一二；", 20, {"一", "二；"}},
        {"", "一二：", 20, {"一", "二："}},
        {"", "一二）", 20, {"一", "二）"}},
        {"", "一二』", 20, {"一", "二』"}},
        {"", "一二》", 20, {"一", "二》"}},
        {"", "一二…", 20, {"一", "二…"}},
        {"a mark that fits stays put", "一二，三四", 30, {"一二，", "三四"}},
        {"an opening mark may begin a line", "一二三「四」", 30, {"一二三", "「四」"}},
        {"Latin text breaks at spaces", "go to the map", 30, {"go to", "the", "map"}},
        {"a word too long breaks inside", "abcdefgh", 20, {"abcd", "efgh"}},
        {"line feeds always break", "一\n二三四", 20, {"一", "二三", "四"}},
        {"no width: only line feeds", "一二三四，\n五", 0, {"一二三四，", "五"}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, as the comparison below prints only the lines.
        SCOPED_TRACE(std::string(c.what) + ": " + c.text);
        EXPECT_EQ(wrapLines(c.text, c.width, fakeWidth), c.lines);
    }
}

class TextRender : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip raised in SetUp also keeps the test body from running, so the tests below can
        // count on a font.
        if (defaultFontPath().empty()) GTEST_SKIP() << "no CJK font installed";
    }
    static int inkColumns(SDL_Surface* s) {  // columns with any visible pixel
        int count = 0;
        for (int x = 0; x < s->w; ++x) {
            for (int y = 0; y < s->h; ++y) {
                uint8_t r, g, b, a;
                SDL_GetRGBA(static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b,
                            &a);
                // The threshold of 64 leaves out the faint fringe of antialiased edges. The break
                // makes a column count once however many visible pixels it holds.
                if (a > 64) {
                    ++count;
                    break;
                }
            }
        }
        return count;
    }
    // Counts the pixels whose coverage differs clearly, within the area that both surfaces share.
    // It reads alpha from the top byte of the raw pixel, so both surfaces must be 32-bit with
    // alpha stored there.
    static int differingPixels(SDL_Surface* a, SDL_Surface* b) {
        int count = 0;
        for (int y = 0; y < std::min(a->h, b->h); ++y) {
            for (int x = 0; x < std::min(a->w, b->w); ++x) {
                uint32_t pa = static_cast<uint32_t*>(a->pixels)[y * a->pitch / 4 + x];
                uint32_t pb = static_cast<uint32_t*>(b->pixels)[y * b->pitch / 4 + x];
                if (std::abs(int(pa >> 24) - int(pb >> 24)) > 64) ++count;
            }
        }
        return count;
    }
    // Scans column by column from the left and returns the first with a visible pixel, or -1 if
    // there is none.
    static int firstInkColumn(SDL_Surface* s) {
        for (int x = 0; x < s->w; ++x) {
            for (int y = 0; y < s->h; ++y) {
                uint8_t r, g, b, a;
                SDL_GetRGBA(static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b,
                            &a);
                if (a > 64) return x;
            }
        }
        return -1;
    }
};

TEST_F(TextRender, ChineseAndTheCursorBlockHaveGlyphs) {
    // Missing glyphs would all render as the same box; distinct characters must differ in shape.
    SDL_Surface* han = renderText("\xE6\x95\x8C", {});     // 敌
    SDL_Surface* other = renderText("\xE4\xBA\xBA", {});   // 人
    SDL_Surface* cursor = renderText("\xE2\x96\x8D", {});  // ▍ a narrow bar on the left of its cell
    // The helpers below read through these pointers at once, so a failed rendering has to stop the
    // test here.
    ASSERT_TRUE(han && other && cursor);
    EXPECT_GT(differingPixels(han, other), 40);
    EXPECT_GT(inkColumns(han), 12);
    EXPECT_LT(inkColumns(cursor), inkColumns(han) / 2);
    SDL_FreeSurface(han);
    SDL_FreeSurface(other);
    SDL_FreeSurface(cursor);
}

TEST_F(TextRender, WrapsAtTheWidthAndAligns) {
    std::string line = "\xE6\x95\x8C\xE4\xBA\xBA\xE6\x9D\xA5\xE4\xBA\x86";  // four characters
    std::string text = line + line + line + line;                           // sixteen: wider than 270
    TextStyle style;
    style.wrapWidth = 270;
    SDL_Surface* wrapped = renderText(text, style);
    SDL_Surface* single = renderText(line, style);
    ASSERT_TRUE(wrapped && single);
    EXPECT_LE(wrapped->w, 270);
    // Sixteen characters must take at least two lines. The 4 pixels of slack allow for two lines
    // being slightly lower than twice a single one.
    EXPECT_GE(wrapped->h, 2 * single->h - 4);
    SDL_FreeSurface(wrapped);
    SDL_FreeSurface(single);

    style.alignment = TextAlignment::Right;
    // The line feed forces a last line holding a single letter, much narrower than the ones above,
    // which makes the alignment visible.
    SDL_Surface* right = renderText(text + "\nA", style);
    style.alignment = TextAlignment::Left;
    SDL_Surface* left = renderText(text + "\nA", style);
    ASSERT_TRUE(right && left);
    EXPECT_LT(firstInkColumn(left), 5);
    // The short last line sits at the right edge when right-aligned.
    auto lastLineFirstInk = [](SDL_Surface* s) {
        // Reads one row, 8 pixels above the bottom edge, so that ink in the wide lines higher up
        // does not hide where the short last line begins.
        for (int x = 0; x < s->w; ++x) {
            uint8_t r, g, b, a;
            SDL_GetRGBA(static_cast<uint32_t*>(s->pixels)[(s->h - 8) * s->pitch / 4 + x], s->format, &r, &g,
                        &b, &a);
            if (a > 64) return x;
        }
        return -1;
    };
    EXPECT_GT(lastLineFirstInk(right), right->w / 2);
    EXPECT_LT(lastLineFirstInk(left), left->w / 4);
    SDL_FreeSurface(right);
    SDL_FreeSurface(left);
}

TEST_F(TextRender, EmptyTextRendersNothing) {
    EXPECT_EQ(renderText("", {}), nullptr);
    // Two bytes of a three-byte character leave nothing once cut to whole characters, so this
    // behaves like the empty text. A null result needs no freeing.
    EXPECT_EQ(renderText("\xE4\xBD", {}), nullptr);
}

}  // namespace
