// Touches, item buttons, strikes, the back key and the tutorial's stocks, through the real scene.
#include "battle/BattleFixture.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "hud/FenShu.h"
#include "weapons/Aim.h"
#include "weapons/HJ_TX.h"
#include "weapons/Player1.h"

using engine::NullAudioEngine;
using engine::Point;

namespace {
// A spot clear of the buttons, so a press here goes to the gun.
constexpr Point kField{400, 300};
constexpr Point kAirRaidButton{30, 300};
constexpr Point kNuclearButton{30, 171};
}  // namespace

// The second finger's touch is sent with its own id while the first is still down. It must not
// start a fire of its own, but its release stops the running one.
TEST_F(BattleTest, OneFingerFiresASecondIsIgnored) {
    open(2, 0);
    Game_Layer* layer = battle();
    down(kField);
    EXPECT_TRUE(layer->touchHeld());
    EXPECT_TRUE(layer->isScheduled(&Game_Layer::PZ_update));
    EXPECT_TRUE(layer->isScheduled(&Game_Layer::ScheduleOfShoot));
    // Goes straight to the dispatcher, since the touch has to carry id 1 instead of being taken
    // for the first finger.
    director()->getTouchDispatcher()->touchesBegan(1, {600, 200});
    director()->getTouchDispatcher()->touchesEnded(1, {600, 200});
    // The second finger's release ends the hold as any release does.
    EXPECT_FALSE(layer->isScheduled(&Game_Layer::PZ_update));
    up(kField);
    EXPECT_FALSE(layer->touchHeld());
}

TEST_F(BattleTest, ShotsGoWhereTheReticlePoints) {
    open(2, 0);
    Game_Layer* layer = battle();
    down(kField);
    // Gives the reticle and the gun time to follow the press before their positions are compared.
    frames(2);
    EXPECT_EQ(layer->gun()->target(), layer->aim()->getPosition());
    up(kField);
}

TEST_F(BattleTest, PressReleasedWithinTheFirstTickMakesNoFlash) {
    open(2, 0);
    auto* gun = dynamic_cast<Player1*>(battle()->gun());
    ASSERT_NE(gun, nullptr);
    down(kField);
    // Much shorter than the 0.1 s between the gun's shots, so the release comes before the first
    // one.
    seconds(0.03);
    up(kField);
    // Long enough for a shot left scheduled by mistake to go off and show itself in the flash or
    // the belt.
    seconds(0.2);
    EXPECT_EQ(gun->flash(), nullptr);
    EXPECT_EQ(g_nBullet, 100);
}

TEST_F(BattleTest, RocketPressShorterThanASecondFiresNothing) {
    // Gun 2 is the rocket launcher: ten rounds in the magazine and no sliding ammo bar.
    open(2, 2);
    EXPECT_EQ(battle()->magazine(), 10);
    EXPECT_EQ(battle()->ammoBar(), nullptr);
    down(kField);
    seconds(0.9);
    up(kField);
    // Waits past the one-second mark counted from the press, so a launch that was merely delayed
    // would be caught.
    seconds(0.5);
    EXPECT_EQ(HJ_tx_arr->count(), 0u);
    EXPECT_EQ(g_nBullet, 10);

    // Held past the second, one rocket bursts where the reticle stood.
    down(kField);
    seconds(1.3);
    up(kField);
    std::vector<HJ_TX*> blasts;
    for (engine::Node* child : battle()->getChildren())
        if (auto* blast = dynamic_cast<HJ_TX*>(child)) blasts.push_back(blast);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_NEAR(blasts[0]->getPositionX(), battle()->aim()->getPositionX(), 0.01);
}

TEST_F(BattleTest, WeaponStateTwoWaitsForTheNextPress) {
    open(2, 0);
    // The weapon states are 0 for empty and reloading, 1 for ready, and 2 for reloaded but waiting
    // for a new press.
    g_nWeaponStatus = 2;
    move(kField);  // a move with no press is ignored while reloaded
    EXPECT_EQ(g_nWeaponStatus, 2);
    down(kField);
    EXPECT_EQ(g_nWeaponStatus, 1);
    EXPECT_TRUE(battle()->isScheduled(&Game_Layer::ScheduleOfShoot));
    up(kField);
}

