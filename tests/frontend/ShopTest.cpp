#include <functional>

#include "FrontFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "frontend/GuanKa.h"
#include "frontend/Shop.h"
#include "frontend/Shop_BS.h"
#include "frontend/Shop_Gift.h"
#include "frontend/Shop_Gun.h"
#include "hud/FenShu.h"

namespace {

using engine::Point;

constexpr Point kGunsTab = {200, 441};
constexpr Point kItemsTab = {344, 441};
constexpr Point kStrikesTab = {488, 441};
constexpr Point kBack = {765, 443};

class ShopTest : public FrontFixture {
protected:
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

    Shop* shop_ = nullptr;
};

struct ItemCase {
    const char* name;
    Point tab;
    Point button;
    int price;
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
        Coin = item.price - 1;
        open();
        tap(item.tab);
        step();
        tap(item.button);
        step();
        EXPECT_EQ(*item.stock, 2);
        EXPECT_EQ(stored(item.key), -999);
        EXPECT_EQ(Coin, item.price - 1);

        Coin = item.price;
        tap(item.button);
        step();
        EXPECT_EQ(*item.stock, 3);
        EXPECT_EQ(stored(item.key), 3);
        EXPECT_EQ(Coin, 0);
        EXPECT_EQ(stored("coin"), 0);
        EXPECT_EQ(shop_->coinCounter()->shownValue(), 0) << "the counter lags behind the coins";
    }
}

TEST_F(ShopTest, TheCountPlaqueShowsTheNewStock) {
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
    EXPECT_EQ(stored("ArmorBlood"), 100.0);
    EXPECT_EQ(Coin, 0);
}

TEST_F(ShopTest, ARefusedWriteBuysNothingAndLeavesTheCoins) {
    struct Case {
        const char* name;
        Point tab;
        Point button;
        const char* refusedKey;
        std::function<void()> prepare;
        std::function<bool()> unchanged;
    };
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
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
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
    EXPECT_EQ(buttonSounds(), 1);
    tap(kStrikesTab);
    step();
    tap({200, 57});
    EXPECT_EQ(buttonSounds(), 3);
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

    open();
    director()->getKeypadDispatcher()->dispatchBackClicked();
    step();
    EXPECT_TRUE(onLevelMap());
}

}  // namespace
