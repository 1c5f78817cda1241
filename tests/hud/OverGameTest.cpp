/*
 * Opens the result screen over prepared battle globals and checks what it books, what its panel
 * shows and where its buttons lead. A case sets a map up first, then overwrites the kills, stocks
 * or experience it cares about, then opens the screen with a victory or a defeat. Booking is done
 * by the time the screen is open, so those cases read globals, store and audio calls straight
 * away, while panel cases step the clock. The globals are shared state: a case that loops over
 * rows sets its inputs again before each opening.
 */
#include <climits>
#include <optional>
#include <string>

#include "ResultFixture.h"
#include "app/QaEngineCommands.h"
#include "app/StoreFaults.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "hud/OverBlood.h"
#include "hud/OverGame.h"
#include "hud/OverScore.h"
#include "hud/TeachLayer.h"
#include "state/LevelTable.h"
#include "state/Text.h"

namespace {

using engine::NullAudioEngine;

class OverGameTest : public ResultFixture {
protected:
    // The battle layer's hand-over: the battle's globals are set, then the screen opens.
    OverGame* open(int kind) {
        // A screen books its result while it is created and added, so the globals must hold the
        // finished battle before this call, and each further call books once more.
        OverGame* screen = OverGame::create(kind);
        EXPECT_NE(screen, nullptr);
        host()->addChild(screen, 4000);
        return screen;
    }
    // Plays map `map` as far as the set-up, the way the level map starts it.
    void setUpMap(int map) { init_game_for_map(map); }
    // Where a button of the screen lies on the screen.
    static engine::Point buttonCentre(engine::Menu* menu) {
        // A button sits at its menu's own origin, so the origin taken to world space is the point
        // to tap.
        return menu->convertToWorldSpace(engine::Point(0, 0));
    }
    void pressRetry(OverGame* screen) { tap(buttonCentre(screen->retryMenu())); }
    void pressContinue(OverGame* screen) { tap(buttonCentre(screen->continueMenu())); }
};

// --- booking ---------------------------------------------------------------

struct UnlockCase {
    // The map number as the player counts it. GUANKA_SHU differs from it after the set-up: map 5
    // is held as content 6 and map 6 as content 5.
    int map;
    int unlockedBefore;
    int unlockedAfter;
};

TEST_F(OverGameTest, VictoryUnlocksTheNextMapOnlyFromTheHighestAndNeverPastNine) {
    // Six rows win the highest open map and move the unlock up by one. The last three must leave
    // it alone: 9 is the top, map 3 was passed long ago with 6 open, and map 6 lies beyond an
    // unlock of 5.
    const UnlockCase cases[] = {
        {1, 1, 2}, {4, 4, 5}, {5, 5, 6}, {6, 6, 7}, {7, 7, 8}, {8, 8, 9}, {9, 9, 9}, {3, 6, 6}, {6, 5, 5},
    };
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.map);
        unlock_level = c.unlockedBefore;
        setUpMap(c.map);
        open(OverGame::kVictory);
        EXPECT_EQ(GUANKA_SHU, c.map);  // the booking turns the content number into the map number
        EXPECT_EQ(unlock_level, c.unlockedAfter);
        // An unlock that did not move makes no claim about the stored key.
        if (c.unlockedAfter != c.unlockedBefore) {
            EXPECT_EQ(stored("UnLockLevel"), c.unlockedAfter);
        }
    }
}