TEST_F(BattleTest, ReleaseInReloadedStateStillEndsTheFire) {
    open(2, 0);
    Game_Layer* layer = battle();
    down(kField);
    // Changing the state behind the layer's back checks that the release handler clears the hold
    // and both timers whatever the weapon state, and leaves the 2 alone for the next press.
    g_nWeaponStatus = 2;  // as after a reload pressed while firing
    up(kField);
    EXPECT_EQ(g_nWeaponStatus, 2);
    EXPECT_FALSE(layer->touchHeld());
    EXPECT_FALSE(layer->isScheduled(&Game_Layer::PZ_update));
    EXPECT_FALSE(layer->isScheduled(&Game_Layer::ScheduleOfShoot));
}

TEST_F(BattleTest, AirRaidLaunchesWhenATouchEndsOnItsButton) {
    MUSIC_IS_PLAY = 1;
    // Stocks go into the store before open(), because the battle reads them from there when it is
    // built.
    store()->setIntegerForKey("KXShu", 2);
    // With this mission set, the air raid has to raise MISSIONKILL, checked below.
    TODAYMISSION = 6;
    open(2, 0);
    Game_Layer* layer = battle();
    ASSERT_EQ(kx_shu, 2);
    down(kAirRaidButton);
    EXPECT_TRUE(layer->touchHeld());  // the press fires as any other
    EXPECT_FALSE(layer->airRaidRunning());
    up(kAirRaidButton);
    EXPECT_TRUE(layer->airRaidRunning());
    // The stock drops in memory and in the store at once, at launch and not at the end of the
    // raid.
    EXPECT_EQ(kx_shu, 1);
    EXPECT_EQ(stored("KXShu"), 1);
    EXPECT_EQ(MISSIONKILL, 1);
    EXPECT_EQ(ACMusicID, 1);
    EXPECT_EQ(audio_->count(NullAudioEngine::Kind::PlayEffect, "audio/effect/dazhao1.ogg"), 1);
    // The cover starts full at launch and is back at 0 when the raid is over.
    EXPECT_FLOAT_EQ(layer->kxCoolDown()->getPercentage(), 100);

    // The stock still holds one, so it is the running raid that refuses this press and not an
    // empty supply.
    down(kAirRaidButton);  // blocked while it runs
    up(kAirRaidButton);
    EXPECT_EQ(kx_shu, 1);

    seconds(2.6);
    EXPECT_EQ(ACMusicID, 2);
    EXPECT_EQ(audio_->count(NullAudioEngine::Kind::PlayEffect, "audio/effect/dazhao1bomb.ogg"), 1);
    // Together with the 2.6 s before, 9.6 s have passed, more than the 9 s that 100 ticks take.
    seconds(7.0);  // 100 ticks of 0.09 s
    EXPECT_FALSE(layer->airRaidRunning());
    EXPECT_EQ(ACMusicID, 0);
    EXPECT_FLOAT_EQ(layer->kxCoolDown()->getPercentage(), 0);
}

TEST_F(BattleTest, NuclearStrikeCoolsDownFor15Seconds) {
    store()->setIntegerForKey("HBShu", 1);
    open(2, 0);
    Game_Layer* layer = battle();
    down(kNuclearButton);
    up(kNuclearButton);
    EXPECT_TRUE(layer->nuclearRunning());
    EXPECT_EQ(hb_shu, 0);
    EXPECT_EQ(stored("HBShu"), 0);
    // Still running at 14.5 s and over at 15.2 s, which brackets the 15 s cool-down.
    seconds(14.5);
    EXPECT_TRUE(layer->nuclearRunning());
    seconds(0.7);
    EXPECT_FALSE(layer->nuclearRunning());
}

