/*
 * Drives the pause panel the way the battle does: the director is paused, the panel joins the host
 * scene and isPause is raised, then buttons are tapped at their place on the screen. The tests
 * read the globals, the audio engine's records and the store to see what a button changed. Resume,
 * restart and leave set the director running again, while the music switch keeps the panel open. A
 * scene change shows only after one more frame, so those tests step before they compare scenes.
 */
#include "ResultFixture.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"
#include "hud/Game_stop.h"
#include "state/LevelTable.h"

namespace {

using engine::NullAudioEngine;

// A unit of the battle: a timer that counts and an action that moves it.
struct Unit : engine::Node {
    int ticks = 0;
    void tick(float) { ++ticks; }
};

class GameStopTest : public ResultFixture {
protected:
    // As the battle controls open it: the director paused first.
    Game_stop* open() {
        director()->pause();
        Game_stop* panel = Game_stop::create();
        EXPECT_NE(panel, nullptr);
        host()->addChild(panel, 11);
        // The opener raises isPause here, not the panel; resuming puts it back to 0.
        isPause = 1;
        return panel;
    }
    void press(Game_stop* panel, int tag) {
        // Each button has a menu of its own whose origin is the button's centre, so the world
        // position of (0, 0) is the spot to tap.
        tap(panel->menuOf(tag)->convertToWorldSpace(engine::Point(0, 0)));
    }
};

TEST_F(GameStopTest, ButtonsSitWhereThePlayerExpectsThem) {
    MUSIC_IS_PLAY = 0;
    Game_stop* panel = open();
    const struct {
        int tag;
        engine::Point at;
    } places[] = {{15, {399, 285}}, {19, {443, 337}}, {17, {399, 219}}, {16, {399, 147}}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.tag);
        ASSERT_NE(panel->menuOf(place.tag), nullptr);
        EXPECT_EQ(panel->menuOf(place.tag)->convertToWorldSpace(engine::Point(0, 0)), place.at);
    }
    // The cast relies on the toggle being this menu's first child. Index 0 is the state for music
    // off.
    auto* toggle = static_cast<engine::MenuItemToggle*>(panel->menuOf(19)->getChildren().front());
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    step();
}

TEST_F(GameStopTest, PauseFreezesUnitsWhileThePanelStillTakesTouches) {
    auto* unit = new Unit();
    unit->init();
    unit->autorelease();
    host()->addChild(unit);
    unit->schedule(&Unit::tick, 0.1f);
    unit->runAction(engine::MoveBy::create(10.0f, engine::Point(100, 0)));
    // Let both run first: without ticks and movement before the pause, standing still afterwards
    // would prove nothing.
    step(30);
    const int ticks = unit->ticks;
    const float x = unit->getPositionX();
    ASSERT_GT(ticks, 0);

    Game_stop* panel = open();
    step(120);
    EXPECT_EQ(unit->ticks, ticks);
    EXPECT_EQ(unit->getPositionX(), x);

    // The extra reference keeps the panel alive after it has left its parent, so getParent can
    // still be asked.
    engine::RefPtr<Game_stop> watched(panel);  // resume takes it off the screen
    press(panel, Game_stop::kResume);
    EXPECT_EQ(isPause, 0);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(watched->getParent(), nullptr);
    step(30);
    EXPECT_GT(unit->ticks, ticks);
    EXPECT_GT(unit->getPositionX(), x);
}

TEST_F(GameStopTest, ResumeBringsBackTheStrikeSoundThatWasRunning) {
    MUSIC_IS_PLAY = 1;
    auto* sound = audio();
    struct Case {
        int acMusic;
        bool airRaidResumed;
        bool bombingRestarted;
    };
    // ACMusicID picks what resume does besides bringing back the sound in slot 3: 0 nothing more,
    // 1 the paused sound in slot 2, 2 a new start of the loop in slot 0.
    for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}}) {
        SCOPED_TRACE(c.acMusic);
        ACMusicID = c.acMusic;
        SOUND_EFFECT_ID[2] = sound->playEffect("audio/effect/dazhao1.ogg");
        SOUND_EFFECT_ID[0] = sound->playEffect("audio/effect/dazhao1bomb.ogg", true);
        SOUND_EFFECT_ID[3] = sound->playEffect("audio/effect/HBSound.ogg");
        const unsigned oldLoop = SOUND_EFFECT_ID[0];
        sound->pauseEffect(SOUND_EFFECT_ID[2]);
        sound->pauseEffect(SOUND_EFFECT_ID[3]);
        Game_stop* panel = open();
        step();
        press(panel, Game_stop::kResume);
        EXPECT_EQ(sound->effectState(SOUND_EFFECT_ID[3]), engine::AudioEngine::EffectState::Playing);
        EXPECT_EQ(sound->effectState(SOUND_EFFECT_ID[2]) == engine::AudioEngine::EffectState::Playing,
                  c.airRaidResumed);
        if (c.bombingRestarted) {
            // The old loop is stopped, so only one bombing loop ever plays.
            EXPECT_EQ(sound->effectState(oldLoop), engine::AudioEngine::EffectState::Finished);
            EXPECT_NE(SOUND_EFFECT_ID[0], oldLoop);
            EXPECT_EQ(sound->effectState(SOUND_EFFECT_ID[0]), engine::AudioEngine::EffectState::Playing);
        } else {
            EXPECT_EQ(SOUND_EFFECT_ID[0], oldLoop);
        }
        sound->stopAllEffects();
    }
}

