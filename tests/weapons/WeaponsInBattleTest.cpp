/*
 * Opens a battle on map 2 with gun sizes 0 to 4 and checks what a held finger sets off. open()
 * picks the gun, down() starts the firing, seconds() lets time pass and up() ends it; the checks
 * between these calls pin down when flashes, casings, blasts and sounds appear. Effects hang on
 * different parents: the machine gun's flash and spark on the battle, its casings on the gun, and
 * the shotgun's spread in the reticle's impacts().
 */
#include "battle/BattleFixture.h"
#include "hud/FenShu.h"
#include "state/globals.h"
#include "weapons/AIM_SG.h"
#include "weapons/Aim_HJ.h"
#include "weapons/Aim_size1.h"
#include "weapons/Fire.h"
#include "weapons/Fire_HJ.h"
#include "weapons/HJ_TX.h"
#include "weapons/JQ_TX.h"
#include "weapons/Player1.h"
#include "weapons/Player2.h"
#include "weapons/Player3.h"
#include "weapons/Zd1.h"
#include "weapons/Zd2.h"

using engine::NullAudioEngine;
using engine::Point;

namespace {

// The five guns as the battle of map 2 sets them up and a finger fires them.
class WeaponsInBattle : public BattleTest {};

TEST_F(WeaponsInBattle, EachGunComesWithItsReticleAndDamage) {
    struct Case {
        int size;
        bool (*gunIs)(WJ*);
        bool (*aimIs)(Aim*);
        // A pointer, so the global is read at the comparison, after open() has run, and not when
        // the table is built.
        const int* damage;
    };
    // Sizes 0 and 1 share a gun class and a reticle class, as do 2 and 3; within such a pair only
    // the damage global tells the rows apart.
    const Case cases[] = {
        {0, [](WJ* g) { return dynamic_cast<Player1*>(g) != nullptr; },
         [](Aim* a) { return dynamic_cast<Aim_size1*>(a) != nullptr; }, &GUN1_HURT},
        {1, [](WJ* g) { return dynamic_cast<Player1*>(g) != nullptr; },
         [](Aim* a) { return dynamic_cast<Aim_size1*>(a) != nullptr; }, &GUN2_HURT},
        {2, [](WJ* g) { return dynamic_cast<Player2*>(g) != nullptr; },
         [](Aim* a) { return dynamic_cast<Aim_HJ*>(a) != nullptr; }, &HJ1_HURT},
        {3, [](WJ* g) { return dynamic_cast<Player2*>(g) != nullptr; },
         [](Aim* a) { return dynamic_cast<Aim_HJ*>(a) != nullptr; }, &HJ2_HURT},
        {4, [](WJ* g) { return dynamic_cast<Player3*>(g) != nullptr; },
         [](Aim* a) { return dynamic_cast<AIM_SG*>(a) != nullptr; }, &GUN3_HURT},
    };
    for (const Case& c : cases) {
        ASSERT_NE(open(2, c.size), nullptr);
        WJ* gun = battle()->gun();
        Aim* aim = battle()->aim();
        ASSERT_NE(gun, nullptr) << c.size;
        ASSERT_NE(aim, nullptr) << c.size;
        EXPECT_TRUE(c.gunIs(gun)) << c.size;
        EXPECT_TRUE(c.aimIs(aim)) << c.size;
        EXPECT_EQ(aim->damage(), *c.damage) << c.size;
        EXPECT_EQ(gun->getZOrder(), 2000);
        EXPECT_FLOAT_EQ(gun->getPositionY(), gun->getContentSize().height / 5) << "hangs below the edge";
        EXPECT_EQ(aim->getPosition(), Point(400, 240));
    }
}

TEST_F(WeaponsInBattle, MachineGunFiresAtTheReticle) {
    open(2, 0);
    MUSIC_IS_PLAY = 1;  // a fresh install has the sound off until the main menu's first launch
    down({520, 300});
    seconds(0.2);
    WJ* gun = battle()->gun();
    Aim* aim = battle()->aim();
    EXPECT_EQ(gun->target(), aim->getPosition()) << "the hit test keeps the target on the reticle";
    EXPECT_EQ(gun->direction(), 6);
    ASSERT_NE(static_cast<Player1*>(gun)->flash(), nullptr);
    EXPECT_EQ(static_cast<Player1*>(gun)->flash()->getParent(), battle());
    EXPECT_EQ(countChildren<JQ_TX>(battle()), 1);
    EXPECT_GT(countChildren<Zd1>(gun), 2);
    EXPECT_GE(audio_->count(NullAudioEngine::Kind::PlayEffect, "audio/effect/fire.wav"), 1);
    up({520, 300});
    // No seconds() call comes between up() and these counts, so lifting the finger must itself
    // take the flash and the spark away.
    EXPECT_EQ(countChildren<Fire>(battle()), 0);
    EXPECT_EQ(countChildren<JQ_TX>(battle()), 0);
}

TEST_F(WeaponsInBattle, RocketLaunchersBlastWhereTheReticleStands) {
    for (int size : {2, 3}) {
        open(2, size);
        down({300, 200});
        seconds(0.9);
        EXPECT_EQ(countChildren<Fire_HJ>(battle()), 0) << "nothing before a second";
        seconds(0.1);
        ASSERT_EQ(countChildren<Fire_HJ>(battle()), 1) << size;
        // Read once the rocket is out, so that the blast found 0.2 s later is compared with where
        // the reticle stood at this moment.
        const Point aimed = battle()->aim()->getPosition();
        seconds(0.2);
        int blasts = 0;
        for (engine::Node* child : battle()->getChildren()) {
            if (auto* blast = dynamic_cast<HJ_TX*>(child)) {
                EXPECT_EQ(blast->getPosition(), aimed);
                EXPECT_EQ(blast->getZOrder(), 1498);
                ++blasts;
            }
        }
        EXPECT_EQ(blasts, 1) << size;
        up({300, 200});
    }
}

TEST_F(WeaponsInBattle, ShotgunPutsItsSpreadUnderTheReticle) {
    open(2, 4);
    // With the sound off, the count of 0 at 0.1 s would pass for the wrong reason. With it on, the
    // two waits bracket the first loop at 0.155 s.
    MUSIC_IS_PLAY = 1;
    down({400, 300});
    seconds(0.1);
    Aim* aim = battle()->aim();
    ASSERT_EQ(aim->impacts()->count(), 1u);
    EXPECT_FLOAT_EQ(aim->impacts()->at<JQ_TX>(0)->getScale(), 0.3f);
    // The cast is unchecked and relies on size 4 giving a Player3, which the first test
    // establishes.
    EXPECT_NE(static_cast<Player3*>(battle()->gun())->leftFlash(), nullptr);
    EXPECT_EQ(audio_->count(NullAudioEngine::Kind::PlayEffect, "jiqiang.mp3"), 0) << "first loop at 0.155 s";
    seconds(0.1);
    EXPECT_EQ(audio_->count(NullAudioEngine::Kind::PlayEffect, "jiqiang.mp3"), 1);
    up({400, 300});
}

}  // namespace