TEST_F(BattleTest, SkyLevelHasOnlyTheHealthPackAndTheCoins) {
    open(6, 0);  // map 6 is the sky battle
    Game_Layer* layer = battle();
    // Button tags used by these tests: 1 pause, 2 health pack, 4 grenade, 5 flare, 7 reload.
    EXPECT_NE(layer->buttonByTag(2), nullptr);
    EXPECT_EQ(layer->buttonByTag(4), nullptr);
    EXPECT_EQ(layer->buttonByTag(5), nullptr);
    EXPECT_EQ(layer->kxButton(), nullptr);
    EXPECT_EQ(layer->hbButton(), nullptr);
    EXPECT_NE(layer->coinCounter(), nullptr);
    EXPECT_NE(layer->bloodCounter(), nullptr);
}

TEST_F(BattleTest, HealthPackHealsAndEmptyStockWritesZero) {
    store()->setIntegerForKey("BloodShu", 1);
    open(2, 0);
    player_blood = 30;
    press(2);
    EXPECT_FLOAT_EQ(player_blood, 100);
    EXPECT_EQ(player_blood_shu, 0);
    // The slots of this array are 0 for the health pack, 1 for armour, 2 for the grenade and 3 for
    // the flare.
    EXPECT_TRUE(GAIN_SUPPLY_USE[0]);
    EXPECT_EQ(stored("BloodShu"), 0);
    EXPECT_EQ(battle()->bloodCounter()->shownValue(), 0);

    player_blood = 30;
    // A stock below zero counts as empty: the press heals nothing and sets the count to 0.
    player_blood_shu = -2;
    press(2);
    EXPECT_FLOAT_EQ(player_blood, 30);
    EXPECT_EQ(player_blood_shu, 0);
}

TEST_F(BattleTest, GrenadeAndFlareButtonsSpendTheirStock) {
    store()->setIntegerForKey("ShouLeiShu", 2);
    store()->setIntegerForKey("FlareShu", 2);
    open(9, 0);  // a night level with a flare button
    press(4);
    EXPECT_EQ(shoulei_shu, 1);
    EXPECT_EQ(stored("ShouLeiShu"), 1);
    EXPECT_TRUE(GAIN_SUPPLY_USE[2]);
    press(5);
    EXPECT_EQ(flare_shu, 1);
    EXPECT_EQ(stored("FlareShu"), 1);
    EXPECT_TRUE(GAIN_SUPPLY_USE[3]);
    // With nothing left the press must not take the count to -1.
    shoulei_shu = 0;
    press(4);
    EXPECT_EQ(shoulei_shu, 0);
}

TEST_F(BattleTest, ButtonsDoNothingOnceTheBattleIsOver) {
    store()->setIntegerForKey("BloodShu", 3);
    open(2, 0);
    // 3 marks a battle already won but still in its closing seconds; the buttons are refused from
    // then on, pause included.
    isWin = 3;
    press(2);
    EXPECT_EQ(player_blood_shu, 3);
    press(1);
    EXPECT_FALSE(director()->isPaused());
}

TEST_F(BattleTest, PauseButtonAndBackKeyOpenOnePause) {
    open(2, 0);
    press(1);
    EXPECT_TRUE(director()->isPaused());
    EXPECT_EQ(isPause, 1);
    director()->getKeypadDispatcher()->dispatchBackClicked();
    EXPECT_EQ(isPause, 1);  // no second panel over the first

    // The pause is undone by hand, in the director and in the flag, since a flag left at 1 would
    // make the back key do nothing.
    director()->resume();
    isPause = 0;
    director()->getKeypadDispatcher()->dispatchBackClicked();
    EXPECT_TRUE(director()->isPaused());
    EXPECT_EQ(isPause, 1);
}

