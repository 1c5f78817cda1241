/*
 * Follows a daily mission from its kills to its reward: opening the panel compares the stored
 * count with the mission's target, marks it complete and offers a button that pays. SetUp() runs a
 * first start so that the day's login award is already paid, and startDay() repeats such a start
 * later. That later start wipes the mission on a new day and leaves it alone on the same one.
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/ui/Menu.h"
#include "frontend/LoginAward.h"
#include "frontend/Mission.h"
#include "frontend/PanelFixture.h"
#include "hud/OverBlood.h"
#include "state/globals.h"

namespace {

constexpr engine::Point kRewardButton{400, 180};

class MissionTest : public PanelFixture {
protected:
    // The base comes first, because startDay() needs its store and host.
    void SetUp() override {
        PanelFixture::SetUp();
        setDate(2024, 5, 10);
        startDay();
    }
    // A start of the program: the login award's date check, as the main menu runs it.
    void startDay() {
        restart();
        host()->addChild(LoginAward::create());
        step();
        // Takes the award panel away, so that it cannot catch taps meant for the mission.
        host()->removeAllChildren();
    }
    Mission* open() {
        panel_ = Mission::create(0);
        host()->addChild(panel_.get(), 200);
        step();
        return panel_.get();
    }
    bool isOpen() const { return panel_ && panel_->getParent() == host(); }
    // Keeps the panel alive after it closes, so isOpen() can still look at its parent.
    engine::RefPtr<Mission> panel_;
};

TEST_F(MissionTest, CompletionIsNoticedOnOpeningAndTheRewardIsPaidOnceADay) {
    TODAYMISSION = 5;  // 200 soldiers, 300 coins
    store()->setIntegerForKey("missionKill", 230);
    const int coins = Coin;
    EXPECT_FALSE(TODAYMISSIONISCOMPLETE) << "only the panel judges the mission";

    open();
    EXPECT_TRUE(TODAYMISSIONISCOMPLETE);
    EXPECT_EQ(stored("toDayMissionCom"), 1);
    ASSERT_NE(panel_->rewardMenu(), nullptr);
    // 230 of 200 is 115 percent; the target is not capped at 100.
    EXPECT_FLOAT_EQ(panel_->progressBar()->targetPercent(), 115.0f);

    tap(kRewardButton);
    step();
    EXPECT_TRUE(isOpen()) << "the button's touch is its own";
    EXPECT_EQ(Coin, coins + 300);
    EXPECT_EQ(stored("coin"), coins + 300);
    EXPECT_EQ(stored("isTodayMissionReceive"), 1);
    EXPECT_EQ(panel_->rewardMenu(), nullptr);
    EXPECT_EQ(pictures(panel_.get(), "UI/dayMissionReceived.png").size(), 1u);

    tap({60, 400});
    step();
    EXPECT_FALSE(isOpen()) << "a touch beside the button closes the panel";

    // A later start on the same day shows the mark and pays nothing more.
    startDay();
    // The restart reset this global and the test never stored it, so it is set again.
    TODAYMISSION = 5;
    open();
    EXPECT_EQ(panel_->rewardMenu(), nullptr);
    EXPECT_EQ(pictures(panel_.get(), "UI/dayMissionReceived.png").size(), 1u);
    tap(kRewardButton);
    EXPECT_EQ(Coin, coins + 300);
}

TEST_F(MissionTest, AMissionShortOfItsTargetShowsItsShareAndNoButton) {
    TODAYMISSION = 2;  // 3 nuclear strikes
    store()->setIntegerForKey("missionKill", 2);
    open();
    EXPECT_FALSE(TODAYMISSIONISCOMPLETE);
    EXPECT_EQ(panel_->rewardMenu(), nullptr);
    // Two of three strikes make 66.67 percent.
    EXPECT_NEAR(panel_->progressBar()->bar()->getPercentage(), 66.67f, 0.01f);
    EXPECT_EQ(pictures(panel_.get(), "UI/mission2.jpg").size(), 1u);
}

TEST_F(MissionTest, ANewDayStartsTheMissionAgain) {
    TODAYMISSION = 0;
    store()->setIntegerForKey("missionKill", 50);
    open();
    tap(kRewardButton);
    // Without a reward taken first, the resets checked below would prove nothing.
    ASSERT_TRUE(isTodayMissionReceive);

    setDate(2024, 5, 11);
    startDay();
    EXPECT_EQ(MISSIONKILL, 0);
    EXPECT_FALSE(TODAYMISSIONISCOMPLETE || isTodayMissionReceive || isTodaySendMission);
    EXPECT_EQ(stored("missionKill"), 0);
    EXPECT_EQ(stored("misssionIsSend"), 0);
    open();
    EXPECT_EQ(panel_->rewardMenu(), nullptr);
    EXPECT_EQ(pictures(panel_.get(), "UI/dayMissionReceived.png").size(), 0u);
    EXPECT_FLOAT_EQ(panel_->progressBar()->targetPercent(), 0.0f);
}

TEST_F(MissionTest, ARefusedWriteKeepsTheRewardWaiting) {
    TODAYMISSION = 7;
    store()->setIntegerForKey("missionKill", 50);
    open();
    // Only the received mark is refused, but the coins must not move either, or a second tap could
    // pay again. The button stays, so the reward can still be taken.
    refuseWritesOf("isTodayMissionReceive");
    const int coins = Coin;
    tap(kRewardButton);
    EXPECT_EQ(Coin, coins);
    EXPECT_EQ(stored("coin"), coins);
    EXPECT_FALSE(isTodayMissionReceive);
    EXPECT_NE(panel_->rewardMenu(), nullptr);
}

}  // namespace
