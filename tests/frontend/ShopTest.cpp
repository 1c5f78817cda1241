/*
 * Buys in the shop by tapping fixed points on the screen and checks that coins, stock, saved keys
 * and the numbers on display change together or not at all. A test sets the globals, opens the
 * shop, taps a tab and lets a step pass before it uses the page. Since a tap on a tab builds a new
 * page, a page pointer fetched earlier must not be used afterwards. The last tests let the strike
 * page's animated previews run for many frames, to check that they stay out of the battle's shared
 * lists and draw where they should.
 */
#include <functional>
#include <string>

#include "FrontFixture.h"
#include "GlobalSnapshot.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/nodes/Label.h"
#include "state/Text.h"
#include "frontend/CoinsShortNotice.h"
#include "frontend/GuanKa.h"
#include "frontend/HB_show.h"
#include "frontend/KX_show.h"
#include "frontend/Shop.h"
#include "frontend/Shop_BS.h"
#include "frontend/Shop_Gift.h"
#include "frontend/Shop_Gun.h"
#include "hud/FenShu.h"
#include "support/Hebao.h"
#include "support/Hebao_Act.h"
#include "support/KongXi.h"

namespace {

using engine::Point;

// Taps go to these points and not to nodes, so a change of the shop's layout has to be repeated
// here and in the button positions below.
constexpr Point kGunsTab = {200, 441};
constexpr Point kItemsTab = {344, 441};
constexpr Point kStrikesTab = {488, 441};
constexpr Point kBack = {765, 443};

class ShopTest : public FrontFixture {
protected:
    // May be called again within a test: it starts a new shop scene and points shop_ at it.
    // Globals that the page depends on have to be set before the call.
    Shop* open() {
        director()->runWithScene(Shop::scene());
        step();
        shop_ = runningRoot<Shop>();
        EXPECT_NE(shop_, nullptr);
        return shop_;
    }
    // Whether each tab shows its selected look: guns at index 1, the other two at 0.
    bool gunsSelected() const { return shop_->tab(Shop::kGunsTab)->getSelectedIndex() == 1; }
    bool itemsSelected() const { return shop_->tab(Shop::kItemsTab)->getSelectedIndex() == 0; }
    bool strikesSelected() const { return shop_->tab(Shop::kStrikesTab)->getSelectedIndex() == 0; }
    static bool onLevelMap() { return runningRoot<GuanKa>() != nullptr; }
    // The words of the notice of short coins on the screen, or "" when none is up.
    std::string notice() const {
        // A notice without a label gives a text of its own, so that it cannot be mistaken for no
        // notice at all.
        engine::Node* shown = CoinsShortNotice::current(shop_);
        if (!shown) return "";
        for (engine::Node* part : shown->getChildren())
            if (auto* words = dynamic_cast<engine::Label*>(part)) return words->getString();
        return "(no words)";
    }
    // Only valid while a notice is up; the pointer is not checked, so ask notice() first.
    Point noticeAt() const { return CoinsShortNotice::current(shop_)->getPosition(); }