TEST_F(BattleTest, TutorialStocksLiveInMemoryOnly) {
    // Each stored amount differs from the 1 or 0 the lesson hands out, so a lesson value written
    // to the store would show up below.
    store()->setIntegerForKey("BloodShu", 5);
    store()->setIntegerForKey("ArmorShu", 3);
    store()->setIntegerForKey("ShouLeiShu", 4);
    store()->setIntegerForKey("HBShu", 6);
    store()->setIntegerForKey("KXShu", 7);
    store()->setFloatForKey("ArmorBlood", 70);
    ENTER_TEACH = 0;  // as a lesson left half-way would leave it
    // Map 1 is the tutorial. Opening it must set ENTER_TEACH again and give the lesson's own
    // stocks in memory.
    open(1);
    EXPECT_EQ(player_size, 0);
    EXPECT_TRUE(ENTER_TEACH);
    EXPECT_EQ(player_blood_shu, 1);
    EXPECT_EQ(shoulei_shu, 1);
    EXPECT_EQ(hb_shu, 1);
    EXPECT_EQ(kx_shu, 1);
    EXPECT_EQ(player_armor, 0);

    player_blood_shu = 0;
    press(2);  // outside its lesson step the button does nothing
    EXPECT_EQ(player_blood_shu, 0);
    // Runs a good number of frames, so that anything the main loop saves by itself has had its
    // chance.
    seconds(0.5);
    EXPECT_EQ(stored("BloodShu"), 5);
    EXPECT_EQ(stored("ArmorShu"), 3);
    EXPECT_EQ(stored("ShouLeiShu"), 4);
    EXPECT_EQ(stored("HBShu"), 6);
    EXPECT_EQ(stored("KXShu"), 7);
    EXPECT_EQ(stored("ArmorBlood"), 70);

    // The next battle finds the player's own vest as it was.
    open(2, 0);
    // Read back from the store, which shows that the lesson's armour of 0 did not replace it.
    EXPECT_EQ(player_armor, 3);
    EXPECT_FLOAT_EQ(G_ARMOR_BLOOD, 70);
}

TEST_F(BattleTest, LeavingTheBattleEmptiesItsListsAndBringsTheMenuMusic) {
    MUSIC_IS_PLAY = 1;
    open(3, 0);  // the sea level fills someObject
    EXPECT_GT(someObject->count(), 0u);
    EXPECT_EQ(layer_arr->count(), 1u);
    EXPECT_EQ(audio_->musicPath(), "audio/bgMusic/soundGame.ogg");
    EXPECT_TRUE(MUSIC_BACKGROUND_PLAY[1]);
    Game_Layer* layer = battle();
    // Replacing the scene drops its hold on the layer; this extra reference keeps the pointer
    // valid for the check below and is given back at the end.
    layer->retain();
    director()->replaceScene(engine::Scene::create());
    // The director swaps scenes on its next frame, so the lists are looked at after it.
    frames(1);
    EXPECT_EQ(someObject->count(), 0u);
    EXPECT_EQ(layer_arr->count(), 0u);
    EXPECT_EQ(npc_arr->count(), 0u);
    EXPECT_FALSE(director()->getTouchDispatcher()->isRegistered(layer));
    EXPECT_EQ(audio_->musicPath(), "audio/bgMusic/menu.mp3");
    EXPECT_TRUE(MUSIC_BACKGROUND_PLAY[0]);
    EXPECT_FALSE(MUSIC_BACKGROUND_PLAY[1]);
    layer->release();
}

TEST_F(BattleTest, TappingAButtonReachesItsHandlerAndFiresNothing) {
    store()->setIntegerForKey("BloodShu", 2);
    open(2, 0);
    player_blood = 40;
    // A real touch at the button's place, unlike press(), also shows that the button takes the
    // touch before the layer can fire.
    down({754, 300});  // the health pack on a day level
    EXPECT_FALSE(battle()->touchHeld());
    up({754, 300});
    EXPECT_FLOAT_EQ(player_blood, 100);
    EXPECT_EQ(player_blood_shu, 1);

    down({761, 445});  // pause
    up({761, 445});
    EXPECT_TRUE(director()->isPaused());
    EXPECT_EQ(isPause, 1);
}
