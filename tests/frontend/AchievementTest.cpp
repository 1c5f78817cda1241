/*
 * Opens the achievement panel over a host node, with the player's progress set beforehand in plain
 * globals, and checks the flags, bars, reward buttons, coins and stored keys that follow. The
 * fixture's open() builds a new panel, so progress changed in between shows after close() and
 * another open(). Taps go to screen points worked out from the list's present offset, so
 * scrollTo() has to come before rowButton().
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/ui/Menu.h"
#include "frontend/Achievement.h"
#include "frontend/PanelFixture.h"
#include "hud/OverBlood.h"
#include "state/MyScrollView.h"
#include "state/globals.h"

namespace {

constexpr engine::Point kCloseButton{397.5f, 98};
constexpr float kListTop = Achievement::kListTopOffset;  // the offset that shows the top of the list

class AchievementTest : public PanelFixture {
protected:
    // panel_ holds a reference of its own, so the panel can still be asked for its parent after
    // close() has taken it off the host.
    Achievement* open() {
        panel_ = Achievement::create();
        host()->addChild(panel_.get(), 101);
        step();
        return panel_.get();
    }
    void close() {
        tap(kCloseButton);
        step();
        ASSERT_EQ(panel_->getParent(), nullptr);
    }
    void scrollTo(float offsetY) {
        panel_->scrollView()->setContentOffset({0, offsetY});
        step();
    }
    // Where row i's button is on the screen with the list at its current offset.
    engine::Point rowButton(int i) const {
        // Row heights are measured inside the scrolled list, so the offset is added: with an
        // offset of -100, a row at y 250 has its button at 84 - 100 + 250 = 234.
        const float offset = panel_->scrollView()->getContentOffset().y;
        return {202 + 365, 84 + offset + Achievement::rowY(i)};
    }
    float barPercent(int i) const { return panel_->bar(i)->bar()->getPercentage(); }
    engine::RefPtr<Achievement> panel_;
};

TEST_F(AchievementTest, HoldingTenStrikesMeetsTheGoalForGoodAndPaysItOnce) {
    hb_shu = 10;
    open();
    EXPECT_TRUE(achieveIsComplete[9]);
    EXPECT_EQ(stored("achieveComplete9"), 1);
    EXPECT_EQ(stored("achieveComplete3"), 0) << "unmet goals are saved as unmet";
    close();

    hb_shu = 2;  // spent in battle
    open();
    EXPECT_TRUE(achieveIsComplete[9]);
    EXPECT_FLOAT_EQ(barPercent(9), 100.0f);
    ASSERT_NE(panel_->rewardMenu(9), nullptr);

    scrollTo(kListTop + 47 * 6);  // row 9 into the band
    const int coins = Coin;
    tap(rowButton(9));
    step();
    EXPECT_EQ(Coin, coins + 500);
    EXPECT_EQ(stored("coin"), coins + 500);
    EXPECT_EQ(stored("achievementReceive9"), 1);
    EXPECT_EQ(panel_->rewardMenu(9), nullptr);
    // The button is gone by now, so a second tap at its place must leave the coins alone.
    tap(rowButton(9));
    EXPECT_EQ(Coin, coins + 500);
    close();

    open();
    EXPECT_EQ(panel_->rewardMenu(9), nullptr);
    bool finished = false;
    for (engine::Node* child : panel_->container()->getChildren())
        finished |= shows(child, "UI/finished.png") && child->getPositionY() == Achievement::rowY(9);
    EXPECT_TRUE(finished);
}

TEST_F(AchievementTest, GoalsShortOfTheirTargetShowTheirShare) {
    SHOP1_IS_BUY = SHOP3_IS_BUY = 1;
    achieveKillArmored = 250;
    open();
    EXPECT_FALSE(achieveIsComplete[11]);
    EXPECT_FLOAT_EQ(barPercent(11), 50.0f);  // 2 guns of 4
    EXPECT_TRUE(achieveIsComplete[3]);
    EXPECT_FALSE(achieveIsComplete[4]);
    EXPECT_FLOAT_EQ(barPercent(4), 50.0f);
    EXPECT_EQ(panel_->rewardMenu(11), nullptr);
    close();

    SHOP2_IS_BUY = SHOP4_IS_BUY = 1;
    open();
    EXPECT_TRUE(achieveIsComplete[11]);
    EXPECT_NE(panel_->rewardMenu(11), nullptr);
}

TEST_F(AchievementTest, AButtonScrolledOutOfTheBandRefusesTouches) {
    achieveKillArmored = 1000;  // goals 3 to 5
    open();
    // Row 5 sits just above the band, still on the screen, under the panel's frame.
    scrollTo(300 - Achievement::rowY(5));
    // Guards the setup: had the scroll view limited the offset, the row would lie elsewhere and
    // the refused tap would prove nothing.
    ASSERT_GT(panel_->scrollView()->getContentOffset().y + Achievement::rowY(5), 290.0f);
    const int coins = Coin;
    tap(rowButton(5));
    EXPECT_EQ(Coin, coins);
    EXPECT_NE(panel_->rewardMenu(5), nullptr);

    // The same button pays once it is back in the band, so the refusal came from its place and not
    // from the goal.
    scrollTo(kListTop);
    tap(rowButton(5));
    EXPECT_EQ(Coin, coins + 2500);
    EXPECT_EQ(stored("coin"), coins + 2500);
    EXPECT_EQ(stored("achievementReceive5"), 1);
}

TEST_F(AchievementTest, TouchesOutsideTheButtonsNeitherCloseNorPassThePanel) {
    int reached = 0;
    struct Below : engine::Layer {
        int* reached;
        // Counts the touch and claims it; the comma makes the result true whatever the count is.
        bool touchBegan(engine::Touch*, engine::Event*) override { return ++*reached, true; }
    };
    auto* below = new Below();
    below->init();
    below->autorelease();
    below->reached = &reached;
    below->setTouchEnabled(true);
    host()->addChild(below);
    open();
    tap({60, 60});
    tap({400, 240});
    step();
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(panel_->getParent(), host());
    close();
}

}  // namespace