    Shop* shop_ = nullptr;
};

struct ItemCase {
    const char* name;
    Point tab;
    Point button;
    int price;
    // Points at the live global, so the test both sets the stock and reads the result through it.
    int* stock;
    const char* key;
};
const ItemCase kItems[] = {
    {"medical kit", kItemsTab, {120, 248}, 2000, &player_blood_shu, "BloodShu"},
    {"armour", kItemsTab, {492, 248}, 1500, &player_armor, "ArmorShu"},
    {"grenade", kItemsTab, {120, 63}, 200, &shoulei_shu, "ShouLeiShu"},
    {"flare", kItemsTab, {492, 63}, 200, &flare_shu, "FlareShu"},
    {"nuclear strike", kStrikesTab, {200, 57}, 1500, &hb_shu, "HBShu"},
    {"air raid", kStrikesTab, {598, 57}, 1000, &kx_shu, "KXShu"},
};

TEST_F(ShopTest, EachItemIsBoughtWithExactlyItsPriceAndNotWithOneCoinLess) {
    for (const ItemCase& item : kItems) {
        SCOPED_TRACE(item.name);
        *item.stock = 2;
        // One coin short first, then the exact price: the medical kit is refused at 1999 coins and
        // sold at 2000, which leaves 0.
        Coin = item.price - 1;
        open();
        tap(item.tab);
        step();
        EXPECT_EQ(notice(), "");
        tap(item.button);
        step();
        EXPECT_EQ(*item.stock, 2);
        // The starting stock of 2 was set in memory alone, so -999 shows that the refused purchase
        // wrote nothing under this key.
        EXPECT_EQ(stored(item.key), -999);
        EXPECT_EQ(Coin, item.price - 1);
        // The refusal says why, just above the button, and goes after about a second.
        EXPECT_EQ(notice(), tr("notice.coins_short"));
        EXPECT_NEAR(noticeAt().x, item.button.x, 60);
        EXPECT_GT(noticeAt().y, item.button.y);
        EXPECT_LT(noticeAt().y, item.button.y + 80);
        // Long enough for the notice to go, so that the empty notice after the purchase below is
        // not confused with this one.
        stepSeconds(1.3f);
        EXPECT_EQ(notice(), "");

        Coin = item.price;
        // The same shop is still open: the purchase must go by the coins at the moment of the tap,
        // not by those it was opened with.
        tap(item.button);
        step();
        EXPECT_EQ(*item.stock, 3);
        EXPECT_EQ(stored(item.key), 3);
        EXPECT_EQ(Coin, 0);
        EXPECT_EQ(stored("coin"), 0);
        // Read after a single step, so the counter has to jump to the new value and not count down
        // to it.
        EXPECT_EQ(shop_->coinCounter()->shownValue(), 0) << "the counter lags behind the coins";
        EXPECT_EQ(notice(), "");
    }
}

TEST_F(ShopTest, GunsAndUpgradesRefusedForWantOfCoinsSaySoInEitherLanguage) {
    for (auto language : {engine::Language::Chinese, engine::Language::English}) {
        setLanguage(language);
        // Too little for the gun and for its upgrade, and still 100 at the end of the pass.
        Coin = 100;
        open();
        tap({120, 248});  // buy the first gun
        step();
        EXPECT_EQ(SHOP1_IS_BUY, 0);
        EXPECT_EQ(notice(), tr("notice.coins_short"));
        // The gun is marked as bought by hand and the shop opened anew, so that the next tap
        // reaches the upgrade of an owned gun.
        SHOP1_IS_BUY = 1;
        open();
        tap({284, 242});  // its upgrade
        step();
        EXPECT_EQ(GUN1_LEVEL, 0);
        EXPECT_EQ(notice(), tr("notice.coins_short"));
        EXPECT_EQ(Coin, 100);
        // Put back so that the pass in the second language starts from an unbought gun.
        SHOP1_IS_BUY = 0;
    }
    // The loop ends in English, so this compares the English words; the language is then set back
    // for later tests.
    EXPECT_EQ(tr("notice.coins_short"), "Not enough coins");
    setLanguage(engine::Language::Chinese);
}

TEST_F(ShopTest, TheCountPlaqueShowsTheNewStock) {
    // Nine, so that one purchase makes 10 and the display has to grow a second digit.
    shoulei_shu = 9;
    kx_shu = 0;
    Coin = 5000;
    open();
    tap(kItemsTab);
    step();
    auto* items = dynamic_cast<Shop_Gift*>(shop_->page());
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->countDisplay(2)->shownValue(), 9);
    tap({120, 63});
    // No step in between: the tap itself must update the display.
    EXPECT_EQ(items->countDisplay(2)->shownValue(), 10);
    EXPECT_EQ(items->countDisplay(2)->digitCount(), 2);

    tap(kStrikesTab);
    step();
    auto* strikes = dynamic_cast<Shop_BS*>(shop_->page());
    ASSERT_NE(strikes, nullptr);
    tap({598, 57});
    EXPECT_EQ(strikes->countDisplay(1)->shownValue(), 1);
}

TEST_F(ShopTest, OnlyTheFirstArmourAfterAPickUpRestoresTheVest) {
    // The flag that makes the next vest count as the first one after a pick-up. The purchase has
    // to clear it in memory and in the store, or the second vest would restore the armour too.
    ARMOR_ONCE_USE = true;
    G_ARMOR_BLOOD = 30.0f;
    Coin = 3000;
    open();
    tap(kItemsTab);
    step();
    tap({492, 248});
    EXPECT_EQ(player_armor, 1);
    EXPECT_EQ(G_ARMOR_BLOOD, 100.0f);
    EXPECT_FALSE(ARMOR_ONCE_USE);
    EXPECT_EQ(stored("ArmorBlood"), 100.0);
    EXPECT_EQ(stored("ArmorOnceUse"), 0);

    G_ARMOR_BLOOD = 40.0f;
    tap({492, 248});
    EXPECT_EQ(player_armor, 2);
    EXPECT_EQ(G_ARMOR_BLOOD, 40.0f) << "a later vest restored the one worn";
    // The 40 was set in memory alone. The store still holds the 100 of the first purchase, so the
    // second one did not write this key.
    EXPECT_EQ(stored("ArmorBlood"), 100.0);
    EXPECT_EQ(Coin, 0);
}