TEST_F(OverGameTest, VictorySavesTheItemStocksAndPlaysTheVictoryTrackOnce) {
    MUSIC_IS_PLAY = 1;
    setUpMap(3);
    player_blood_shu = 4, player_armor = 2, shoulei_shu = 7, flare_shu = 1;
    // Marks another track as the one playing, so that the switch to the victory track, flag 2, can
    // be seen to clear it.
    MUSIC_BACKGROUND_PLAY[1] = true;
    open(OverGame::kVictory);
    EXPECT_EQ(stored("BloodShu"), 4);
    EXPECT_EQ(stored("ArmorShu"), 2);
    EXPECT_EQ(stored("ShouLeiShu"), 7);
    EXPECT_EQ(stored("FlareShu"), 1);
    EXPECT_EQ(audio()->musicPath(), "audio/bgMusic/gameWin.ogg");
    EXPECT_FALSE(audio()->musicLoops());
    EXPECT_TRUE(MUSIC_BACKGROUND_PLAY[2]);
    EXPECT_FALSE(MUSIC_BACKGROUND_PLAY[1]);
    // With flag 2 already set, a second victory screen must not start the track over, so the count
    // stays at one.
    open(OverGame::kVictory);
    EXPECT_EQ(audio()->count(NullAudioEngine::Kind::PlayMusic, "audio/bgMusic/gameWin.ogg"), 1);
}

TEST_F(OverGameTest, DefeatPlaysTheDefeatTrackOnlyWithMusicOn) {
    setUpMap(2);
    MUSIC_IS_PLAY = 0;
    open(OverGame::kDefeat);
    EXPECT_EQ(audio()->count(NullAudioEngine::Kind::PlayMusic), 0);
    MUSIC_IS_PLAY = 1;
    open(OverGame::kDefeat);
    EXPECT_EQ(audio()->musicPath(), "audio/bgMusic/gameLost.ogg");
    EXPECT_TRUE(MUSIC_BACKGROUND_PLAY[3]);
}

// Pick-ups are judged kind by kind: the unused grenades go from 5 back to 3 and their counter to
// 0, while one used blood pack lets both picked-up packs stay, leaving stock and counter at 2.
TEST_F(OverGameTest, DefeatTakesBackPickUpsOnlyOfKindsNotUsed) {
    setUpMap(2);
    shoulei_shu = 5;  // 3 owned + 2 picked up, none thrown
    GAIN_SUPPLY_COUNT[2] = 2;
    player_blood_shu = 2;  // 1 owned + 2 picked up - 1 used
    GAIN_SUPPLY_COUNT[0] = 2;
    GAIN_SUPPLY_USE[0] = true;
    open(OverGame::kDefeat);
    EXPECT_EQ(shoulei_shu, 3);
    EXPECT_EQ(GAIN_SUPPLY_COUNT[2], 0);
    EXPECT_EQ(player_blood_shu, 2);
    EXPECT_EQ(GAIN_SUPPLY_COUNT[0], 2);
    EXPECT_EQ(stored("ShouLeiShu"), -999);  // taken back in memory; the store was kept up by the battle
}

TEST_F(OverGameTest, ExperienceIsCappedAtTheTopRank) {
    setUpMap(2);
    // 59800 + 500 would be 60300. The total stops at 60000, which is also enough to lift rank 14
    // to 15.
    GOAL = 59800;
    PLAYER_LEVEL = 14;
    _goal = 500;
    open(OverGame::kDefeat);  // a defeat books experience too
    EXPECT_EQ(GOAL, 60000);
    EXPECT_EQ(PLAYER_LEVEL, 15);
    EXPECT_EQ(stored("goal"), 60000);
    EXPECT_EQ(stored("playerLevel"), 15);
}

TEST_F(OverGameTest, KillsCountForAchievementsAndArmourDurabilityIsSaved) {
    setUpMap(4);
    achieveKillSoldier = 10, achieveKillArmored = 3, achieveKillBattlePlane = 1;
    // Vehicles and tanks share one total: 3 + 2 + 1 = 6 armoured. Soldiers come to 10 + 7 = 17 and
    // aircraft to 1 + 4 = 5.
    K_bubing = 7, K_cheliang = 2, K_tank = 1, K_airplane = 4;
    G_ARMOR_BLOOD = 37.5f;
    // These flags are set in the store only, so finding them in the arrays afterwards shows that
    // the screen reads them back.
    store()->setBoolForKey("achieveComplete3", true);
    store()->setBoolForKey("achievementReceive11", true);
    open(OverGame::kVictory);
    EXPECT_EQ(stored("soldier"), 17);
    EXPECT_EQ(stored("armored"), 6);
    EXPECT_EQ(stored("battlePlane"), 5);
    EXPECT_EQ(stored("ArmorBlood"), 37.5);
    EXPECT_TRUE(achieveIsComplete[3]);
    EXPECT_TRUE(achieveIsReceive[11]);
}

