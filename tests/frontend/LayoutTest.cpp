// The screens' layout in both languages: panel elements that must not overlap do not, measured on
// the pixels each picture actually covers, and the words the game writes at run time (measured
// by the text renderer, as drawn) fit the boxes they are given. The words drawn into the pictures
// are checked by the resource build itself, which stops on any that leaves its box.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/nodes/Label.h"
#include "engine/ui/MenuItemSprite.h"
#include "frontend/Achievement.h"
#include "frontend/CMercenary.h"
#include "frontend/CoinsShortNotice.h"
#include "frontend/GuanKa.h"
#include "frontend/HelpShow.h"
#include "frontend/LoginAward.h"
#include "hud/FenShu.h"
#include "hud/GoalShow.h"
#include "hud/RankScore.h"
#include "state/HostKind.h"
#include "state/MyScrollView.h"
#include "state/Text.h"
#include "state/globals.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Sprite;

// Fainter pixels, such as soft edges, are left out, so two pictures may meet with those and still
// count as clear of each other.
constexpr Uint8 kSeen = 40;  // alpha from which a pixel counts as drawn

// The box on the screen of the pixels `sprite` draws (none when it draws nothing).
Rect drawnBox(const Sprite* sprite) {
    // A null sprite, a missing texture or surface and a hidden sprite all end in an empty box,
    // which overlap() never reports as overlapping.
    const engine::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    SDL_Surface* surface = texture ? texture->getSurface() : nullptr;
    if (!surface || !sprite->isVisible()) return {};
    // In this format the four bytes of a pixel lie in memory as red, green, blue, alpha on any
    // machine, so the alpha is byte 3. The converted surface is a new one owned here and has to be
    // freed before the box is returned.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    const Rect cut = sprite->getTextureRect();
    // The limits start inside out, so the first pixel seen sets them all; right still at -1 after
    // the loops means that no pixel was seen.
    int left = INT32_MAX, right = -1, top = INT32_MAX, bottom = -1;
    for (int y = int(cut.origin.y); y < int(cut.origin.y + cut.size.height) && y < rgba->h; ++y) {
        // The pitch is the length of a row in bytes and may include padding, so it cannot be
        // replaced by four times the width.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = int(cut.origin.x); x < int(cut.origin.x + cut.size.width) && x < rgba->w; ++x)
            if (row[4 * x + 3] >= kSeen) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    }
    SDL_FreeSurface(rgba);
    if (right < 0) return {};
    // Picture rows run down, the node's y runs up.
    const float h = cut.size.height;
    // The last row and column are part of the picture, hence the + 1. With a cut 100 high at the
    // texture's origin and pixels in rows 10 to 19, the box runs from y 100 - 20 = 80 to y 100 -
    // 10 = 90, ten units for ten rows.
    Point a = sprite->convertToWorldSpace({left - cut.origin.x, h - (bottom + 1 - cut.origin.y)});
    Point b = sprite->convertToWorldSpace({right + 1 - cut.origin.x, h - (top - cut.origin.y)});
    // A mirrored sprite swaps the two corners, so they are sorted here. Two opposite corners give
    // the whole box only while the sprite is upright or turned by quarter turns.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Every shown sprite under `root` (itself included) whose picture ends with `image` (a button's
// pressed look, hidden, does not count).
void collect(Node* root, const std::string& image, std::vector<Sprite*>& found) {
    // Leaving here skips the children as well, since nothing under a hidden node is shown.
    if (!root->isVisible()) return;
    // Only the end of the path is compared, so the picture is found whichever folder it was loaded
    // from. The slash in front keeps a longer name with the same ending from matching.
    if (auto* sprite = dynamic_cast<Sprite*>(root);
        sprite && sprite->getTexture() && sprite->getTexture()->getPath().ends_with("/" + image))
        found.push_back(sprite);
    for (Node* child : root->getChildren()) collect(child, image, found);
}
// The result is empty when nothing matches, so callers either check the count or use at(0), which
// throws instead of reading past the end.
std::vector<Sprite*> all(Node* root, const std::string& image) {
    std::vector<Sprite*> found;
    collect(root, image, found);
    return found;
}

// Boxes that merely touch do not overlap: x 0 to 10 and x 10 to 20 are clear of each other. A box
// without width never overlaps, so a picture that was not found or not drawn would pass; the tests
// therefore check their counts first.
bool overlap(const Rect& a, const Rect& b) {
    return a.size.width > 0 && b.size.width > 0 && a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() &&
           a.getMinY() < b.getMaxY() && b.getMinY() < a.getMaxY();
}

std::string describe(const Rect& r) {
    return "(" + std::to_string(int(r.getMinX())) + ".." + std::to_string(int(r.getMaxX())) + ", " +
           std::to_string(int(r.getMinY())) + ".." + std::to_string(int(r.getMaxY())) + ")";
}

// Neither box may be empty: an empty one still has its corner at 0, 0 and would stretch a box at x
// 100 to 120 into one from 0 to 120.
Rect joined(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
    return Rect(x0, y0, std::max(a.getMaxX(), b.getMaxX()) - x0, std::max(a.getMaxY(), b.getMaxY()) - y0);
}

// The box of what a node and everything under it draws, on the screen.
Rect drawnBoxOfAll(Node* root) {
    Rect box;
    // The nodes are walked with a list instead of recursion; their order does not matter, because
    // joining boxes gives the same result in any order.
    std::vector<Node*> todo{root};
    while (!todo.empty()) {
        Node* node = todo.back();
        todo.pop_back();
        if (!node->isVisible()) continue;
        if (auto* sprite = dynamic_cast<Sprite*>(node)) {
            const Rect r = drawnBox(sprite);
            // The first drawn box is taken as it is and not joined to the empty starting box,
            // which would pull the result to the origin.
            if (r.size.width > 0) box = box.size.width > 0 ? joined(box, r) : r;
        }
        for (Node* child : node->getChildren()) todo.push_back(child);
    }
    return box;
}

class LayoutTest : public PanelFixture {
protected:
    // Language and host kind are set through global functions, so they are put back here; this
    // also runs when an ASSERT has left a test early.
    void TearDown() override {
        setLanguage(engine::Language::Chinese);
        setHostKind(HostKind::Phone);
        PanelFixture::TearDown();
    }
    static constexpr engine::Language kLanguages[] = {engine::Language::Chinese, engine::Language::English};
    static const char* nameOf(engine::Language l) { return l == engine::Language::English ? "en" : "zh"; }
};

TEST_F(LayoutTest, TheLoginAwardsConfirmButtonClearsEveryDaysRow) {
    for (auto language : kLanguages) {
        SCOPED_TRACE(nameOf(language));
        setLanguage(language);
        restart();
        setDate(2026, 5, language == engine::Language::Chinese ? 1 : 2);  // each start a new day, so the panel shows
        engine::RefPtr<LoginAward> panel(LoginAward::create());
        host()->addChild(panel.get());
        step();
        // Today's row uses a picture of its own, so both names are gathered to make up the seven
        // days.
        std::vector<Sprite*> rows = all(panel.get(), "UI/awardTile.png");
        for (Sprite* today : all(panel.get(), "UI/awardTile1.png")) rows.push_back(today);
        const std::vector<Sprite*> confirm = all(panel.get(), "UI/awardConfirm.png");
        // Without these counts a missing picture would leave nothing to compare, and the test
        // would pass.
        ASSERT_EQ(rows.size(), 7u);
        ASSERT_EQ(confirm.size(), 1u);
        for (Sprite* row : rows)
            EXPECT_FALSE(overlap(drawnBox(row), drawnBox(confirm[0])))
                << "row " << describe(drawnBox(row)) << " confirm " << describe(drawnBox(confirm[0]));
        panel->removeFromParent();
    }
}

TEST_F(LayoutTest, ScrolledToItsEndTheLastAchievementRowStaysClearOfTheCloseButton) {
    for (auto language : kLanguages) {
        SCOPED_TRACE(nameOf(language));
        setLanguage(language);
        engine::RefPtr<Achievement> panel(Achievement::create());
        host()->addChild(panel.get(), 101);
        step();
        panel->scrollView()->setContentOffset({0, 0});  // as far as the list goes
        step();
        // The button is measured together with everything under it, so that a part reaching beyond
        // its own picture counts too.
        const Rect close = drawnBoxOfAll(all(panel.get(), "UI/awardConfirm.png").at(0));
        const Rect tile = drawnBox(all(panel.get(), "UI/achievementGBTile.png").at(0));
        // The last row's band in the list, on the screen.
        const float rowMid = panel->container()->convertToWorldSpace({0, Achievement::rowY(11)}).y;
        // The band runs from x 202 to 602 and from 21 below the row's middle to 22 above it. It
        // stands for the whole row, whatever pictures the row is showing.
        const Rect lastRow(202, rowMid - 21, 400, 43);
        EXPECT_FALSE(overlap(lastRow, close)) << describe(lastRow) << " close " << describe(close);
        EXPECT_FALSE(overlap(lastRow, tile)) << describe(lastRow) << " tile " << describe(tile);
        panel->removeFromParent();
    }
}

TEST_F(LayoutTest, TheMapsRankBadgeIsDrawnWholeAboveTheExperienceBar) {
    for (auto language : kLanguages) {
        SCOPED_TRACE(nameOf(language));
        setLanguage(language);
        GOAL = 59'000;  // a long bar under a long rank name
        PLAYER_LEVEL = 14;
        director()->runWithScene(GuanKa::scene());
        step();
        Node* map = director()->getRunningScene()->getChildren().front();
        RankScore* badge = nullptr;
        GoalShow* bar = nullptr;
        // Both are looked for among the map's direct children only, so they have to hang on the
        // map itself.
        for (Node* child : map->getChildren()) {
            if (auto* b = dynamic_cast<RankScore*>(child)) badge = b;
            if (auto* g = dynamic_cast<GoalShow*>(child)) bar = g;
        }
        ASSERT_NE(badge, nullptr);
        ASSERT_NE(bar, nullptr);
        // Where they meet, the badge is on top: nothing of the bar covers the rank's name.
        if (overlap(drawnBoxOfAll(badge), drawnBoxOfAll(bar))) {
            // Equal orders fail as well; the badge must be strictly higher.
            EXPECT_GT(badge->getZOrder(), bar->getZOrder());
        }
    }
}

TEST_F(LayoutTest, TheCampsPricesStandBesideTheirButtonsAndClearOfTheBars) {
    for (auto language : kLanguages) {
        SCOPED_TRACE(nameOf(language));
        setLanguage(language);
        MERCENARY_IS_BUY = true;
        // Level 7 is the highest that still has its upgrade buttons, so the longest bars stand
        // next to prices that are still shown.
        MERCENARY_BLOOD_LEVEL = 7, MERCENARY_ARMOR_LEVEL = 7, MERCENARY_FIRE_LEVEL = 7;  // bars nearly full
        engine::RefPtr<CMercenary> camp(CMercenary::create());
        host()->addChild(camp.get(), 10);
        step();
        std::vector<Rect> marks, buttons, prices;
        for (const char* mark : {"UI/mercenaryBlood.png", "UI/mercenaryArmor.png", "UI/mercenaryFire.png"})
            for (Sprite* s : all(camp.get(), mark)) marks.push_back(drawnBox(s));
        for (const char* button : {"UI/mercenaryUp.png", "UI/mercenaryUpOnce.png"})
            for (Sprite* s : all(camp.get(), button)) {
                buttons.push_back(drawnBox(s));
                // The price hangs beside the button's sprite, under the same parent, and is
                // measured as one box around its digits.
                for (Node* child : s->getParent()->getChildren())
                    if (auto* digits = dynamic_cast<FenShu*>(child)) prices.push_back(drawnBoxOfAll(digits));
            }
        // Three stats at level 7 with two marks a level make 42 marks; two buttons for each stat
        // make six buttons and six prices.
        ASSERT_EQ(marks.size(), 3u * 14u);
        ASSERT_EQ(buttons.size(), 6u);
        ASSERT_EQ(prices.size(), 6u);
        for (const Rect& price : prices) {
            for (const Rect& mark : marks) EXPECT_FALSE(overlap(price, mark)) << describe(price) << describe(mark);
            for (const Rect& button : buttons)
                EXPECT_FALSE(overlap(price, button)) << describe(price) << describe(button);
        }
        camp->removeFromParent();
        step();
        MERCENARY_IS_BUY = false;
        MERCENARY_BLOOD_LEVEL = 0, MERCENARY_ARMOR_LEVEL = 0, MERCENARY_FIRE_LEVEL = 0;
    }
}

TEST_F(LayoutTest, HelpAndAboutWordsStayInsideTheFrameAndNeverRunIntoEachOther) {
    // The frame's inside: x 30 to 770, y 30 to 450; the title takes the top 90.
    const Rect inside(40, 30, 720, 480 - 90 - 30);
    // Two languages, three host kinds and two pages make twelve combinations, since the words may
    // differ with each of them.
    for (auto language : kLanguages)
        for (HostKind host : {HostKind::Phone, HostKind::Desktop, HostKind::Browser})
            for (int kind : {HelpShow::kHelp, HelpShow::kAbout}) {
                SCOPED_TRACE(std::string(nameOf(language)) + " host " + std::to_string(int(host)) + " kind " +
                             std::to_string(kind));
                setLanguage(language);
                setHostKind(host);
                engine::RefPtr<HelpShow> page(HelpShow::create(kind));
                std::vector<Rect> boxes;
                // These boxes come from the text as laid out, not from drawn pixels, so the page
                // needs neither a scene nor a frame.
                for (engine::Label* line : page->lines()) boxes.push_back(line->boundingBox());
                // A page without lines would pass the loops below unchecked.
                ASSERT_FALSE(boxes.empty());
                for (size_t i = 0; i < boxes.size(); ++i) {
                    // The boxes are upright, so two opposite corners inside the frame mean that
                    // the whole line is inside.
                    EXPECT_TRUE(inside.containsPoint({boxes[i].getMinX(), boxes[i].getMinY()}) &&
                                inside.containsPoint({boxes[i].getMaxX(), boxes[i].getMaxY()}))
                        << page->lines()[i]->getString() << " " << describe(boxes[i]);
                    // Starting at i + 1 compares each pair once and never a line with itself.
                    for (size_t j = i + 1; j < boxes.size(); ++j)
                        EXPECT_FALSE(overlap(boxes[i], boxes[j]))
                            << page->lines()[i]->getString() << " / " << page->lines()[j]->getString();
                }
            }
}

TEST_F(LayoutTest, TheNoticeOfShortCoinsFitsOnTheScreenOverAButtonAtItsEdge) {
    for (auto language : kLanguages) {
        SCOPED_TRACE(nameOf(language));
        setLanguage(language);
        Sprite* button = Sprite::create("UI/shop5Buy.png");
        ASSERT_NE(button, nullptr);
        // The corner is at 800, 480, so a notice simply centred over this button would stick out;
        // it has to be moved inward to pass.
        button->setPosition(790, 470);  // at the screen's corner
        host()->addChild(button);
        CoinsShortNotice::show(button);
        Node* notice = CoinsShortNotice::current(host());
        ASSERT_NE(notice, nullptr);
        const Rect box = notice->boundingBox();
        EXPECT_GE(box.getMinX(), 0);
        EXPECT_LE(box.getMaxX(), 800);
        EXPECT_LE(box.getMaxY(), 480);
        // Its words, as the text renderer drew them, lie on its plate.
        for (Node* part : notice->getChildren())
            if (auto* words = dynamic_cast<engine::Label*>(part)) {
                // Text that was not rendered would have no width and would pass the two limits
                // below.
                EXPECT_GT(words->getContentSize().width, 0);
                EXPECT_LE(words->getContentSize().width, box.size.width);
                EXPECT_LE(words->getContentSize().height, box.size.height);
            }
        // Both go before the next language, so that current() cannot find the notice from this
        // round.
        notice->removeFromParent();
        button->removeFromParent();
    }
}

}  // namespace
