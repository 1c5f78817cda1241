#include <algorithm>

#include "FrontFixture.h"
#include "GlobalSnapshot.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "frontend/CMercenary.h"
#include "frontend/CoinsShortNotice.h"
#include "frontend/GuanKa.h"
#include "state/create_scale_item.h"
#include "support/AI_Gun.h"

namespace {

using engine::Point;

constexpr Point kMain = {532, 72};
constexpr Point kClose = {738, 439};
// Ties a stat's two buttons to the global they raise and the key it is saved under. The level is a
// pointer because it is read again after the taps.
struct StatPlaces {
    Point allAtOnce;
    Point oneStep;
    int* level;
    const char* key;
};
// The order must follow CMercenary::Stat: statOf() casts the index straight to that enum, and the
// button tags are computed from it too.
const StatPlaces kStat[3] = {
    {{680, 343}, {680, 312}, &MERCENARY_BLOOD_LEVEL, "mercenaryBloodLevel"},
    {{680, 263}, {680, 232}, &MERCENARY_ARMOR_LEVEL, "mercenaryArmorLevel"},
    {{680, 183}, {680, 152}, &MERCENARY_FIRE_LEVEL, "mercenaryFireLevel"},
};

// The level map's stand-in: a layer with a button where the camp's buttons are.
struct MapStandIn : engine::Layer {
    int presses = 0;
    void pressed(engine::Ref*) { ++presses; }
};

class CMercenaryTest : public FrontFixture {
protected:
    void SetUp() override {
        FrontFixture::SetUp();
        engine::Scene* scene = engine::Scene::create();
        map_ = new MapStandIn();
        map_->init();
        map_->autorelease();
        scene->addChild(map_);
        // Without the picture there would be no button, and the closing test would then fail on
        // its count of presses.
        if (engine::MenuItem* item = create_scale_item("UI/mercenaryBuy.png", map_, &MapStandIn::pressed)) {
            engine::Menu* menu = engine::Menu::create(item, nullptr);
            menu->setPosition(kMain);
            map_->addChild(menu);
        }
        director()->runWithScene(scene);
        step();
    }
    // As the map opens it: over the map, taking every touch.
    CMercenary* open() {
        CMercenary* camp = CMercenary::create();
        // EXPECT and not ASSERT, since a gtest ASSERT can stand only in a function that returns
        // void.
        EXPECT_NE(camp, nullptr);
        map_->addChild(camp, 10);
        step();
        // The pointer is borrowed. A test that looks at the camp after closing it must hold its
        // own RefPtr, taken before the tap.
        return camp;
    }
    static CMercenary::Stat statOf(int i) { return static_cast<CMercenary::Stat>(i); }