TEST_F(ShopTest, ARefusedWriteBuysNothingAndLeavesTheCoins) {
    struct Case {
        const char* name;
        Point tab;
        Point button;
        const char* refusedKey;
        // Runs after the progress is loaded and before the shop opens, to bring the game to the
        // point where the tap means this purchase: with SHOP1_IS_BUY at 1, the tap that would buy
        // the gun equips it instead.
        std::function<void()> prepare;
        std::function<bool()> unchanged;
    };
    // Each case refuses a key that belongs to the purchase but is not "coin". The coins could
    // still be written on their own, so they stay whole only if the purchase is saved as one
    // group.
    const Case cases[] = {
        {"gun", kGunsTab, {120, 248}, "shop1", [] {}, [] { return SHOP1_IS_BUY == 0; }},
        {"upgrade",
         kGunsTab,
         {284, 242},
         "Gun1Level",
         [] { SHOP1_IS_BUY = 1; },
         [] { return GUN1_LEVEL == 0; }},
        {"equip",
         kGunsTab,
         {120, 248},
         "playerSize",
         [] { SHOP1_IS_BUY = 1; },
         [] { return SHOP1_IS_ZB == 0 && player_size == 0; }},
        {"grenade", kItemsTab, {120, 63}, "ShouLeiShu", [] {}, [] { return shoulei_shu == 0; }},
        {"armour",
         kItemsTab,
         {492, 248},
         "ArmorOnceUse",
         [] { ARMOR_ONCE_USE = true; },
         [] { return player_armor == 0 && ARMOR_ONCE_USE && G_ARMOR_BLOOD == 0.0f; }},
        {"air raid", kStrikesTab, {598, 57}, "KXShu", [] {}, [] { return kx_shu == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGlobals();
        loadSavedProgress();
        Coin = 20'000;
        // The coins are put in the store as well as in memory, so that a loss on either side
        // shows.
        store()->setIntegerForKey("coin", Coin);
        c.prepare();
        refuseWritesOf(c.refusedKey);
        open();
        tap(c.tab);
        step();
        tap(c.button);
        step();
        EXPECT_TRUE(c.unchanged());
        EXPECT_EQ(Coin, 20'000);
        EXPECT_EQ(stored("coin"), 20'000);
        EXPECT_EQ(stored(c.refusedKey), -999);
        EXPECT_EQ(shop_->coinCounter()->shownValue(), 20'000);
        EXPECT_EQ(notice(), "") << "the coins were there: a failed write is no want of coins";
        // Opens the store again, so that the coins are read from the file and not from what the
        // store held in memory.
        reopen();
        EXPECT_EQ(store()->getIntegerForKey("coin"), 20'000) << "the file kept half a purchase";
    }
}

TEST_F(ShopTest, EachTabShowsItsPageAndReselectingRebuildsIt) {
    struct Case {
        Point tab;
        bool guns, items, strikes;
        std::function<bool(engine::Node*)> isPage;
    };
    const Case cases[] = {
        {kItemsTab, false, true, false,
         [](engine::Node* p) { return dynamic_cast<Shop_Gift*>(p) != nullptr; }},
        {kStrikesTab, false, false, true,
         [](engine::Node* p) { return dynamic_cast<Shop_BS*>(p) != nullptr; }},
        {kGunsTab, true, false, false, [](engine::Node* p) { return dynamic_cast<Shop_Gun*>(p) != nullptr; }},
    };
    open();
    EXPECT_TRUE(gunsSelected());
    EXPECT_FALSE(itemsSelected());
    EXPECT_FALSE(strikesSelected());
    for (const Case& c : cases) {
        // The first round comes from another tab, the second taps the tab already selected; both
        // must build a new page and leave the tabs looking the same.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            // The reference keeps the old page alive. Without it the new page could be given the
            // same address, and the parent of the old one could not be read.
            engine::RefPtr<engine::Node> before(shop_->page());
            tap(c.tab);
            step();
            EXPECT_NE(shop_->page(), before.get()) << "the page was not built anew";
            EXPECT_EQ(before->getParent(), nullptr);
            EXPECT_TRUE(c.isPage(shop_->page()));
            EXPECT_EQ(gunsSelected(), c.guns);
            EXPECT_EQ(itemsSelected(), c.items);
            EXPECT_EQ(strikesSelected(), c.strikes);
        }
    }
}

TEST_F(ShopTest, TheItemPageAloneIsSilent) {
    MUSIC_IS_PLAY = 1;
    Coin = 10'000;
    open();
    tap(kItemsTab);
    EXPECT_EQ(buttonSounds(), 1);
    step();
    tap({120, 63});
    tap({492, 63});
    // Still the one sound of the tab: the two purchases on the item page added none. The strikes
    // tab and the nuclear purchase then add one each, which makes 3.
    EXPECT_EQ(buttonSounds(), 1);
    tap(kStrikesTab);
    step();
    tap({200, 57});
    EXPECT_EQ(buttonSounds(), 3);
    // With the sound off the purchase still goes through, but the count stays at 3. The 10,000
    // coins cover all four purchases, 3400 in total.
    MUSIC_IS_PLAY = 0;
    tap({200, 57});
    EXPECT_EQ(buttonSounds(), 3);
}

TEST_F(ShopTest, BackButtonAndBackKeyLeaveForTheLevelMap) {
    open();
    engine::Node* pressed = shop_->backButton()->getSelectedImage();
    EXPECT_EQ(pressed->getScale(), 1.1f);
    EXPECT_EQ(pressed->getPosition(), Point(0, 0)) << "this pressed look grows from its corner";
    tap(kBack);
    step();
    EXPECT_TRUE(onLevelMap());

    // The first way out has already left the shop, so it is opened again for the back key.
    open();
    director()->getKeypadDispatcher()->dispatchBackClicked();
    step();
    EXPECT_TRUE(onLevelMap());
}

template <typename T>
int childrenOf(const engine::Node* parent) {
    int n = 0;
    for (engine::Node* child : parent->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
    return n;
}

TEST_F(ShopTest, AMinuteOfTheStrikePreviewsLeavesTheSharedListsAsTheyWere) {
    hb_shu = kx_shu = 4;
    Coin = 777;
    open();
    // Taken while the guns page is up, before the previews exist, and compared at the end when
    // that page is back.
    const auto before = snapshotGlobals();
    tap(kStrikesTab);
    step();
    auto* page = dynamic_cast<Shop_BS*>(shop_->page());
    ASSERT_NE(page, nullptr);
    HB_show* nuclear = page->nuclearPreview();
    KX_show* airRaid = page->airRaidPreview();
    ASSERT_NE(nuclear, nullptr);
    ASSERT_NE(airRaid, nullptr);
    // The blasts shake the first entry, the bursts swell the second.
    ASSERT_EQ(layer_arr->count(), 2u);
    EXPECT_EQ(layer_arr->objectAtIndex(0), nuclear);
    EXPECT_EQ(layer_arr->objectAtIndex(1), airRaid);

    int blastsSeen = 0, mostShells = 0, mostAirRaidChildren = 0, mostNuclearChildren = 0;
    // 60 steps a second for 60 seconds.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        step();
        // Samples once a second and counts the seconds with a blast on show, not the blasts. At
        // one bomb every 5 s there are about 12 in the minute, so passing 30 of the 60 samples
        // needs blasts that last.
        blastsSeen += childrenOf<Hebao_Act>(nuclear) > 0 && frame % 60 == 0;
        // The peaks are kept because a single look at the end could miss a pile-up that had just
        // been cleared.
        mostShells = std::max(mostShells, static_cast<int>(KX_BT->count()));
        mostAirRaidChildren = std::max(mostAirRaidChildren, static_cast<int>(airRaid->getChildren().size()));
        mostNuclearChildren = std::max(mostNuclearChildren, static_cast<int>(nuclear->getChildren().size()));
        for (engine::Array* list : {DZ_k_arr, HB_arr, HBTX_arr, HBTX_shan, npc_arr})
            ASSERT_EQ(list->count(), 0u) << "a preview joined a battle's list, frame " << frame;
    }
    EXPECT_GT(blastsSeen, 30) << "the bomb does not fall every 5 s";
    EXPECT_GT(mostShells, 0) << "no shell flew";
    EXPECT_LE(mostShells, 6) << "burst shells are not taken out of KX_BT";
    EXPECT_LT(mostAirRaidChildren, 30) << "the air-raid preview piles up its shells or bursts";
    EXPECT_LT(mostNuclearChildren, 8) << "the nuclear preview piles up its bombs, blasts or flashes";
    // After a minute of shaking and swelling, the previews must be back at their own sizes, or
    // nearly so for the air raid, which may be caught in the middle of a burst.
    EXPECT_EQ(nuclear->getScale(), 0.15f);
    EXPECT_NEAR(airRaid->getScale(), 0.3f, 0.0021f);

    // Leaving the page mid-raid leaves no shell behind in the list.
    tap(kGunsTab);
    step();
    // Removing the page has to take out the shells still in flight and both previews, or the
    // shared lists would point at nodes of a page that is gone.
    EXPECT_EQ(KX_BT->count(), 0u);
    EXPECT_EQ(layer_arr->count(), 0u);
    expectGlobalsAsBefore(before);
}

// Where a node's content lies on the screen.
engine::Rect screenBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // Both corners go through the transforms of the node and its parents, so their scales are
    // included. Two corners describe the box only while nothing is rotated.
    const Point low = node->convertToWorldSpace({0, 0});
    const Point high = node->convertToWorldSpace({size.width, size.height});
    return {low, {high.x - low.x, high.y - low.y}};
}

// Compares the four edges, so a wrong size shows even when the middle is right.
void expectSameBox(const engine::Rect& got, const engine::Rect& want, float slack, const char* what) {
    EXPECT_NEAR(got.getMinX(), want.getMinX(), slack) << what;
    EXPECT_NEAR(got.getMinY(), want.getMinY(), slack) << what;
    EXPECT_NEAR(got.getMaxX(), want.getMaxX(), slack) << what;
    EXPECT_NEAR(got.getMaxY(), want.getMaxY(), slack) << what;
}

TEST_F(ShopTest, TheNuclearPreviewsFlashIsARoundGlowInTheMiddleOfItsWindow) {
    // The clear window of the page's left bay, 240 x 144 round (202, 262).
    const engine::Rect window(82, 190, 240, 144);
    open();
    tap(kStrikesTab);
    step();
    auto* page = dynamic_cast<Shop_BS*>(shop_->page());
    ASSERT_NE(page, nullptr);
    HB_show* nuclear = page->nuclearPreview();
    ASSERT_NE(nuclear, nullptr);
    ASSERT_NE(nuclear->ground(), nullptr);
    expectSameBox(screenBox(nuclear->ground()), window, 0.01f, "the small battlefield fills the window");

    // A flash fades in 4 s and the next bomb falls 5 s after the last.
    int flashesSeen = 0, framesWithAFlash = 0;
    // Remembers the previous frame, so that a flash lasting many frames is counted once, when it
    // first appears. This works because the 4 s fade ends before the next bomb at 5 s.
    bool flashBefore = false;
    // Eleven seconds leave room for two bombs 5 s apart and their flashes.
    for (int frame = 0; frame < 11 * 60; ++frame) {
        step();
        bool flashNow = false;
        for (engine::Node* child : nuclear->getChildren()) {
            auto* blast = dynamic_cast<Hebao_Act*>(child);
            // A blast may be there without a flash; such a child is skipped.
            const engine::Sprite* flash = blast ? blast->flash() : nullptr;
            if (!flash) continue;
            flashNow = true;
            ++framesWithAFlash;
            if (!flashBefore) {
                ++flashesSeen;
                // As tall as the window and as wide, in its middle, and a soft
                // glow (a picture that fades out before its edge), never a hard square.
                // The blast's shake nudges the whole preview by at most half a point.
                EXPECT_EQ(flash->getTexture()->getPath(),
                          engine::FileUtils::getInstance()->fullPathForFilename("tx/hbGlow.png"));
                // A square of 144 round (202, 262) runs from 130 to 274 across and from 190 to 334
                // upwards, which is the full height of the window. The slack of 0.51 allows for
                // the half point of shake.
                expectSameBox(screenBox(flash), engine::Rect(202 - 72, 262 - 72, 144, 144), 0.51f, "a new flash");
            }
            // Measured in the same frame as the flash, so the shake moves both and the tolerance
            // can be much tighter than above.
            const engine::Rect field = screenBox(nuclear->ground());
            const engine::Rect glow = screenBox(flash);
            EXPECT_NEAR(glow.getMidX(), field.getMidX(), 0.01f) << "the flash follows the shake";
            EXPECT_NEAR(glow.getMidY(), field.getMidY(), 0.01f);
        }
        flashBefore = flashNow;
    }
    EXPECT_GE(flashesSeen, 2) << "a bomb every 5 s, each with its flash";
    // More than a second of flash in total, so a flash that vanished after a few frames would not
    // pass.
    EXPECT_GT(framesWithAFlash, 60);
}

}  // namespace
