// The result and pause screens opened by the real battle, as a player reaches them.
#include "battle/BattleFixture.h"
#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Menu.h"
#include "hud/Game_stop.h"
#include "hud/OverGame.h"

using engine::NullAudioEngine;
using engine::Point;

namespace {

constexpr Point kField{400, 300};

// The battle opens these screens itself: the defeat screen at once, the victory
// screen from JumpToOver, the pause panel from the pause button and the back key.
class BattleResultTest : public BattleTest {
protected:
    OverGame* resultScreen() const {
        for (engine::Node* child : battle()->getChildren())
            if (auto* screen = dynamic_cast<OverGame*>(child)) return screen;
        return nullptr;
    }
    Game_stop* pausePanel() const {
        for (engine::Node* child : backdrop()->getChildren())
            if (auto* panel = dynamic_cast<Game_stop*>(child)) return panel;
        return nullptr;
    }
    void backKey() {
        director()->getKeypadDispatcher()->dispatchBackClicked();
    }
    static void tap(Point at) {
        director()->getTouchDispatcher()->touchesBegan(3, at);
        director()->getTouchDispatcher()->touchesEnded(3, at);
    }
    static Point centre(engine::Node* menu) { return menu->convertToWorldSpace(Point(0, 0)); }
    // Every enemy of the level spawned and none left: the victory screen follows 3 s later.
    void win() {
        enemy_shuliang = 0;
        seconds(3.2);
    }
    void lose() {
        player_blood = 0;
        frames(1);
    }
};

TEST_F(BattleResultTest, LosingShowsTheDefeatScreenAtOnce) {
    open(3);
    _goal = 700;
    lose();
    OverGame* screen = resultScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getZOrder(), 4000);
    EXPECT_EQ(screen->kind(), OverGame::kDefeat);
    EXPECT_EQ(GOAL, 700);
    EXPECT_EQ(stored("goal"), 700);
    seconds(4);
    EXPECT_EQ(countChildren<OverGame>(battle()), 1);  // the delayed hand-over keeps the defeat
}

TEST_F(BattleResultTest, WinningTheHighestMapUnlocksTheNextNeverPastNine) {
    for (int map : {4, 9}) {
        SCOPED_TRACE(map);
        unlock_level = map;
        open(map);
        win();
        ASSERT_NE(resultScreen(), nullptr);
        EXPECT_EQ(resultScreen()->kind(), OverGame::kVictory);
        EXPECT_EQ(unlock_level, std::min(map + 1, 9));
    }
}

TEST_F(BattleResultTest, WinningMapFiveUnlocksSixAndRetryReplaysFive) {
    unlock_level = 5;
    open(5);
    win();
    ASSERT_NE(resultScreen(), nullptr);
    EXPECT_EQ(unlock_level, 6);
    EXPECT_EQ(GUANKA_SHU, 5);
    engine::Scene* battleScene = director()->getRunningScene();
    tap(centre(resultScreen()->retryMenu()));
    EXPECT_EQ(GUANKA_SHU, 6);
    EXPECT_FALSE(IsMainMenu);
    frames(1);
    EXPECT_NE(director()->getRunningScene(), battleScene);
}

TEST_F(BattleResultTest, GrenadesPickedUpAreTakenBackOnlyWhenNoneWasThrown) {
    struct Case {
        bool throwOne;
        int left;
    };
    for (const Case c : {Case{false, 3}, Case{true, 4}}) {
        SCOPED_TRACE(c.throwOne);
        store()->setIntegerForKey("ShouLeiShu", 3);
        open(2);
        // Two grenades from a supply crate.
        shoulei_shu += 2;
        GAIN_SUPPLY_COUNT[2] = 2;
        if (c.throwOne) press(4);
        lose();
        EXPECT_EQ(shoulei_shu, c.left);
    }
}

TEST_F(BattleResultTest, PauseFreezesTheBattleWhileThePanelTakesTouches) {
    open(2);
    auto* unit = engine::Node::create();  // stands for any unit's endless action
    battle()->addChild(unit);
    unit->runAction(engine::MoveBy::create(60.0, Point(600, 0)));
    down(kField);  // the finger stays down: the battle's firing timers run
    seconds(0.5);
    ASSERT_TRUE(battle()->touchHeld());
    backKey();
    ASSERT_NE(pausePanel(), nullptr);
    EXPECT_EQ(pausePanel()->getZOrder(), 11);
    const float x = unit->getPositionX();
    const int bullets = g_nBullet;
    seconds(3);
    EXPECT_EQ(g_nBullet, bullets);
    EXPECT_EQ(unit->getPositionX(), x);

    // The finger's release still reaches the battle, which stops firing; a new touch
    // away from the panel's buttons is swallowed by the panel and starts nothing.
    up(kField);
    EXPECT_FALSE(battle()->touchHeld());
    down(Point(600, 350));
    EXPECT_FALSE(battle()->touchHeld());
    up(Point(600, 350));

    engine::RefPtr<Game_stop> panel(pausePanel());
    tap(centre(panel->menuOf(Game_stop::kResume)));
    EXPECT_EQ(isPause, 0);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_FALSE(director()->isPaused());
    seconds(0.5);
    EXPECT_GT(unit->getPositionX(), x);
}

TEST_F(BattleResultTest, MusicOffOnThePanelSilencesTheGunsAfterResume) {
    MUSIC_IS_PLAY = 1;
    open(2);
    backKey();
    Game_stop* panel = pausePanel();
    ASSERT_NE(panel, nullptr);
    tap(centre(panel->menuOf(Game_stop::kMusic)));
    EXPECT_EQ(MUSIC_IS_PLAY, 0);
    tap(centre(panel->menuOf(Game_stop::kResume)));
    audio_->clearCalls();
    const int bullets = g_nBullet;
    down(kField);
    seconds(1);
    up(kField);
    EXPECT_LT(g_nBullet, bullets);  // it did fire
    EXPECT_EQ(audio_->count(NullAudioEngine::Kind::PlayEffect), 0) << audio_->describe();
}

TEST_F(BattleResultTest, RestartingMapSixReplaysMapSix) {
    open(6);
    ASSERT_EQ(GUANKA_SHU, 5);
    press(1);  // the pause button
    ASSERT_NE(pausePanel(), nullptr);
    tap(centre(pausePanel()->menuOf(Game_stop::kRestart)));
    EXPECT_EQ(GUANKA_SHU, 5);
    EXPECT_EQ(IsSkyOrLand, 2);
    EXPECT_FALSE(director()->isPaused());
}

TEST_F(BattleResultTest, LeavingBooksNothingButKeepsTheCoins) {
    open(2);
    Coin = 80;
    store()->setIntegerForKey("coin", Coin);
    _goal = 400;
    K_bubing = 9;
    backKey();
    tap(centre(pausePanel()->menuOf(Game_stop::kLeave)));
    EXPECT_TRUE(IsMainMenu);
    frames(1);
    EXPECT_EQ(stored("coin"), 80);
    EXPECT_EQ(GOAL, 0);
    EXPECT_EQ(stored("goal"), -999);
    EXPECT_EQ(achieveKillSoldier, 0);
}

}  // namespace