// A result is booked whole or not at all, in the file and in the globals alike. The write refused
// here comes last, so the earlier ones have to be undone as well.
TEST_F(OverGameTest, AResultTheStoreRefusesMidwayIsBookedNowhere) {
    setUpMap(4);
    unlock_level = 4;
    store()->setIntegerForKey("UnLockLevel", 4);
    shoulei_shu = 3, achieveKillSoldier = 10, GOAL = 100, MISSIONKILL = 2, TODAYMISSION = 5;
    K_bubing = 7, _goal = 600;
    // The mission counter is the last key of a result: everything before it was already written.
    refuseWritesOf(store()->filePath(), "missionKill");
    open(OverGame::kVictory);
    const std::string file = store()->filePath();
    // UnLockLevel was stored as 4 before the refusal, so it must still read 4 and not 5. The other
    // keys had no row and must not have gained one.
    for (const char* key : {"UnLockLevel", "ShouLeiShu", "soldier", "goal", "playerLevel", "missionKill"})
        EXPECT_EQ(valueInFile(file, key),
                  key == std::string("UnLockLevel") ? std::optional<double>(4) : std::nullopt)
            << key << " reached the file out of a refused result";
    // Memory must match the file. Had the globals kept the result, the next successful save would
    // write it after all: soldiers 17 instead of 10, experience 700 instead of 100.
    EXPECT_EQ(unlock_level, 4);
    EXPECT_EQ(achieveKillSoldier, 10);
    EXPECT_EQ(GOAL, 100);
    EXPECT_EQ(PLAYER_LEVEL, 0);
    EXPECT_EQ(MISSIONKILL, 2);
    reopen();
    EXPECT_EQ(stored("soldier"), -999);
}

TEST_F(OverGameTest, KillTotalsStopAtTheirTop) {
    setUpMap(4);
    // Plain int sums would overflow here, for instance INT_MAX - 1 + 7 soldiers, or three times
    // INT_MAX for the armoured total. The totals have to stop at INT_MAX and the experience at its
    // own cap of 60000.
    achieveKillSoldier = INT_MAX - 1, achieveKillArmored = INT_MAX, MISSIONKILL = INT_MAX, TODAYMISSION = 5;
    K_bubing = 7, K_cheliang = INT_MAX, K_tank = INT_MAX, _goal = INT_MAX, GOAL = 59000;
    open(OverGame::kVictory);
    EXPECT_EQ(stored("soldier"), INT_MAX);
    EXPECT_EQ(stored("armored"), INT_MAX);
    EXPECT_EQ(stored("missionKill"), INT_MAX);
    EXPECT_EQ(GOAL, 60000);
}

TEST_F(OverGameTest, TutorialBooksOnlyTheNewcomerBonusAndOnlyOnce) {
    RECRUIT_LOGIN = true;
    setUpMap(1);
    _goal = 300;
    K_bubing = 40;
    TODAYMISSION = 5;
    open(OverGame::kDefeat);
    // The bonus alone gives 500: the 300 in _goal is not added, and the 40 kills count neither for
    // the achievements nor for the mission. Losing the tutorial earns the bonus too.
    EXPECT_EQ(GOAL, 500);
    EXPECT_EQ(PLAYER_LEVEL, 1);
    EXPECT_TRUE(FLICK_RECRUIT_PACK);
    EXPECT_FALSE(RECRUIT_LOGIN);
    EXPECT_EQ(stored("recruitLogin"), 0);
    EXPECT_EQ(achieveKillSoldier, 0);
    EXPECT_EQ(MISSIONKILL, 0);

    // Winning it afterwards books nothing more.
    setUpMap(1);
    // RECRUIT_LOGIN is false by now, so the same map pays no second bonus.
    open(OverGame::kVictory);
    EXPECT_EQ(GOAL, 500);
}

