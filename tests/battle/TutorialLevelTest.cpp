// The tutorial level as it plays until its lessons join the game: as after the
// last lesson, with enemies coming and every item usable once.
#include "battle/BattleFixture.h"

namespace {

constexpr engine::Point kAirRaidButton{30, 300};
constexpr engine::Point kNuclearButton{30, 171};

TEST_F(BattleTest, TheTutorialLevelSpawnsAndLetsEveryItemWork) {
    store()->setIntegerForKey("BloodShu", 5);
    open(1);
    Game_Layer* layer = battle();
    ASSERT_NE(layer, nullptr);
    seconds(0.2);
    EXPECT_EQ(layer->teachStep(), Game_Layer::kLessonsPassed);
    EXPECT_TRUE(layer->actAllowed());
    EXPECT_TRUE(ENTER_TEACH);
    EXPECT_FALSE(layer->isScheduled(&Game_Layer::teachTime));
    EXPECT_TRUE(layer->isScheduled(&Game_Layer::create_npc));
    // Every kind the lessons bring in may come.
    EXPECT_EQ(zhuangjiache_BFB, 25);
    EXPECT_EQ(qingjiache_BFB, 30);
    EXPECT_EQ(tank_BFB, 15);
    EXPECT_EQ(xiaoniao_BFB, 20);
    EXPECT_EQ(wuzhi_BFB, 10);
    seconds(5);
    EXPECT_GT(npc_arr->count(), 0u);

    player_blood = 40;
    press(2);
    EXPECT_EQ(player_blood, 100);
    EXPECT_EQ(player_blood_shu, 0);
    press(4);
    EXPECT_EQ(shoulei_shu, 0);
    down(kAirRaidButton);
    up(kAirRaidButton);
    EXPECT_TRUE(layer->airRaidRunning());
    EXPECT_EQ(kx_shu, 0);
    down(kNuclearButton);
    up(kNuclearButton);
    EXPECT_TRUE(layer->nuclearRunning());
    EXPECT_EQ(hb_shu, 0);
    EXPECT_EQ(stored("BloodShu"), 5);  // the lesson's stocks stay in memory
}

}  // namespace
