/*
 * Tests the ledger, which collects changes to coins and item stocks and then books them in one go.
 * book can refuse, and then memory and store stay as they were; bookAnyway keeps the change in
 * memory even if the store refuses it; keepInMemory does not write. Each test sets the globals,
 * runs one or more entries and compares the globals with the store.
 */
#include <gtest/gtest.h>

#include <climits>

#include "app/FreshStoreFixture.h"
#include "app/StoreFaults.h"
#include "state/Ledger.h"
#include "state/globals.h"

namespace {

class LedgerTest : public FreshStore {
protected:
    void SetUp() override {
        FreshStore::SetUp();
        store()->setIntegerForKey("coin", 0);  // the file exists, so a fault can be planted in it
    }
    // Makes writes of one key fail from here on, while other keys can still be written.
    void refuse(const char* key) {
        refuseWritesOf(store()->filePath(), key);
        reopen();
    }
};

TEST_F(LedgerTest, BookWritesCoinsStocksAndExtrasTogether) {
    Coin = 500;
    flare_shu = 2;
    bool extraRan = false;
    EXPECT_TRUE(Ledger().spend(200).grant(flare_shu, 3).also([&] { extraRan = true; }).book());
    EXPECT_TRUE(extraRan);
    EXPECT_EQ(Coin, 300);
    EXPECT_EQ(flare_shu, 5);
    reopen();
    EXPECT_EQ(stored("coin"), 300);
    EXPECT_EQ(stored("FlareShu"), 5);
}

TEST_F(LedgerTest, ShortCoinsOrANegativePriceRefuseEverything) {
    struct Case {
        int coins, earn, price;
        bool booked;
    };
    const Case kCases[] = {
        {99, 0, 100, false},
        {100, 0, 100, true},
        {100, 0, -1, false},
        // What the entry earns does not pay for what it spends.
        {50, 60, 100, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.price);
        Coin = c.coins;
        shoulei_shu = 1;
        // The price is compared with the coins held before the entry: 50 + 60 would cover 100, but
        // 50 alone does not.
        EXPECT_EQ(Ledger().earn(c.earn).spend(c.price).grant(shoulei_shu, 1).book(), c.booked);
        EXPECT_EQ(Coin, c.booked ? c.coins + c.earn - c.price : c.coins);
        EXPECT_EQ(shoulei_shu, c.booked ? 2 : 1);
    }
}

TEST_F(LedgerTest, TotalsSaturateAtTheTopOfTheirType) {
    Coin = INT_MAX - 10;
    hb_shu = INT_MIN + 1;
    // INT_MAX - 10 + 100 stops at INT_MAX, and INT_MIN + 1 - 5 stops at INT_MIN. A negative grant
    // is allowed, unlike a negative price.
    EXPECT_TRUE(Ledger().earn(100).grant(hb_shu, -5).book());
    EXPECT_EQ(Coin, INT_MAX);
    EXPECT_EQ(hb_shu, INT_MIN);
    // Several changes of one counter add up before they are saturated and saved once.
    kx_shu = 1;
    Ledger().grant(kx_shu, 2).grant(kx_shu, 3).bookAnyway();
    EXPECT_EQ(kx_shu, 6);
    EXPECT_EQ(stored("KXShu"), 6);
}

TEST_F(LedgerTest, ARefusedWriteChangesNothingInMemoryOrStore) {
    Coin = 1000;
    player_blood_shu = 4;
    refuse("BloodShu");
    bool extraRan = false;
    EXPECT_FALSE(Ledger().spend(300).grant(player_blood_shu, 1).also([&] { extraRan = true; }).book());
    EXPECT_EQ(Coin, 1000);
    EXPECT_EQ(player_blood_shu, 4);
    reopen();
    // Still the 0 from SetUp and not 700, so the coin write did not outlast the refused stock.
    // -999 is what stored gives for a missing key.
    EXPECT_EQ(stored("coin"), 0);
    EXPECT_EQ(stored("BloodShu"), -999);
}

TEST_F(LedgerTest, BattlePayIsKeptWhenTheStoreRefusesAndPickUpsStayInMemory) {
    Coin = 10;
    refuse("coin");
    Ledger().earn(40).bookAnyway();
    EXPECT_EQ(Coin, 50);

    flare_shu = 1;
    GAIN_SUPPLY_COUNT[3] = 0;
    Ledger().grant(flare_shu, 1).grant(GAIN_SUPPLY_COUNT[3], 1).keepInMemory();
    EXPECT_EQ(flare_shu, 2);
    EXPECT_EQ(GAIN_SUPPLY_COUNT[3], 1);
    // keepInMemory raised flare_shu to 2, yet the key was never written.
    EXPECT_EQ(stored("FlareShu"), -999);
}

}  // namespace
