/*
 * Plays the daily login reward through simulated starts of the program. A start reopens the store,
 * reloads the globals, sets the calendar and builds the panel, so what one start wrote is what the
 * next one goes by. The tests then compare the cycle day, the stocks and the saved keys. Tests
 * that loop over independent cases drop the panel and run TearDown and SetUp by hand between them,
 * since saved values would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/base/RefPtr.h"
#include "frontend/LoginAward.h"
#include "frontend/PanelFixture.h"
#include "state/globals.h"

namespace {

struct Day {
    int year, month, day;
};

class LoginAwardTest : public PanelFixture {
protected:
    // One start of the program on `date`: the panel as the main menu builds it.
    LoginAward* startOn(Day date) {
        // The restart comes before the panel is built, so that the panel works from reloaded
        // progress and not from globals the previous start left in memory.
        restart();
        setDate(date.year, date.month, date.day);
        panel_ = LoginAward::create();
        host()->addChild(panel_.get());
        step();
        return panel_.get();
    }
    // Holds a reference of its own, so a panel that has closed and left its parent can still be
    // asked for its state.
    engine::RefPtr<LoginAward> panel_;
};

// Everything a day's reward could land in, to tell what one start paid.
struct Stocks {
    // A field added here must be filled in now() as well: one left out would be zero on both sides
    // and compare as equal.
    int coin, grenades, airRaids, medkits, nukes;
    static Stocks now() { return {Coin, shoulei_shu, kx_shu, player_blood_shu, hb_shu}; }
    bool operator==(const Stocks&) const = default;
};

TEST_F(LoginAwardTest, CalendarRulesDecideTheCycleDayAndWhetherTheDayPays) {
    struct Case {
        const char* what;
        // Played in order; the results are checked after the last one.
        std::vector<Day> starts;
        int day;    // cycle day after the last start
        bool paid;  // the last start paid its day and showed the panel
    };
    // A start two years on returns the cycle to day 1 without paying, yet its date counts: the
    // start on the following day is day 2 and pays. A clock set back keeps the day already reached
    // and pays nothing.
    const Case kCases[] = {
        {"first start", {{2024, 5, 10}}, 1, true},
        {"consecutive days", {{2024, 5, 10}, {2024, 5, 11}, {2024, 5, 12}}, 3, true},
        {"a gap restarts", {{2024, 5, 10}, {2024, 5, 11}, {2024, 5, 13}}, 1, true},
        {"seven then one",
         {{2024, 5, 1},
          {2024, 5, 2},
          {2024, 5, 3},
          {2024, 5, 4},
          {2024, 5, 5},
          {2024, 5, 6},
          {2024, 5, 7},
          {2024, 5, 8}},
         1,
         true},
        {"leap February skipped", {{2024, 2, 27}, {2024, 2, 28}, {2024, 3, 1}}, 1, true},
        {"common February ends", {{2023, 2, 27}, {2023, 2, 28}, {2023, 3, 1}}, 3, true},
        {"30 April to 1 May", {{2023, 4, 29}, {2023, 4, 30}, {2023, 5, 1}}, 3, true},
        {"30 May to 1 June", {{2023, 5, 29}, {2023, 5, 30}, {2023, 6, 1}}, 1, true},
        {"new year's eve", {{2023, 12, 30}, {2023, 12, 31}, {2024, 1, 1}}, 3, true},
        {"30 December to 1 January", {{2023, 12, 29}, {2023, 12, 30}, {2024, 1, 1}}, 1, true},
        {"a month skipped", {{2023, 3, 14}, {2023, 3, 15}, {2023, 5, 16}}, 1, true},
        {"two starts on one day", {{2024, 5, 10}, {2024, 5, 11}, {2024, 5, 11}}, 2, false},
        {"two years later", {{2022, 5, 10}, {2022, 5, 11}, {2024, 5, 12}}, 1, false},
        {"the day after two years", {{2022, 5, 10}, {2024, 5, 12}, {2024, 5, 13}}, 2, true},
        {"clock set back a day", {{2024, 5, 10}, {2024, 5, 11}, {2024, 5, 10}}, 2, false},
        {"clock set back a year", {{2024, 5, 10}, {2024, 5, 11}, {2023, 8, 20}}, 2, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Stocks before{};
        for (const Day& date : c.starts) {
            // Overwritten before each start, so it ends as the stocks just before the last one.
            // For two starts on 11 May it already includes that day's reward, and the reload
            // inside startOn has to bring back the same numbers.
            before = Stocks::now();
            startOn(date);
        }
        EXPECT_EQ(panel_->cycleDay(), c.day);
        EXPECT_EQ(stored("consecutiveDays"), c.day);
        EXPECT_EQ(panel_->showFlag(), c.paid ? 1 : 0);
        // The stocks may be equal exactly when the last start was not meant to pay.
        EXPECT_EQ(Stocks::now() == before, !c.paid);
        // The next case starts on a fresh install.
        panel_ = nullptr;
        TearDown();
        SetUp();
    }
}

TEST_F(LoginAwardTest, EachDayOfTheCyclePaysIntoItsGlobalAndKey) {
    struct Reward {
        int* global;
        const char* key;
        int total;  // after the day is paid, counting the earlier days
    };
    // Coins add up over the days: 200, then 3000 more on the fourth day makes 3200, 5000 more on
    // the sixth 8200, and the eighth day pays the first day's 200 again for 8400.
    const Reward kDays[] = {{&Coin, "coin", 200},
                            {&shoulei_shu, "ShouLeiShu", 5},
                            {&kx_shu, "KXShu", 2},
                            {&Coin, "coin", 3200},
                            {&player_blood_shu, "BloodShu", 2},
                            {&Coin, "coin", 8200},
                            {&hb_shu, "HBShu", 4},
                            {&Coin, "coin", 8400}};  // and round again
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        startOn({2025, 6, 1 + i});
        EXPECT_EQ(*kDays[i].global, kDays[i].total);
        EXPECT_EQ(stored(kDays[i].key), kDays[i].total);
    }
}

TEST_F(LoginAwardTest, TheFirstStartRecordsTheDateAndTheNewcomerSettings) {
    startOn({2026, 3, 7});
    EXPECT_EQ(stored("tYear"), 2026);
    EXPECT_EQ(stored("tMonth"), 3);
    EXPECT_EQ(stored("tDay"), 7);
    // The hour comes from setDate, which puts the clock at 9:30.
    EXPECT_EQ(stored("tHour"), 9);
    EXPECT_EQ(stored("isAward"), 1);
    EXPECT_TRUE(MUSIC_IS_PLAY && IS_FIRST_TEACH && RECRUIT_LOGIN && ARMOR_ONCE_USE);
    EXPECT_EQ(stored("isMusicPlay"), 1);
    EXPECT_EQ(stored("isFirstTeach"), 1);
    EXPECT_EQ(stored("recruitLogin"), 1);
    EXPECT_EQ(stored("ArmorOnceUse"), 1);

    // The next start keeps the newcomer's flags but takes the vest's once-use away.
    startOn({2026, 3, 8});
    EXPECT_FALSE(ARMOR_ONCE_USE);
    EXPECT_EQ(stored("ArmorOnceUse"), 0);
    EXPECT_EQ(stored("recruitLogin"), 1);
}

TEST_F(LoginAwardTest, AClockSetBackRecordsAndResetsNothing) {
    startOn({2024, 5, 10});
    MISSIONKILL = 7;
    // The saved value is the one that matters: startOn resets the globals and loads them again, so
    // the 7 expected below has come back from the store.
    store()->setIntegerForKey("missionKill", 7);
    store()->setBoolForKey("misssionIsSend", true);
    startOn({2024, 4, 30});
    EXPECT_EQ(stored("tMonth"), 5);
    EXPECT_EQ(stored("tDay"), 10);
    EXPECT_EQ(MISSIONKILL, 7);
    EXPECT_EQ(stored("misssionIsSend"), 1);
    // Back on the stored day the player is still awarded already.
    startOn({2024, 5, 10});
    EXPECT_EQ(panel_->showFlag(), 0);
    // Still the 200 of the very first start: three starts, one reward.
    EXPECT_EQ(Coin, 200);
}

TEST_F(LoginAwardTest, AStoredDatePartAtTheBottomOfAnIntIsLongAgo) {
    // The differences with today were taken in int and overflowed: a year of
    // INT_MIN wrapped to a date in the future and continued the cycle.
    for (const char* key : {"tYear", "tMonth", "tDay"}) {
        SCOPED_TRACE(key);
        store()->setIntegerForKey("tYear", 2024);
        store()->setIntegerForKey("tMonth", 5);
        store()->setIntegerForKey("tDay", 9);
        store()->setIntegerForKey("isAward", 1);
        store()->setIntegerForKey("consecutiveDays", 3);
        // Written last, over one part of an otherwise valid date. With 9 May intact, the start on
        // 10 May would continue the cycle from 3 to 4; the broken part has to make it day 1.
        store()->setIntegerForKey(key, INT_MIN);
        startOn({2024, 5, 10});
        EXPECT_EQ(panel_->cycleDay(), 1);
        EXPECT_EQ(stored("tYear"), 2024);
        EXPECT_EQ(stored("tMonth"), 5);
        EXPECT_EQ(stored("tDay"), 10);
        panel_ = nullptr;
        TearDown();
        SetUp();
    }
}

TEST_F(LoginAwardTest, ThePanelHighlightsTodayAndOnlyItsConfirmButtonClosesIt) {
    startOn({2024, 5, 10});
    startOn({2024, 5, 11});
    ASSERT_EQ(panel_->cycleDay(), 2);
    const auto today = pictures(panel_.get(), "UI/awardTile1.png");
    // One highlighted tile and six plain ones make up the seven days of the cycle.
    ASSERT_EQ(today.size(), 1u);
    EXPECT_FLOAT_EQ(today[0]->getPositionY(), 320.0f);
    EXPECT_EQ(pictures(panel_.get(), "UI/awardTile.png").size(), 6u);

    tap({400, 320});  // on the table
    tap({20, 20});    // beside the panel
    step();
    EXPECT_EQ(panel_->getParent(), host());
    tap({400, 85});
    step();
    EXPECT_EQ(panel_->getParent(), nullptr);
}

TEST_F(LoginAwardTest, AFailedWriteBooksNothingAndShowsNothing) {
    setDate(2024, 5, 10);
    // One refused key has to stop the whole booking: the coins and the date below stay unwritten
    // although their own keys are not refused.
    refuseWritesOf("consecutiveDays");
    auto* panel = LoginAward::create();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->showFlag(), 0);
    EXPECT_EQ(Coin, 0);
    EXPECT_FALSE(IS_FIRST_TEACH);
    // The value stored() gives here for a key that was not written.
    EXPECT_EQ(stored("coin"), -999);
    EXPECT_EQ(stored("tYear"), -999);
}

}  // namespace
