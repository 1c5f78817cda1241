/*
 * Drives the shop's gun page by tapping screen positions, then checks the globals, the stored keys
 * and what the page shows. A test sets the progress globals first and calls open(), which runs the
 * shop scene and hands back its gun page; taps come after that. Coin may still be changed between
 * taps, since a purchase looks at its current value. Memory and store are compared side by side
 * because a purchase has to change both or neither.
 */
#include "FrontFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "frontend/Shop.h"
#include "frontend/Shop_Gun.h"
#include "hud/FenShu.h"

namespace {

using engine::Point;

// Ties one gun's tap positions to the globals that hold its state. The fields point at the
// globals, so a read through them gives the value of that moment and not one copied when the table
// was built.
struct GunPlaces {
    Point main;
    Point upgrade;
    int* bought;
    int* equipped;
    int* level;
    const char* levelKey;
};
// The row number is the gun index that mainTag(), priceLabel() and marksShown() take, so gun 3 is
// row 2. Reordering the rows would pair a tap on one gun with checks on another.
const GunPlaces kGun[4] = {
    {{120, 248}, {284, 242}, &SHOP1_IS_BUY, &SHOP1_IS_ZB, &GUN1_LEVEL, "Gun1Level"},
    {{492, 248}, {658, 242}, &SHOP2_IS_BUY, &SHOP2_IS_ZB, &GUN2_LEVEL, "Gun2Level"},
    {{120, 63}, {284, 57}, &SHOP3_IS_BUY, &SHOP3_IS_ZB, &GUN3_LEVEL, "Gun3Level"},
    {{492, 63}, {658, 57}, &SHOP4_IS_BUY, &SHOP4_IS_ZB, &GUN4_LEVEL, "Gun4Level"},
};

// open() has to run before page() or shop_ is used, because it is what sets shop_.
class ShopGunTest : public FrontFixture {
protected:
    // The shop as the map opens it, on its gun page.
    Shop_Gun* open() {
        director()->runWithScene(Shop::scene());
        step();
        shop_ = runningRoot<Shop>();
        EXPECT_NE(shop_, nullptr);
        return page();
    }
    // Asks the shop for its current page on each call; the cast gives null when another page is on
    // show.
    Shop_Gun* page() const { return dynamic_cast<Shop_Gun*>(shop_->page()); }
    Shop* shop_ = nullptr;
};

TEST_F(ShopGunTest, GunOneIsBoughtWithExactlyItsPriceAndThenOffersEquipping) {
    // One coin short must change nothing, and the exact price must leave 0 coins, which pins the
    // limit from both sides.
    for (const int coins : {7999, 8000}) {
        SCOPED_TRACE(coins);
        Coin = coins;
        SHOP1_IS_BUY = 0;
        // A refused purchase writes nothing, so the key needs a known 0 beforehand; otherwise the
        // check below would read the -999 of a key without an entry.
        store()->setIntegerForKey("shop1", 0);
        Shop_Gun* gun = open();
        tap(kGun[0].main);
        step();
        const bool enough = coins == 8000;
        EXPECT_EQ(SHOP1_IS_BUY, enough ? 1 : 0);
        EXPECT_EQ(stored("shop1"), enough ? 1 : 0);
        EXPECT_EQ(Coin, enough ? 0 : 7999);
        EXPECT_EQ(shop_->coinCounter()->shownValue(), Coin) << "the counter lags behind the coins";
        if (enough) {
            EXPECT_EQ(stored("coin"), 0);
        }
        // A button's tag is its kind plus the gun index. Gun 1 has index 0, so its tag is the bare
        // constant.
        EXPECT_EQ(gun->mainTag(0), enough ? Shop_Gun::kEquip : Shop_Gun::kBuy)
            << "equip button, not the mark";
        EXPECT_EQ(SHOP1_IS_ZB, 0) << "buying does not equip";
        EXPECT_EQ(player_size, 0);
    }
}

TEST_F(ShopGunTest, AnUnboughtGunCannotBeUpgradedWhateverTheCoins) {
    Coin = 1'000'000;
    Shop_Gun* gun = open();
    for (const GunPlaces& g : kGun) tap(g.upgrade);
    step();
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(*kGun[n].level, 0);
        // -999 means the key has no entry, so not even a level of 0 was written.
        EXPECT_EQ(stored(kGun[n].levelKey), -999);
        EXPECT_EQ(gun->marksShown(n), 0);
    }
    EXPECT_EQ(Coin, 1'000'000);
}

TEST_F(ShopGunTest, UpgradesCostTheirLevelsPriceOneStepAtATime) {
    SHOP3_IS_BUY = 1;
    GUN3_LEVEL = 1;
    Coin = 699;
    Shop_Gun* gun = open();
    EXPECT_EQ(gun->priceLabel(2)->shownValue(), 700);
    tap(kGun[2].upgrade);
    step();
    EXPECT_EQ(GUN3_LEVEL, 1) << "699 coins do not pay 700";
    EXPECT_EQ(Coin, 699);

    Coin = 700;
    tap(kGun[2].upgrade);
    // No step() comes between the tap and these checks: level, coins, store and price label change
    // within the tap itself. The marks are counted only after the next frame.
    EXPECT_EQ(GUN3_LEVEL, 2);
    EXPECT_EQ(Coin, 0);
    EXPECT_EQ(stored("Gun3Level"), 2);
    EXPECT_EQ(stored("coin"), 0);
    EXPECT_EQ(gun->priceLabel(2)->shownValue(), 850);
    step();
    EXPECT_EQ(gun->marksShown(2), 2);
}

