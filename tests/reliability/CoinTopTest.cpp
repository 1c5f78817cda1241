#include <gtest/gtest.h>

#include <climits>

#include "engine/base/RefPtr.h"
#include "engine/ui/Menu.h"
#include "frontend/Achievement.h"
#include "frontend/LoginAward.h"
#include "frontend/Mission.h"
#include "frontend/PanelFixture.h"
#include "state/globals.h"

// A purse a few coins short of the counter's top: every reward stops it at the
// top, in memory and in the store, where adding would wrap it to a negative.
namespace {

constexpr int kNearlyFull = INT_MAX - 10;

class CoinTop : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        setDate(2024, 5, 10);
        store()->setIntegerForKey("coin", kNearlyFull);
        restart();
        ASSERT_EQ(Coin, kNearlyFull);
    }
    void expectFull() {
        EXPECT_EQ(Coin, INT_MAX);
        EXPECT_EQ(stored("coin"), INT_MAX);
    }
};

TEST_F(CoinTop, TheFirstDaysLoginAwardStopsAtTheTop) {
    engine::RefPtr<LoginAward> panel(LoginAward::create());  // day 1 pays 200 coins
    host()->addChild(panel.get());
    step();
    expectFull();
}

TEST_F(CoinTop, ADailyMissionRewardStopsAtTheTop) {
    TODAYMISSION = 5;  // 200 soldiers, 300 coins
    store()->setIntegerForKey("missionKill", 230);
    engine::RefPtr<Mission> panel(Mission::create(0));
    host()->addChild(panel.get(), 200);
    step();
    tap({400, 180});
    step();
    expectFull();
}

TEST_F(CoinTop, AnAchievementRewardStopsAtTheTop) {
    hb_shu = 10;  // the ten strikes goal, 500 coins
    engine::RefPtr<Achievement> panel(Achievement::create());
    host()->addChild(panel.get(), 101);
    step();
    ASSERT_NE(panel->rewardMenu(9), nullptr);
    panel->menu_back(panel->rewardMenu(9)->getChildren().front());
    expectFull();
}

}  // namespace