TEST_F(OverGameTest, TutorialVictorySavesNoLessonStocks) {
    store()->setIntegerForKey("ShouLeiShu", 9);  // a returning player's grenades
    setUpMap(1);
    // Set after the set-up, so memory holds 1 and the store 9. A victory on another map saves the
    // stocks; doing so here would cost the player eight grenades.
    shoulei_shu = 1;  // the lesson's stock
    open(OverGame::kVictory);
    EXPECT_EQ(stored("ShouLeiShu"), 9);
    EXPECT_EQ(stored("missionKill"), -999);
}

struct MissionCase {
    int mission;
    // Goes into player_size; missions 3, 4, 5 and 8 count foot soldiers only with the right gun in
    // hand.
    int gun;
    int map;  // picks the battlefield
    int added;
};

TEST_F(OverGameTest, MissionCountsTheKillsTodaysMissionAsks) {
    // Kills: 11 foot soldiers, 5 vehicles, 3 aircraft.
    const MissionCase cases[] = {
        {0, 0, 2, 3},  {1, 0, 3, 5},  {1, 0, 2, 0}, {2, 0, 2, 0},  {3, 1, 2, 11}, {3, 0, 2, 0},
        {4, 2, 2, 11}, {4, 3, 2, 11}, {4, 0, 2, 0}, {5, 4, 2, 11}, {6, 0, 2, 0},  {7, 0, 2, 0},
        {8, 4, 2, 11}, {8, 1, 2, 0},  {9, 0, 2, 5}, {9, 0, 3, 0},  {12, 0, 2, 0}, {-1, 0, 2, 0},
    };
    for (const MissionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mission " << c.mission << " gun " << c.gun << " map " << c.map);
        setUpMap(c.map);
        player_size = c.gun;
        TODAYMISSION = c.mission;
        MISSIONKILL = 4;
        K_bubing = 11, K_cheliang = 5, K_tank = 2, K_airplane = 3;
        open(OverGame::kDefeat);
        EXPECT_EQ(MISSIONKILL, 4 + c.added);
        // The counter is saved even when nothing was added, so a row with 0 still expects a stored
        // 4.
        EXPECT_EQ(stored("missionKill"), 4 + c.added);
    }
}

// --- panel -----------------------------------------------------------------

TEST_F(OverGameTest, PanelStepsFollowOneAnotherThenRowsAppearASecondApart) {
    setUpMap(2);
    K_bubing = 40, K_cheliang = 10, K_tank = 0, K_airplane = 5;
    All_Kill = 60;
    OverGame* screen = open(OverGame::kVictory);
    // The steps add up from the opening: no title at 1.6 s, title at 1.8 s and full size at 2.4 s,
    // row 0 by 5.5 s, row 1 by 6.5 s and row 3 by 8.5 s. The numbers have finished counting up at
    // 9.5 s.
    stepSeconds(1.6f);  // slid together (0.7 s), glowing (1 s)
    EXPECT_EQ(screen->title(), nullptr);
    stepSeconds(0.2f);  // glowed: the title zooms in
    ASSERT_NE(screen->title(), nullptr);
    EXPECT_EQ(screen->title()->getZOrder(), 101);
    stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(screen->title()->getScale(), 1.0f);
    EXPECT_EQ(screen->rowScore(0), nullptr);
    stepSeconds(3.1f);  // faded: row 0
    ASSERT_NE(screen->rowScore(0), nullptr);
    EXPECT_EQ(screen->rowScore(1), nullptr);
    stepSeconds(1.0f);
    EXPECT_NE(screen->rowScore(1), nullptr);
    EXPECT_EQ(screen->rowScore(2), nullptr);
    stepSeconds(2.0f);
    ASSERT_NE(screen->rowScore(3), nullptr);
    // Reads 3 while row 3 is already up, so it is not a count that starts at one for row 0.
    EXPECT_EQ(screen->rowsShown(), 3);
    stepSeconds(1.0f);
    EXPECT_EQ(screen->rowScore(0)->current(), 40);
    EXPECT_EQ(screen->rowScore(3)->current(), 5);
    // A bar shows its row's share of the enemies in All_Kill: 10 of 60 is about 16.7 percent.
    EXPECT_FLOAT_EQ(screen->rowBar(1)->percentShown(), 100.0f * 10 / 60);
}

