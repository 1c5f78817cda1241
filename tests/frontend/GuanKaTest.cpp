/*
 * Tests the level map by tapping it in design coordinates and reading back its markers, cards,
 * decorations and the scenes or panels it opens. Most tests go through open(), which loads the
 * saved progress, sets the unlocked level and runs one frame, so positions that move each frame
 * are already one step along. Tests that loop over cases reset the director before each one to
 * drop the earlier scene. Where a screen or node may be removed while the test still reads it, a
 * RefPtr holds it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "FrontEndFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/MotionStreak.h"
#include "engine/nodes/ProgressTimer.h"
#include "frontend/Achievement.h"
#include "frontend/CMercenary.h"
#include "frontend/GuanKa.h"
#include "frontend/Mission.h"
#include "hud/FenShu.h"
#include "hud/TeachLayer.h"
#include "state/LevelTable.h"
#include "state/SavedProgress.h"
#include "state/globals.h"

namespace {

// Indexed by level number, so entry 0 is an unused filler.
constexpr engine::Point kMarkerAt[10] = {{},         {210, 285}, {299, 160}, {255, 80},  {423, 375},
                                         {390, 225}, {480, 170}, {572, 260}, {610, 155}, {686, 310}};
// A spot with no marker under it, used to close cards and to move dialogues on.
constexpr engine::Point kEmptyMap = {130, 230};

class LevelMap : public FrontEnd {
protected:
    GuanKa* open(int unlocked = 1) {
        loadSavedProgress();
        // Set after the load, so that the saved value cannot replace the one the test asks for.
        unlock_level = unlocked;
        director()->runWithScene(GuanKa::scene());
        // The scene has to run a frame before screen() is asked for its root layer.
        frames(1);
        return screen<GuanKa>();
    }
    static std::string path(const char* format, int n) {
        char text[40];
        std::snprintf(text, sizeof text, format, n);
        return text;
    }
    // Compares each direct child of the map with each level's card picture, so a card left behind
    // is counted even when openCard() no longer points to it.
    static int cardsOn(GuanKa* map) {
        int cards = 0;
        for (engine::Node* child : map->getChildren())
            for (int level = 1; level <= kLevelCount; ++level)
                cards += shows(child, path("level/card%d.jpg", level));
        return cards;
    }
};

TEST_F(LevelMap, OpenedPartsAndMarkersFollowTheUnlockedLevels) {
    const struct {
        int unlocked;
        // 12 and -3 lie outside the nine levels and must be treated as 9 and 1.
        int shown;
    } cases[] = {{1, 1}, {4, 4}, {9, 9}, {12, 9}, {-3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlocked);
        director()->resetForTests();
        // Saved as well as set in the global, so the check at the end of the loop can tell whether
        // the map wrote its clamped value back.
        store()->setIntegerForKey("UnLockLevel", c.unlocked);
        GuanKa* map = open(c.unlocked);
        ASSERT_NE(map, nullptr);
        int parts = 0;
        for (engine::Node* child : map->getChildren())
            for (int i = 0; i < kLevelCount; ++i)
                if (shows(child, path("UI/mapTile%d.png", i))) {
                    // With 4 levels shown, the tiles allowed are 0 to 3; the count after the loop
                    // then proves that none of them is missing.
                    EXPECT_LT(i, c.shown);
                    EXPECT_EQ(child->getZOrder(), 1);
                    ++parts;
                }
        EXPECT_EQ(parts, c.shown);
        // The two beyond the levels are the shop and the mercenary camp, present however few
        // levels are open.
        ASSERT_EQ(map->markers()->count(), static_cast<unsigned>(c.shown + 2));
        ASSERT_EQ(map->arcs()->count(), map->markers()->count());
        for (int level = 1; level <= kLevelCount; ++level) {
            engine::Sprite* marker = map->marker(level);
            // Checks both directions: an open level must have its marker, and a closed one must
            // give nullptr.
            ASSERT_EQ(marker != nullptr, level <= c.shown) << level;
            if (marker) {
                EXPECT_EQ(marker->getPosition(), kMarkerAt[level]);
            }
        }
        ASSERT_NE(map->marker(GuanKa::kShopMarker), nullptr);
        EXPECT_EQ(map->marker(GuanKa::kShopMarker)->getPosition(), engine::Point(345, 125));
        ASSERT_NE(map->marker(GuanKa::kMercenaryMarker), nullptr);
        EXPECT_EQ(map->marker(GuanKa::kMercenaryMarker)->getPosition(), engine::Point(570, 95));
        EXPECT_EQ(stored("UnLockLevel"), c.unlocked);  // clamped where it is used, not rewritten
    }
}

TEST_F(LevelMap, TheItemCountsAreReadAfreshFromTheStore) {
    const struct {
        const char* key;
        int* global;
    } stocks[] = {{"ArmorShu", &player_armor}, {"BloodShu", &player_blood_shu},
                  {"FlareShu", &flare_shu},    {"ShouLeiShu", &shoulei_shu},
                  {"HBShu", &hb_shu},          {"KXShu", &kx_shu}};
    // Loaded before the store is changed, so the new counts can reach the globals through the map
    // alone.
    loadSavedProgress();
    // Each key gets its own number, 3 to 8, so two counts read from each other's keys would be
    // caught.
    int value = 3;
    for (const auto& stock : stocks) store()->setIntegerForKey(stock.key, value++);
    for (const auto& stock : stocks) *stock.global = 1;  // as the tutorial level leaves them
    director()->runWithScene(GuanKa::scene());
    value = 3;
    for (const auto& stock : stocks) EXPECT_EQ(*stock.global, value++) << stock.key;
}

TEST_F(LevelMap, MarkerFourThenSevenLeavesOnlyCardSevenAnchoredAtItsCorner) {
    GuanKa* map = open(9);
    tap(kMarkerAt[4]);
    ASSERT_NE(map->openCard(), nullptr);
    EXPECT_TRUE(shows(map->openCard(), "level/card4.jpg"));
    // Anchor (1, 1) is the card's top-right corner, so this card hangs down and to the left of its
    // point.
    EXPECT_EQ(map->openCard()->getAnchorPoint(), engine::Point(1, 1));
    EXPECT_EQ(map->openCard()->getPosition(), engine::Point(421, 369));

    tap(kMarkerAt[7]);
    frames(1);
    engine::Sprite* card = map->openCard();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(shows(card, "level/card7.jpg"));
    EXPECT_EQ(cardsOn(map), 1);
    EXPECT_EQ(card->getAnchorPoint(), engine::Point(1, 0));
    EXPECT_EQ(card->getPosition(), engine::Point(575, 259));
    EXPECT_EQ(card->getZOrder(), 100);
    // Its bottom-right corner is on the point; the start button sits in the middle of its foot.
    const engine::Rect box = card->boundingBox();
    EXPECT_EQ(engine::Point(box.getMaxX(), box.getMinY()), engine::Point(575, 259));
    // A card's start menu carries the level number as its tag.
    engine::Node* start = card->getChildByTag(7);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getPosition(), engine::Point(card->getContentSize().width / 2, 20));
}

TEST_F(LevelMap, EveryCardAndItsStartButtonLieOnTheScreen) {
    GuanKa* map = open(9);
    const engine::Rect screenBox(0, 0, 800, 480);
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE(level);
        tap(kEmptyMap);  // an open card's button may lie over the next marker
        tap(kMarkerAt[level]);
        engine::Sprite* card = map->openCard();
        ASSERT_NE(card, nullptr);
        const engine::Rect box = card->boundingBox();
        // Two opposite corners are enough, as the box is upright. The card's box is in the map's
        // coordinates and is compared with the screen directly.
        EXPECT_TRUE(screenBox.containsPoint({box.getMinX(), box.getMinY()}) &&
                    screenBox.containsPoint({box.getMaxX(), box.getMaxY()}));
        auto* menu = card->getChildByTag(level);
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(menu->getChildren().empty());
        engine::Node* start = menu->getChildren().front();
        const engine::Rect button = start->boundingBox();
        // The button's box is in its menu's coordinates, and the menu sits inside the card, so its
        // corners are converted before they are compared with the screen.
        const engine::Point low = menu->convertToWorldSpace({button.getMinX(), button.getMinY()});
        const engine::Point high = menu->convertToWorldSpace({button.getMaxX(), button.getMaxY()});
        EXPECT_TRUE(screenBox.containsPoint(low) && screenBox.containsPoint(high))
            << low.x << "," << low.y << " to " << high.x << "," << high.y;
    }
}

TEST_F(LevelMap, EmptyMapClosesTheOpenCardAndWithoutOneChangesNothing) {
    GuanKa* map = open(3);
    // The baseline for both halves: a tap with no card open must leave this count alone, and
    // opening a card must add exactly one.
    const unsigned children = map->getChildrenCount();
    tap(kEmptyMap);
    frames(1);
    EXPECT_EQ(map->getChildrenCount(), children);
    EXPECT_EQ(map->openCard(), nullptr);
    EXPECT_EQ(runningSceneName(), "GuanKa");

    tap(kMarkerAt[2]);
    ASSERT_NE(map->openCard(), nullptr);
    EXPECT_EQ(map->getChildrenCount(), children + 1);
    tap(kEmptyMap);
    // Checked without running a frame, so the card has to be gone as soon as the tap ends.
    EXPECT_EQ(map->openCard(), nullptr);
    EXPECT_EQ(map->getChildrenCount(), children);
    EXPECT_EQ(cardsOn(map), 0);
}

TEST_F(LevelMap, AMarkerGrowsWhileTouchedAndStaysSoUntilATouchElsewhere) {
    GuanKa* map = open(3);
    engine::Sprite* marker = map->marker(1);
    // Arcs are stored from index 0, so this one belongs to level 1's marker.
    auto* arc = map->arcs()->at<engine::Node>(0);
    EXPECT_NEAR(marker->getScale(), GuanKa::kRestingScale, 0.01f);  // pulsing from the start

    touches()->touchesBegan(1, kMarkerAt[1]);
    // 12 frames with the finger still down, enough for a pulse that had not been stopped to move
    // the scale off its exact value.
    seconds(0.2f);
    EXPECT_EQ(marker->getScale(), GuanKa::kSelectedScale);
    EXPECT_EQ(arc->getScale(), GuanKa::kSelectedScale);
    touches()->touchesEnded(1, kMarkerAt[1]);
    const float turned = arc->getRotation();
    seconds(1.5f);
    EXPECT_EQ(marker->getScale(), GuanKa::kSelectedScale);  // no pulse while selected
    EXPECT_NE(arc->getRotation(), turned);                  // the arc keeps spinning
    EXPECT_NE(map->openCard(), nullptr);

    // A touch on another marker shrinks this one back, and it pulses again.
    tap(kMarkerAt[3]);
    seconds(0.1f);
    EXPECT_EQ(map->marker(3)->getScale(), GuanKa::kSelectedScale);
    EXPECT_NEAR(marker->getScale(), GuanKa::kRestingScale, 0.01f);
    // Starting values outside the range of the pulse, so the first frame replaces both.
    float smallest = 10, largest = 0;
    // 90 frames are 1.5 seconds, in which the pulse has to come close to its peak of 0.85 without
    // dropping below the resting scale.
    for (int frame = 0; frame < 90; ++frame) {
        frames(1);
        smallest = std::min(smallest, marker->getScale());
        largest = std::max(largest, marker->getScale());
    }
    EXPECT_GE(smallest, GuanKa::kRestingScale - 0.001f);
    EXPECT_NEAR(largest, 0.85f, 0.01f);
    // The arc has to pulse in step with its marker, not merely within the same limits.
    EXPECT_NEAR(arc->getScale(), marker->getScale(), 0.001f);
}

TEST_F(LevelMap, ACardsStartButtonSetsItsLevelUpWithoutClosingTheCard) {
    const struct {
        int level;
        int content;
    } cases[] = {{1, 1}, {2, 2}, {5, 6}, {6, 5}, {9, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        director()->resetForTests();
        engine::TextureCache::getInstance()->setWaitForLoads(true);
        GuanKa* map = open(9);
        // The briefing loop goes on until another scene replaces the map's, and openCard() is
        // still called on the map after that.
        engine::RefPtr<GuanKa> keep(map);
        tap(kMarkerAt[c.level]);
        engine::RefPtr<engine::Sprite> card(map->openCard());
        ASSERT_NE(card, nullptr);
        // Set to the opposite of what the button must leave, so the check below cannot pass by
        // chance.
        IsMainMenu = true;
        press(card->getChildByTag(c.level));
        EXPECT_EQ(map->openCard(), card.get());
        EXPECT_EQ(GUANKA_SHU, c.content);
        EXPECT_EQ(enemy_shuliang, levelRow(c.level).enemies);
        EXPECT_EQ(IsSkyOrLand, levelRow(c.level).field);
        EXPECT_FALSE(IsMainMenu);
        frames(1);
        // Level 1 has no briefing, so its button leads straight to the loading screen.
        if (c.level > 1) {
            // The briefing of the level first, over the map; read to its end it
            // goes on to the loading screen.
            EXPECT_EQ(runningSceneName(), "GuanKa");
            auto* briefing = dynamic_cast<TeachLayer*>(map->getChildren().back());
            ASSERT_NE(briefing, nullptr);
            EXPECT_EQ(briefing->kind(), levelRow(c.level).briefing);
            EXPECT_EQ(briefing->getZOrder(), 5000);
            // The bound ends the loop should the dialogue never finish; otherwise it stops as soon
            // as the scene changes.
            for (int taps = 0; taps < 4 * TeachLayer::kMaxLines && runningSceneName() == "GuanKa"; ++taps) {
                tap(kEmptyMap);
                frames(1);
            }
            EXPECT_EQ(map->openCard(), card.get());  // the dialogue kept the taps from the map
        }
        EXPECT_EQ(runningSceneName(), "TexturnLoad");
    }
    // Reached for the last case alone, since each pass of the loop starts by resetting the
    // director.
    frames(3);
    EXPECT_EQ(runningSceneName(), "Game_BG");
}

TEST_F(LevelMap, TheBackButtonAndTheBackKeyReturnToTheMainMenu) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "key" : "button");
        director()->resetForTests();
        GuanKa* map = open();
        ASSERT_NE(map->menuOf(GuanKa::kBack), nullptr);
        EXPECT_EQ(map->menuOf(GuanKa::kBack)->getPosition(), engine::Point(770, 442));
        // Both ways out have to end in the same scene, so the checks after this branch are shared.
        if (key)
            director()->getKeypadDispatcher()->dispatchBackClicked();
        else
            press(map->menuOf(GuanKa::kBack));
        frames(1);
        EXPECT_EQ(runningSceneName(), "Menu");
    }
}

TEST_F(LevelMap, TheRadarBarsTurnAtTheirBounds) {
    GuanKa* map = open();
    const struct { float low, high, speed; } bars[3] = {{60, 80, 0.5f}, {40, 70, 0.35f}, {20, 60, 0.2f}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(map->radarBar(i)->getPosition(), engine::Point(707, 88 - 15.0f * i));
    // Seeds beyond the range of each bar, so the first frame sets real values.
    float low[3] = {100, 100, 100}, high[3] = {0, 0, 0};
    int turns[3] = {};
    // 1200 frames give even the slowest bar several turns: it covers 40 at 0.2 a frame, 200 frames
    // from bound to bound.
    for (int frame = 0; frame < 1200; ++frame) {
        float before[3];
        // The speeds are noted before the frame, so a change of sign afterwards marks a turn made
        // in that frame.
        for (int i = 0; i < 3; ++i) before[i] = map->radarSpeed(i);
        frames(1);
        for (int i = 0; i < 3; ++i) {
            const float value = map->radarValue(i);
            low[i] = std::min(low[i], value);
            high[i] = std::max(high[i], value);
            EXPECT_FLOAT_EQ(std::abs(map->radarSpeed(i)), bars[i].speed);
            EXPECT_FLOAT_EQ(map->radarBar(i)->getPercentage(), value);
            if (map->radarSpeed(i) != before[i]) {
                ++turns[i];
                // Only at or past a bound, and back inwards.
                EXPECT_TRUE(value <= bars[i].low + 1e-3f || value >= bars[i].high - 1e-3f)
                    << i << " at " << value;
                // After a turn the speed must be positive at the low bound and negative at the
                // high one.
                EXPECT_EQ(map->radarSpeed(i) > 0, value <= bars[i].low + 1e-3f) << i;
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // A bar may pass its bound by part of a step before turning, so one step of tolerance is
        // allowed.
        EXPECT_NEAR(low[i], bars[i].low, bars[i].speed);
        EXPECT_NEAR(high[i], bars[i].high, bars[i].speed);
        EXPECT_GE(turns[i], 3);
    }
}

TEST_F(LevelMap, TheSweepStartsAgainOnTheRightPastMinusSevenHundred) {
    GuanKa* map = open();
    engine::Sprite* sweep = map->sweep();
    ASSERT_NE(sweep, nullptr);
    // Holding the first streak lets its parent be read once it is replaced. It also keeps its
    // address in use, so the new streak cannot compare equal to it.
    engine::RefPtr<engine::MotionStreak> first(map->streak());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(sweep->getPosition(), engine::Point(795, 240));  // one frame from (800, 240)
    EXPECT_EQ(first->getPosition(), sweep->getPosition());
    EXPECT_EQ(first->getStrokeWidth(), 1600);
    EXPECT_EQ(first->getFadeTime(), 1);

    // 5 a frame: x is -700 after 300 frames, still this streak; below it the sweep restarts.
    frames(299);
    EXPECT_EQ(sweep->getPositionX(), -700);
    EXPECT_EQ(map->streak(), first.get());
    frames(1);
    EXPECT_EQ(sweep->getPositionX(), -705);
    frames(1);
    // The restart puts the sweep at 900 and the same frame moves it by 5, which gives 895.
    EXPECT_EQ(sweep->getPositionX(), 895);
    ASSERT_NE(map->streak(), first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(map->streak()->getParent(), map);
    EXPECT_EQ(map->streak()->getZOrder(), 50);
    EXPECT_EQ(map->streak()->getPosition(), sweep->getPosition());
    EXPECT_EQ(map->streak()->getStrokeWidth(), 1600);
}

TEST_F(LevelMap, TheCoinCounterFollowsCoinAndTouchesGoOnToHandlersBelow) {
    GuanKa* map = open();
    ASSERT_NE(map->coinCounter(), nullptr);
    EXPECT_EQ(map->coinCounter()->getPosition(), engine::Point(545, 444));
    Coin = 1234;
    frames(1);
    EXPECT_EQ(map->coinCounter()->shownValue(), 1234);

    // The map takes its touches at priority 0 and leaves them to others as well.
    struct Probe : engine::Layer {
        int began = 0;
        // Counts and then claims the touch; the count is above 0 by then, so the result is true.
        bool touchBegan(engine::Touch*, engine::Event*) override { return ++began > 0; }
    };
    engine::RefPtr<Probe> probe(new Probe);
    // new and the RefPtr each hold a reference; dropping the first leaves the RefPtr as the one
    // owner.
    probe->release();
    // Priority 1 comes after the map's 0, so the probe hears the tap if the map did not swallow
    // it.
    touches()->addTargetedHandler(probe.get(), 1, true);
    tap(kEmptyMap);
    EXPECT_EQ(probe->began, 1);
    // Taken off the shared dispatcher before the probe goes out of scope.
    touches()->removeDelegate(probe.get());
}

TEST_F(LevelMap, TheShopTheCampAndThePanelsOpenFromTheirButtonsAndMarkers) {
    // The shop has two ways in, and each needs its own gesture: a marker is tapped at its
    // position, a button through its menu.
    for (const int tag : {GuanKa::kShopButton, GuanKa::kShopMarker}) {
        SCOPED_TRACE(tag);
        director()->resetForTests();
        GuanKa* map = open();
        if (tag == GuanKa::kShopMarker)
            tap(map->marker(tag)->getPosition());
        else
            press(map->menuOf(tag));
        frames(1);
        EXPECT_EQ(runningSceneName(), "Shop");
    }

    // The mercenary camp opens over the map from its marker.
    {
        director()->resetForTests();
        GuanKa* map = open();
        const unsigned before = map->getChildrenCount();
        tap(map->marker(GuanKa::kMercenaryMarker)->getPosition());
        frames(1);
        ASSERT_EQ(map->getChildrenCount(), before + 1);
        // The camp's z order of 200 and its late arrival put it last among the children.
        auto* camp = dynamic_cast<CMercenary*>(map->getChildren().back());
        ASSERT_NE(camp, nullptr);
        EXPECT_EQ(camp->getZOrder(), 200);
        EXPECT_EQ(runningSceneName(), "GuanKa");
        // The camp's marker is handled like the others but must not leave a level card open.
        EXPECT_EQ(map->openCard(), nullptr);
    }

    const struct {
        int tag;
        engine::Point at;
        int z;
    } panels[] = {{GuanKa::kMissions, {75, 386}, 200}, {GuanKa::kAchievements, {728, 391}, 101}};
    for (const auto& panel : panels) {
        SCOPED_TRACE(panel.tag);
        director()->resetForTests();
        GuanKa* map = open();
        ASSERT_NE(map->menuOf(panel.tag), nullptr);
        EXPECT_EQ(map->menuOf(panel.tag)->getPosition(), panel.at);
        const unsigned before = map->getChildrenCount();
        press(map->menuOf(panel.tag));
        frames(1);
        ASSERT_EQ(map->getChildrenCount(), before + 1);
        engine::Node* opened = map->getChildren().back();
        EXPECT_EQ(opened->getZOrder(), panel.z);
        // The tag decides which class to expect, so a button that opens the wrong panel fails
        // here.
        EXPECT_TRUE(panel.tag == GuanKa::kMissions ? dynamic_cast<Mission*>(opened) != nullptr
                                                   : dynamic_cast<Achievement*>(opened) != nullptr);
        EXPECT_EQ(runningSceneName(), "GuanKa");
    }
}

TEST_F(LevelMap, TheOpeningLessonIsToldOverTheMapWhileItIsDue) {
    for (const bool due : {true, false}) {
        SCOPED_TRACE(due);
        director()->resetForTests();
        loadSavedProgress();
        // Set between the load and the scene; open() is not used because it would load the saved
        // progress again after this line.
        IS_FIRST_TEACH = due;
        director()->runWithScene(GuanKa::scene());
        frames(1);
        GuanKa* map = screen<GuanKa>();
        ASSERT_NE(map, nullptr);
        // Stays nullptr when no dialogue is on the map, which is the expected result for the case
        // that is not due.
        TeachLayer* lesson = nullptr;
        for (engine::Node* child : map->getChildren())
            if (auto* dialogue = dynamic_cast<TeachLayer*>(child)) lesson = dialogue;
        ASSERT_EQ(lesson != nullptr, due);
        if (!due) continue;
        // The dialogue takes itself off the map at its end, and the loop reads its parent after
        // that.
        engine::RefPtr<TeachLayer> keep(lesson);
        EXPECT_EQ(lesson->getZOrder(), 500);
        // Read to its end it leaves the map as it was, with the lesson no longer due.
        for (int taps = 0; taps < 4 * TeachLayer::kMaxLines && lesson->getParent(); ++taps) {
            // Tapped on a marker on purpose: a touch that slipped past the dialogue would open a
            // card.
            tap(kMarkerAt[1]);
            frames(1);
        }
        EXPECT_EQ(lesson->getParent(), nullptr);
        EXPECT_FALSE(IS_FIRST_TEACH);
        EXPECT_EQ(map->openCard(), nullptr);  // the taps went to the dialogue
        // The same spot again, now without the dialogue, shows that the map takes touches and that
        // the earlier taps were really held back.
        tap(kMarkerAt[1]);
        EXPECT_NE(map->openCard(), nullptr);
    }
}

}  // namespace