TEST_F(ShopGunTest, TheFifthLevelShowsTheFullBadgeAndEndsUpgrading) {
    SHOP1_IS_BUY = 1;
    GUN1_LEVEL = 4;
    Coin = 5000;
    Shop_Gun* gun = open();
    ASSERT_NE(gun->upgradeMenu(0), nullptr);
    tap(kGun[0].upgrade);
    step();
    EXPECT_EQ(GUN1_LEVEL, 5);
    EXPECT_EQ(Coin, 5000 - 950);
    EXPECT_EQ(stored("Gun1Level"), 5);
    EXPECT_EQ(gun->upgradeMenu(0), nullptr);
    EXPECT_EQ(gun->priceLabel(0), nullptr);
    ASSERT_NE(gun->fullBadge(0), nullptr);
    EXPECT_EQ(gun->fullBadge(0)->getPosition(), kGun[0].upgrade);
    EXPECT_EQ(gun->marksShown(0), 5);

    // The badge now sits where the button was, so a tap on the same point must leave the 4050
    // coins alone.
    tap(kGun[0].upgrade);
    step();
    EXPECT_EQ(GUN1_LEVEL, 5);
    EXPECT_EQ(Coin, 5000 - 950);
}

TEST_F(ShopGunTest, FastTapsNeverBuyTwiceNorPassTheTopLevel) {
    Coin = 100'000;
    open();
    for (int i = 0; i < 5; ++i) tap(kGun[1].main);  // all within one frame
    step();
    EXPECT_EQ(Coin, 90'000) << "gun 2 was paid more than once";
    // Nine taps meet five remaining levels, so 3750 coins are spent in all and 86250 stay.
    for (int i = 0; i < 9; ++i) tap(kGun[1].upgrade);
    step();
    EXPECT_EQ(GUN2_LEVEL, 5);
    EXPECT_EQ(Coin, 90'000 - (450 + 600 + 750 + 900 + 1050));
    EXPECT_EQ(stored("coin"), Coin);
}

TEST_F(ShopGunTest, EquippingSetsTheGunInHandAndUnequippingGoesBackToTheBasicGun) {
    SHOP1_IS_BUY = SHOP4_IS_BUY = 1;
    Shop_Gun* gun = open();
    tap(kGun[3].main);
    step();
    // player_size does not follow the gun index: gun 4 gives 1 and gun 1 gives 2, while 0 is the
    // basic gun.
    EXPECT_EQ(player_size, 1);
    EXPECT_EQ(stored("playerSize"), 1);
    EXPECT_EQ(SHOP4_IS_ZB, 1);
    EXPECT_EQ(stored("shop4ZB"), 1);
    EXPECT_EQ(gun->mainTag(3), Shop_Gun::kUnequip + 3);

    // Another gun takes over: one gun at most is equipped.
    tap(kGun[0].main);
    step();
    EXPECT_EQ(player_size, 2);
    EXPECT_EQ(SHOP4_IS_ZB, 0);
    EXPECT_EQ(stored("shop4ZB"), 0);
    EXPECT_EQ(gun->mainTag(3), Shop_Gun::kEquip + 3);
    EXPECT_EQ(gun->mainTag(0), Shop_Gun::kUnequip);
    EXPECT_EQ(gun->mainTag(1), Shop_Gun::kBuy + 1) << "a gun not bought keeps its buy button";

    tap(kGun[0].main);
    step();
    EXPECT_EQ(player_size, 0);
    EXPECT_EQ(stored("playerSize"), 0);
    EXPECT_EQ(SHOP1_IS_ZB, 0);
    EXPECT_EQ(stored("shop1ZB"), 0);
    EXPECT_EQ(gun->mainTag(0), Shop_Gun::kEquip);
}

TEST_F(ShopGunTest, APageBuiltFromSavedProgressShowsEachGunsState) {
    SHOP2_IS_BUY = 1;
    // player_size is not set here: the unequip button has to come from the equipped flag.
    SHOP3_IS_BUY = SHOP3_IS_ZB = 1;
    GUN3_LEVEL = 5;
    GUN4_LEVEL = 3;
    Shop_Gun* gun = open();
    EXPECT_EQ(gun->mainTag(0), Shop_Gun::kBuy);
    EXPECT_EQ(gun->mainTag(1), Shop_Gun::kEquip + 1);
    EXPECT_EQ(gun->mainTag(2), Shop_Gun::kUnequip + 2);
    EXPECT_NE(gun->fullBadge(2), nullptr);
    EXPECT_EQ(gun->priceLabel(2), nullptr);
    EXPECT_EQ(gun->marksShown(3), 3);
    EXPECT_EQ(gun->priceLabel(3)->shownValue(), 700);
    // Level marks and upgrade buttons show whether the gun is bought or not.
    EXPECT_NE(gun->upgradeMenu(3), nullptr);
}

}  // namespace