TEST_F(OverGameTest, OnceTheTitleHasFadedTheOutcomeStaysInWordsBesideTheTally) {
    struct Case {
        int kind;
        const char* key;
    };
    for (const Case c : {Case{OverGame::kVictory, "result.victory"}, Case{OverGame::kDefeat, "result.defeat"}}) {
        SCOPED_TRACE(c.key);
        setUpMap(2);
        OverGame* screen = open(c.kind);
        stepSeconds(2.4f);  // the title is up: the words are not there yet
        EXPECT_EQ(screen->outcome(), nullptr);
        // At 5.5 s in total, the same moment at which row 0 comes up.
        stepSeconds(3.1f);
        ASSERT_NE(screen->outcome(), nullptr);
        EXPECT_EQ(screen->outcome()->getString(), tr(c.key));
        // Under the tally's plaque, clear of the rank badge to its right.
        EXPECT_LT(screen->outcome()->boundingBox().getMaxX(), 332 - 30);
        // The comparison with tr() alone could also pass on a bare key shown as text, so the key
        // itself is ruled out.
        EXPECT_NE(screen->outcome()->getString(), c.key) << "the text table has the row";
    }
}

TEST_F(OverGameTest, AnEmptyRowShowsZeroAndAnEmptyBar) {
    setUpMap(2);
    K_tank = 0;
    // All_Kill is what the bars divide by. With 0 the share has no value, and the bars must read 0
    // even for the row with 3 kills.
    All_Kill = 0;  // no enemy spawned at all: every bar stays empty
    K_bubing = 3;
    OverGame* screen = open(OverGame::kDefeat);
    stepSeconds(10.0f);
    for (int row = 0; row < OverGame::kRows; ++row) {
        SCOPED_TRACE(row);
        ASSERT_NE(screen->rowBar(row), nullptr);
        EXPECT_EQ(screen->rowBar(row)->percentShown(), 0.0f);
    }
    OverScore* tanks = screen->rowScore(2);
    EXPECT_EQ(tanks->current(), 0);
    // Zero is drawn as a single digit 0, not as a blank.
    EXPECT_EQ(tanks->digitCount(), 1);
    EXPECT_EQ(tanks->shownDigit(0), 0);
}

// --- buttons and touches ---------------------------------------------------

TEST_F(OverGameTest, RetryAfterWinningMapFiveReplaysMapFive) {
    unlock_level = 5;
    setUpMap(5);
    ASSERT_EQ(GUANKA_SHU, 6);
    OverGame* screen = open(OverGame::kVictory);
    EXPECT_EQ(unlock_level, 6);
    step();
    pressRetry(screen);
    // The victory turned content 6 into map 5, and setting map 5 up again gives 6. Converting a
    // second time would start the wrong map.
    EXPECT_EQ(GUANKA_SHU, 6);
    EXPECT_FALSE(IsMainMenu);
    step();
    EXPECT_NE(director()->getRunningScene(), scene());
}

TEST_F(OverGameTest, RetryAfterLosingConvertsTheContentNumber) {
    setUpMap(8);
    OverGame* screen = open(OverGame::kDefeat);
    step();
    EXPECT_EQ(GUANKA_SHU, 7);  // a defeat leaves the content number
    pressRetry(screen);
    // The number is 7 before and after, but retry has to go from content 7 to map 8 in between, as
    // no booking of a victory has converted it.
    EXPECT_EQ(GUANKA_SHU, 7);
    EXPECT_EQ(IsSkyOrLand, 1);
}