TEST_F(GameStopTest, MusicSwitchSilencesEverythingAndStartsTheBattleTrackAgain) {
    MUSIC_IS_PLAY = 1;
    // A looping effect does not end by itself, so Finished below has to come from the switch.
    const unsigned loop = audio()->playEffect("audio/effect/fire.wav", true);
    Game_stop* panel = open();
    step();
    press(panel, Game_stop::kMusic);
    EXPECT_EQ(MUSIC_IS_PLAY, 0);
    EXPECT_EQ(stored("isMusicPlay"), 0);
    EXPECT_EQ(audio()->count(NullAudioEngine::Kind::StopMusic), 1);
    EXPECT_EQ(audio()->effectState(loop), engine::AudioEngine::EffectState::Finished);
    EXPECT_EQ(panel->getParent(), host());  // the panel stays open
    EXPECT_TRUE(director()->isPaused());

    audio()->clearCalls();
    press(panel, Game_stop::kMusic);
    EXPECT_EQ(MUSIC_IS_PLAY, 1);
    EXPECT_EQ(stored("isMusicPlay"), 1);
    EXPECT_EQ(audio()->musicPath(), "audio/bgMusic/soundGame.ogg");
    EXPECT_TRUE(audio()->musicLoops());
    // Off, the button itself was silent; on again, it is not.
    EXPECT_EQ(audio()->count(NullAudioEngine::Kind::PlayEffect, "audio/effect/button.mp3"), 0);
}

TEST_F(GameStopTest, RestartReplaysTheMapBeingPlayed) {
    // The set-up stores map 6 as content number 5 and map 5 as 6. Restart has to turn the 5 back
    // into map 6 first; taken as a map number it would start map 5 and leave 6 here.
    init_game_for_map(6);
    ASSERT_EQ(GUANKA_SHU, 5);
    Game_stop* panel = open();
    step();
    press(panel, Game_stop::kRestart);
    EXPECT_EQ(GUANKA_SHU, 5);
    EXPECT_EQ(IsSkyOrLand, 2);  // map 6 is the sky level
    EXPECT_FALSE(IsMainMenu);
    EXPECT_FALSE(director()->isPaused());
    step();
    EXPECT_NE(director()->getRunningScene(), scene());
}

TEST_F(GameStopTest, RestartOutsideTheLevelsOnlyResumes) {
    // 0 is no level, so there is nothing to replay and the scene has to stay.
    GUANKA_SHU = 0;
    Game_stop* panel = open();
    step();
    press(panel, Game_stop::kRestart);
    EXPECT_FALSE(director()->isPaused());
    step();
    EXPECT_EQ(director()->getRunningScene(), scene());
}

TEST_F(GameStopTest, LeavingBooksNothingButKeepsTheCoinsPaidPerKill) {
    init_game_for_map(3);
    Coin = 120;
    store()->setIntegerForKey("coin", Coin);  // each kill saves its coins at once
    // Earnings, kills and a mission that a booking would have written. stored returns -999 for a
    // key that was not written, which is how the checks below see that nothing was booked.
    _goal = 400;
    K_bubing = 12;
    TODAYMISSION = 5;
    Game_stop* panel = open();
    step();
    press(panel, Game_stop::kLeave);
    EXPECT_TRUE(IsMainMenu);
    EXPECT_FALSE(director()->isPaused());
    step();
    EXPECT_NE(director()->getRunningScene(), scene());
    EXPECT_EQ(stored("coin"), 120);
    EXPECT_EQ(GOAL, 0);
    EXPECT_EQ(stored("goal"), -999);
    EXPECT_EQ(stored("soldier"), -999);
    EXPECT_EQ(stored("missionKill"), -999);
    EXPECT_EQ(unlock_level, 1);
}

}  // namespace