    MapStandIn* map_ = nullptr;
};

TEST_F(CMercenaryTest, TheMercenaryIsHiredWithExactlyItsPrice) {
    // One coin short of the price of 9900; the second half of the test has exactly the price and
    // ends with 0.
    Coin = 9899;
    CMercenary* camp = open();
    EXPECT_EQ(camp->mainTag(), CMercenary::kHire);
    tap(kMain);
    step();
    EXPECT_FALSE(MERCENARY_IS_BUY);
    EXPECT_EQ(Coin, 9899);
    EXPECT_EQ(camp->mainTag(), CMercenary::kHire);
    ASSERT_NE(CoinsShortNotice::current(camp), nullptr) << "the refusal says why";
    EXPECT_GT(CoinsShortNotice::current(camp)->getPositionY(), kMain.y);
    // The notice has to be gone by itself after this time, with no tap to dismiss it.
    stepSeconds(1.3f);
    EXPECT_EQ(CoinsShortNotice::current(camp), nullptr);

    Coin = 9900;
    tap(kMain);
    step();
    EXPECT_TRUE(MERCENARY_IS_BUY);
    EXPECT_EQ(stored("mercenaryIsBuy"), 1);
    EXPECT_EQ(Coin, 0);
    EXPECT_EQ(stored("coin"), 0);
    EXPECT_EQ(camp->mainTag(), CMercenary::kTakeAlong);
    EXPECT_EQ(map_->presses, 0) << "a touch went through the camp to the map";
    // Hired and left with nothing: an upgrade is refused, and says why.
    stepSeconds(1.3f);
    tap(kStat[0].oneStep);
    step();
    EXPECT_EQ(*kStat[0].level, 0);
    EXPECT_NE(CoinsShortNotice::current(camp), nullptr);
}

TEST_F(CMercenaryTest, ARefusedWriteHiresNobody) {
    Coin = 20'000;
    // Puts the amount into the store first, so that the check below can tell an untouched balance
    // from one that was lowered or never saved.
    store()->setIntegerForKey("coin", Coin);
    refuseWritesOf("mercenaryIsBuy");
    CMercenary* camp = open();
    tap(kMain);
    step();
    // The flag and the payment stand or fall together: with the flag's write refused, the coins
    // must stay whole both in memory and in the store.
    EXPECT_FALSE(MERCENARY_IS_BUY);
    EXPECT_EQ(Coin, 20'000);
    EXPECT_EQ(stored("coin"), 20'000);
    EXPECT_EQ(camp->mainTag(), CMercenary::kHire);
}

TEST_F(CMercenaryTest, TakingAlongAndLeavingAtHomeSwapTheButton) {
    MERCENARY_IS_BUY = true;
    MERCENARY_IS_ZB = false;
    CMercenary* camp = open();
    // The tag names what a tap will do next, not the present state: a mercenary who is at home
    // shows kTakeAlong.
    EXPECT_EQ(camp->mainTag(), CMercenary::kTakeAlong);
    tap(kMain);
    step();
    EXPECT_TRUE(MERCENARY_IS_ZB);
    EXPECT_EQ(stored("mercenaryIsZB"), 1);
    EXPECT_EQ(camp->mainTag(), CMercenary::kLeaveAtHome);
    tap(kMain);
    step();
    EXPECT_FALSE(MERCENARY_IS_ZB);
    EXPECT_EQ(stored("mercenaryIsZB"), 0);
    EXPECT_EQ(camp->mainTag(), CMercenary::kTakeAlong);
}

TEST_F(CMercenaryTest, UpgradesDoNothingBeforeHiring) {
    Coin = 100'000;
    CMercenary* camp = open();
    for (const StatPlaces& s : kStat) {
        tap(s.allAtOnce);
        tap(s.oneStep);
    }
    step();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(*kStat[i].level, 0);
        // Expecting -999 and not 0 tells a key that was left unwritten from one saved with level
        // 0.
        EXPECT_EQ(stored(kStat[i].key), -999);
        EXPECT_EQ(camp->marks(statOf(i)), 0);
    }
    EXPECT_EQ(Coin, 100'000);
}

TEST_F(CMercenaryTest, ReachingTheTopRemovesBothButtonsAndShowsTheBadgeWhereItsPathPutsIt) {
    // Each case starts one level below the top, so either button finishes the stat. The badge's
    // place can depend on the button used: for stat 0 it is x 689 after all at once, but x 680
    // after one step.
    struct Case {
        int stat;
        bool allAtOnce;
        int price;
        Point badge;
    };
    // All at once costs 2000 even when one step of 300 would do.
    const Case cases[] = {
        {0, true, 2000, {689, 328}}, {0, false, 300, {680, 328}}, {1, true, 2000, {680, 246}},
        {1, false, 300, {680, 246}}, {2, true, 2000, {689, 164}}, {2, false, 300, {689, 164}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stat " << c.stat << (c.allAtOnce ? " all at once" : " + 1"));
        // Set anew for each case, because the case before left its stat at 8 and spent part of the
        // coins.
        MERCENARY_IS_BUY = true;
        MERCENARY_BLOOD_LEVEL = MERCENARY_ARMOR_LEVEL = MERCENARY_FIRE_LEVEL = 7;
        Coin = 5000;
        CMercenary* camp = open();
        // The tags run in pairs, all at once first and one step next: stat 2 gives kBloodAll + 4
        // and kBloodAll + 5.
        const int allTag = CMercenary::kBloodAll + 2 * c.stat;
        // A level shows as two marks, so 7 levels give 14 and the full 8 give 16.
        EXPECT_EQ(camp->marks(statOf(c.stat)), 14);
        tap(c.allAtOnce ? kStat[c.stat].allAtOnce : kStat[c.stat].oneStep);
        step();
        EXPECT_EQ(*kStat[c.stat].level, 8);
        EXPECT_EQ(stored(kStat[c.stat].key), 8);
        EXPECT_EQ(Coin, 5000 - c.price);
        EXPECT_EQ(stored("coin"), 5000 - c.price);
        EXPECT_EQ(camp->upgradeMenu(allTag), nullptr);
        EXPECT_EQ(camp->upgradeMenu(allTag + 1), nullptr);
        ASSERT_NE(camp->fullBadge(statOf(c.stat)), nullptr);
        EXPECT_EQ(camp->fullBadge(statOf(c.stat))->getPosition(), c.badge);
        EXPECT_EQ(camp->marks(statOf(c.stat)), 16);
        // Where the buttons were, nothing takes money any more.
        tap(kStat[c.stat].allAtOnce);
        tap(kStat[c.stat].oneStep);
        step();
        EXPECT_EQ(Coin, 5000 - c.price);
        camp->removeFromParent();
    }
}

TEST_F(CMercenaryTest, AFullStatOpensWithItsBadgeAndNoButtons) {
    MERCENARY_IS_BUY = true;
    MERCENARY_FIRE_LEVEL = 8;
    MERCENARY_ARMOR_LEVEL = 3;
    CMercenary* camp = open();
    EXPECT_EQ(camp->upgradeMenu(CMercenary::kFireAll), nullptr);
    EXPECT_EQ(camp->upgradeMenu(CMercenary::kFireOne), nullptr);
    ASSERT_NE(camp->fullBadge(CMercenary::kFire), nullptr);
    EXPECT_EQ(camp->fullBadge(CMercenary::kFire)->getPosition(), Point(689, 164));
    EXPECT_EQ(camp->marks(CMercenary::kFire), 16);
    EXPECT_EQ(camp->marks(CMercenary::kArmor), 6);
    EXPECT_NE(camp->upgradeMenu(CMercenary::kArmorOne), nullptr);
}

TEST_F(CMercenaryTest, FastStepsStopAtTheTopAndPayOnlyForTheLevelsGained) {
    MERCENARY_IS_BUY = true;
    Coin = 10'000;
    CMercenary* camp = open();
    for (int i = 0; i < 20; ++i) tap(kStat[0].oneStep);  // within one frame
    step();
    EXPECT_EQ(MERCENARY_BLOOD_LEVEL, 8);
    // Of the 20 taps, 8 gain a level and cost 2400 together; the other 12 must cost nothing, which
    // leaves 7600. No step() stands between the taps, so the limit cannot wait for a later frame
    // to remove the button.
    EXPECT_EQ(Coin, 10'000 - 8 * 300);
    EXPECT_EQ(stored("coin"), Coin);
    EXPECT_EQ(camp->marks(CMercenary::kBlood), 16);
}

TEST_F(CMercenaryTest, ClosingLeavesTheMapShownAndNothingOfThePreview) {
    // Keeps the camp alive past its removal from the map, for the look at its parent below.
    engine::RefPtr<CMercenary> camp(open());
    stepSeconds(7);
    EXPECT_EQ(myGameLayer, camp->preview());
    EXPECT_GT(npc_arr->count(), 0u) << "no preview soldiers came";
    tap(kClose);
    step();
    EXPECT_EQ(camp->getParent(), nullptr);
    EXPECT_EQ(runningRoot<MapStandIn>(), map_);
    EXPECT_EQ(myGameLayer, nullptr);
    EXPECT_EQ(npc_arr->count(), 0u);
    tap(kMain);
    EXPECT_EQ(map_->presses, 1) << "the map does not take touches again";
}

TEST_F(CMercenaryTest, AMinuteOfThePreviewChangesNoGlobalAndLeavesTheListsEmpty) {
    // With a mercenary alive his guns cut the soldiers down; with one fallen in the last
    // battle they stay silent and the soldiers reach the front and fire at nobody.
    for (const float mercenaryBlood : {40.0f, 0.0f}) {
        SCOPED_TRACE(mercenaryBlood);
        const bool gunsFire = mercenaryBlood > 0;
        // As after a won battle: the preview must not count its kills as the player's.
        isWin = 1;
        // Many of the values set here are not zero, so that a reset to zero by the preview shows
        // up as a change.
        IS_PLAY_SOUND_AT_GAME = true;
        MERCENARY_IS_BUY = MERCENARY_IS_ZB = true;
        MERCENARY_ARMOR = 30.0f;
        MERCENARY_BLOOD = mercenaryBlood;
        G_ARMOR_BLOOD = 55.0f;
        player_blood = 100.0f;
        shoulei_shu = flare_shu = hb_shu = kx_shu = player_armor = player_blood_shu = 3;
        Coin = 1234;
        K_bubing = 7;
        SUCCESSIVE_KILL_ARMOR = 2;
        // Taken before the camp opens, so that what opening itself changes is caught as well as
        // what the running preview does.
        auto before = snapshotGlobals();
        engine::RefPtr<CMercenary> camp(open());
        // The preview runs as an undecided battle with no scene of its own.
        before["isWin[0]"] = 0;
        before["IS_PLAY_SOUND_AT_GAME[0]"] = 0;
        ASSERT_NE(camp->previewGun(1), nullptr);
        ASSERT_NE(camp->previewGun(2), nullptr);
        EXPECT_EQ(camp->previewGun(1)->getParent(), camp->preview());
        EXPECT_EQ(camp->previewGun(1)->owner(), camp->preview());

        // Looked at once a second and gathered over the minute, because the guns may be silent and
        // the field empty at a single look. A soldier's scale grows as he comes nearer, so the
        // largest one seen tells how far they got.
        bool fired = false;
        int mostSoldiers = 0;
        float nearest = 0;
        for (int second = 0; second < 60; ++second) {
            stepSeconds(1);
            fired = fired || camp->previewGun(1)->firing() || camp->previewGun(2)->firing();
            mostSoldiers = std::max(mostSoldiers, static_cast<int>(npc_arr->count()));
            for (engine::Ref* entry : *npc_arr)
                nearest = std::max(nearest, static_cast<engine::Node*>(entry)->getScale());
        }
        // Holds both ways: the guns must have fired in the first round and must have stayed silent
        // in the second.
        EXPECT_EQ(fired, gunsFire);
        if (gunsFire) {
            EXPECT_GT(K_bubing, 7) << "the guns killed nobody in a minute";
            EXPECT_LT(mostSoldiers, 20) << "dead soldiers are not taken away";
        } else {
            EXPECT_GE(nearest, 0.99f) << "no soldier reached the front to fire";
        }
        // While the preview runs, the two kill counters and the soldier list may differ from the
        // snapshot; the rest of it must already match.
        expectGlobalsAsBefore(before, {"K_bubing[0]", "SUCCESSIVE_KILL_ARMOR[0]", "npc_arr[0]"});

        tap(kClose);
        step();
        // After closing nothing is excepted, so K_bubing must be back at 7. The two entries
        // altered above stay altered: isWin and IS_PLAY_SOUND_AT_GAME are expected to be 0 here
        // too.
        expectGlobalsAsBefore(before);
    }
}

}  // namespace

namespace {

class CampOnTheMap : public FrontFixture {};

// Looks at direct children only and gives the first one of type T, or nullptr when there is none.
template <typename T>
T* childOf(engine::Node* parent) {
    for (engine::Node* child : parent->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

TEST_F(CampOnTheMap, TheMarkerOpensTheCampOverTheMapAndClosingLeavesTheMapAsItWas) {
    director()->runWithScene(GuanKa::scene());
    step();
    GuanKa* map = runningRoot<GuanKa>();
    ASSERT_NE(map, nullptr);
    // Counting children shows what a tap opened: the camp makes one more, and a level card opening
    // beneath it would make two.
    const unsigned children = map->getChildrenCount();
    tap({570, 95});
    step();
    engine::RefPtr<CMercenary> camp(childOf<CMercenary>(map));
    ASSERT_NE(camp, nullptr);
    EXPECT_EQ(camp->getZOrder(), 200);
    EXPECT_EQ(myGameLayer, camp->preview());
    // Level 1's marker lies under the camp: it must not open its card.
    tap({210, 285});
    step();
    EXPECT_EQ(map->getChildrenCount(), children + 1);

    stepSeconds(4);
    tap(kClose);
    step();
    EXPECT_EQ(camp->getParent(), nullptr);
    EXPECT_EQ(runningRoot<GuanKa>(), map);
    EXPECT_EQ(map->getChildrenCount(), children);
    EXPECT_EQ(npc_arr->count(), 0u);
    EXPECT_EQ(myGameLayer, nullptr);
    tap({210, 285});
    step();
    EXPECT_EQ(map->getChildrenCount(), children + 1) << "the map takes no touches after the camp";
}

}  // namespace