// After a victory continue tells the map's debriefing, which then leads to the map;
// after a defeat it goes there at once. Each screen leaves only once.
TEST_F(OverGameTest, ContinueLeavesOnceThroughTheDebriefingAfterAVictory) {
    MUSIC_IS_PLAY = 1;
    setUpMap(6);  // content 5: the debriefing goes by the map number
    OverGame* screen = open(OverGame::kVictory);
    step();
    // Cleared so that the check below can only see the value set by the press.
    IsMainMenu = false;
    pressContinue(screen);
    // kNone marks a screen that has been left; further presses find no result to act on.
    EXPECT_EQ(screen->kind(), OverGame::kNone);
    EXPECT_TRUE(IsMainMenu);
    TeachLayer* debriefing = nullptr;
    for (engine::Node* child : screen->getChildren())
        if ((debriefing = dynamic_cast<TeachLayer*>(child))) break;
    ASSERT_NE(debriefing, nullptr);
    EXPECT_EQ(debriefing->kind(), 19);
    EXPECT_EQ(debriefing->getZOrder(), 5000);
    // Taken after the first press, so an unchanged count shows that the second tap never reached
    // the button under the dialogue.
    const int played = audio()->count(NullAudioEngine::Kind::PlayEffect, "audio/effect/button.mp3");
    pressContinue(screen);  // the dialogue takes the tap
    EXPECT_EQ(audio()->count(NullAudioEngine::Kind::PlayEffect, "audio/effect/button.mp3"), played);
    // Taps through the dialogue without knowing its number of pages. The limit of ten ends the
    // loop if the scene never changes, and the check after it then fails.
    for (int taps = 0; taps < 10 && director()->getRunningScene() == scene(); ++taps) {
        step(3);
        tap({400, 240});
    }
    step();
    EXPECT_EQ(runningSceneName(), "TexturnLoad");

    // The first half has left the fixture's scene, so the defeat gets a fresh scene and its screen
    // is added there directly instead of through open().
    director()->resetForTests();
    director()->runWithScene(engine::Scene::create());
    setUpMap(2);
    OverGame* lost = OverGame::create(OverGame::kDefeat);
    director()->getRunningScene()->addChild(lost, 4000);
    step();
    pressContinue(lost);
    EXPECT_EQ(lost->kind(), OverGame::kNone);
    pressContinue(lost);  // before the scene changes: no second dialogue, no second leave
    for (engine::Node* child : lost->getChildren()) EXPECT_EQ(dynamic_cast<TeachLayer*>(child), nullptr);
    step();
    EXPECT_EQ(runningSceneName(), "TexturnLoad");
}

TEST_F(OverGameTest, TheScreenSwallowsEveryTouchButItsButtonsStillWork) {
    struct Below : engine::Layer {
        int touches = 0;
        // Counts the touch and then claims it, so a touch that got past the result screen would
        // show in the count.
        bool touchBegan(engine::Touch*, engine::Event*) override { return ++touches, true; }
    };
    auto* below = new Below();
    below->init();
    below->autorelease();
    host()->addChild(below);
    // Registered without swallowing, so this layer does not keep touches from the screen or its
    // buttons.
    director()->getTouchDispatcher()->addTargetedHandler(below, 0, false);

    setUpMap(2);
    OverGame* screen = open(OverGame::kDefeat);
    step();
    // A point away from the buttons: the screen itself has to stop this touch, not a menu.
    tap(engine::Point(700, 50));
    EXPECT_EQ(below->touches, 0);
    pressContinue(screen);
    EXPECT_EQ(screen->kind(), OverGame::kNone);
    EXPECT_EQ(below->touches, 0);
    // The handler was added by hand, so it is taken off by hand before the case ends.
    director()->getTouchDispatcher()->removeDelegate(below);
}

}  // namespace
