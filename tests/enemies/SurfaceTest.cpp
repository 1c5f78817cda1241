/*
 * Follows the ground units from spawn through approach, burst and front-line fire to death. One
 * table describes every kind, and most tests loop over it or pick rows by name, so a kind's timing
 * and rewards are stated once. Units grow from scale 0.1 while they approach; arrival shows as
 * sch_shoot being scheduled, and a shot shows as PlayerHasBeenShoot. Tests that need exact times
 * switch off the unit's own burst timer and call my_action themselves. A death is requested with
 * dying = 1 and takes effect on the next stepped frame.
 */
#include "EnemyStage.h"
#include "enemies/Boat.h"
#include "enemies/BoatZJ.h"
#include "enemies/BuBing.h"
#include "enemies/DunBing.h"
#include "enemies/QingBing.h"
#include "enemies/QingjiaC.h"
#include "enemies/SoldierDieBlood.h"
#include "enemies/Tank.h"
#include "enemies/Tank_TX.h"
#include "enemies/ZhuangJiaC.h"

using namespace engine;

namespace {

// Returns the shared base type, so that the factories of all kinds fit the one function pointer
// type in the table.
template <typename T>
SurfaceUnit* make(const char* sheet, float w, float h, Point p) {
    return T::createWithSpriteFrame(SpriteFrame::create(sheet, Rect(0, 0, w, h)), p);
}

// Expected behaviour of one kind. hp, hurt and kills point at globals, so a test reads the values
// the level set-up has put there, not copies taken when the table was built.
struct Kind {
    const char* name;
    SurfaceUnit* (*create)(Point);
    int* hp;
    // approach is in seconds. frontLift is added to a third of the 480 screen height, so a
    // soldier's front lies at 160 + 20 = 180 and the tank's at 200.
    float approach, finalScale, frontLift;
    float* hurt;
    int minCoins, maxCoins;
    int* kills;
    bool vehicle;
    // Each firing frame lasts 0.1 s, or 6 steps at 60 a second.
    int fireFrames;
};

// Several kinds share a counter or a hit point value: the three soldiers all add to K_bubing, and
// the cars and boats to K_cheliang. Kill checks therefore compare with the count taken just
// before.
const Kind kKinds[] = {
    {"BuBing", [](Point p) { return make<BuBing>("npc/bubing_run.png", 50, 96, p); }, &bubing_HP, 20, 1, 20,
     &HURT_NPC1, 6, 11, &K_bubing, false, 3},
    {"QingBing", [](Point p) { return make<QingBing>("npc/qingjiaB_run.png", 50, 96, p); }, &qingjiaB_HP, 20,
     1, 20, &HURT_NPC1, 6, 11, &K_bubing, false, 3},
    {"DunBing", [](Point p) { return make<DunBing>("npc/dunbing_run.png", 54.375f, 96, p); }, &dunbing_HP, 40,
     1, 20, &HURT_NPC1, 6, 13, &K_bubing, false, 4},
    {"ZhuangJiaC", [](Point p) { return make<ZhuangJiaC>("npc/zhuangjiache.png", 102, 108, p); },
     &zhuangjiache_HP, 30, 1, 20, &HURT_NPC3, 10, 19, &K_cheliang, true, 5},
    {"QingjiaC", [](Point p) { return make<QingjiaC>("npc/qingjiache.png", 89, 108, p); }, &qingjiache_HP, 30,
     1, 20, &HURT_NPC2, 6, 13, &K_cheliang, true, 4},
    {"Tank", [](Point p) { return make<Tank>("npc/tank.png", 94, 80, p); }, &tank_HP, 40, 1.5f, 40,
     &HURT_NPC4, 12, 23, &K_tank, true, 5},
    {"Boat", [](Point p) { return make<Boat>("npc/boat.png", 84.25f, 95, p); }, &qingjiache_HP, 30, 1, 20,
     &HURT_NPC2, 6, 13, &K_cheliang, true, 3},
    {"BoatZJ", [](Point p) { return make<BoatZJ>("npc/boatZJ.png", 102, 95, p); }, &zhuangjiache_HP, 30, 1,
     20, &HURT_NPC4, 10, 19, &K_cheliang, true, 4},
};

const Kind& kindNamed(const char* name) {
    for (const Kind& k : kKinds)
        if (std::string(k.name) == name) return k;
    // An unknown name gives the first row, so the names used in the tests have to match the table
    // exactly.
    return kKinds[0];
}

class SurfaceTest : public EnemyStage {
protected:
    // A unit whose own burst timer is off, so the test decides when it bursts.
    SurfaceUnit* spawn(const Kind& k, Point at = {400, 300}) {
        SurfaceUnit* unit = enter(k.create(at));
        if (unit) unit->unschedule(&SurfaceUnit::my_action);
        return unit;
    }
    // A unit starts this timer when it arrives, which makes the timer the sign of arrival.
    static bool atFront(SurfaceUnit* unit) { return unit->isScheduled(&SurfaceUnit::sch_shoot); }
    // Frames until `done` holds, at most `limit`.
    template <typename Done>
    static int framesUntil(Done done, int limit) {
        // If the condition never holds, the result is the limit itself, and the caller's range
        // check on the frame count then fails.
        int n = 0;
        while (!done() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
    void takeOffArmour() {
        // Below zero the vest absorbs nothing, so the drop in health equals the full damage.
        // Clearing the flag as well lets the next shot be noticed.
        G_ARMOR_BLOOD = -1;
        player_blood = 100;
        PlayerHasBeenShoot = false;
    }
};

TEST_F(SurfaceTest, EveryKindStartsSmallOnItsSpawnPointHeadingForItsFront) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        // Uses enter instead of spawn, because the burst timer checked below has to be still
        // running.
        SurfaceUnit* unit = enter(k.create({321, 300}));
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->kind, 1);
        EXPECT_EQ(unit->armoured, k.vehicle ? 1 : 0);
        EXPECT_EQ(unit->hp, *k.hp);
        EXPECT_EQ(unit->getPosition(), Point(321, 300));
        EXPECT_FLOAT_EQ(unit->getScale(), 0.1f);
        EXPECT_GE(unit->front().x, 100);
        EXPECT_LT(unit->front().x, 700);
        EXPECT_FLOAT_EQ(unit->front().y, 480.0f / 3 + k.frontLift);
        EXPECT_GE(unit->burstInterval(), 5);
        EXPECT_LT(unit->burstInterval(), 15);
        EXPECT_TRUE(unit->isScheduled(&SurfaceUnit::my_action));
        // Walks the enum by value, from FireAnimation to Burst, so entries in between are covered
        // as well.
        for (int e = SurfaceUnit::FireAnimation; e <= SurfaceUnit::Burst; ++e)
            EXPECT_NE(unit->action(static_cast<SurfaceUnit::Entry>(e)), nullptr);
    }
}

TEST_F(SurfaceTest, ASpriteFrameOfNothingMakesNoUnit) {
    EXPECT_EQ(BuBing::createWithSpriteFrame(nullptr, {0, 0}), nullptr);
}

TEST_F(SurfaceTest, WithoutABurstEveryKindReachesItsFrontInItsApproachTimeAndFiresEveryThreeSeconds) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        SurfaceUnit* unit = spawn(k);
        // The two checks lie 0.05 s before and after the expected arrival, so it must fall within
        // a window of six frames.
        seconds(k.approach - 0.05);
        EXPECT_FALSE(atFront(unit));
        seconds(0.1);
        ASSERT_TRUE(atFront(unit));
        EXPECT_EQ(unit->getPosition(), unit->front());
        EXPECT_FLOAT_EQ(unit->getScale(), k.finalScale);
        EXPECT_FALSE(unit->isScheduled(&SurfaceUnit::my_action));

        takeOffArmour();
        // At one shot every three seconds this holds exactly two, counted from the arrival just
        // before.
        seconds(6);
        EXPECT_NEAR(player_blood, 100 - 2 * *k.hurt, 1e-4);
        EXPECT_TRUE(PlayerHasBeenShoot);
        unit->dying = 1;  // out of the way of the next kind's shots
        frames(1);
    }
}

// The scale grows evenly from 0.1 to the final scale over the approach: BuBing at 5 s has 0.1 +
// 0.9 * 5 / 20 = 0.325, and Tank at 20 s has 0.1 + 1.4 * 20 / 40 = 0.8.
struct BurstCase {
    const char* kind;
    double burstAt;
    float scale;       // when it bursts
    double remaining;  // seconds from the end of the burst to the front
};

// For the kinds that end at scale 1 the rest takes 20 s times the scale still to grow, whatever
// their full approach: DunBing at 0.4375 needs 20 * 0.5625 = 11.25 s. The tank's rest is 40 s
// times its scale over 1.5 instead, so it grows with a later burst: about 7.3 s after 5 s, but
// 21.3 s after 20 s.
TEST_F(SurfaceTest, AfterABurstTheRestOfTheApproachTakesTheWorkedTime) {
    constexpr BurstCase cases[] = {
        {"BuBing", 5, 0.325f, 13.5},        {"BuBing", 10, 0.55f, 9},
        {"QingBing", 10, 0.55f, 9},         {"DunBing", 15, 0.4375f, 11.25},
        {"DunBing", 5, 0.2125f, 15.75},     {"ZhuangJiaC", 6, 0.28f, 14.4},
        {"QingjiaC", 15, 0.55f, 9},         {"Boat", 6, 0.28f, 14.4},
        {"BoatZJ", 12, 0.46f, 10.8},        {"Tank", 5, 0.275f, 40 * 0.275 / 1.5},
        {"Tank", 20, 0.8f, 40 * 0.8 / 1.5},
    };
    for (const BurstCase& c : cases) {
        const Kind& k = kindNamed(c.kind);
        SCOPED_TRACE(std::string(c.kind) + " bursting at " + std::to_string(c.burstAt));
        SurfaceUnit* unit = spawn(k);
        seconds(c.burstAt);
        EXPECT_NEAR(unit->getScale(), c.scale, 0.002);
        takeOffArmour();
        // Called directly, as the timer would do, to start the burst at the chosen moment.
        unit->my_action(0);
        // The burst plays the firing frames once, then the shot lands.
        const int burst = framesUntil([] { return PlayerHasBeenShoot; }, 120);
        EXPECT_NEAR(burst, k.fireFrames * 6, 1);
        EXPECT_NEAR(player_blood, 100 - *k.hurt, 1e-4);
        // The count starts when the shot lands, so the burst itself is not part of the remaining
        // time. The limit is 60 s of frames.
        const int rest = framesUntil([unit] { return atFront(unit); }, 60 * 60);
        EXPECT_NEAR(rest / 60.0, c.remaining, 0.05);
        EXPECT_EQ(unit->getPosition(), unit->front());
        EXPECT_FLOAT_EQ(unit->getScale(), k.finalScale);
        unit->dying = 1;
        frames(1);
    }
}

TEST_F(SurfaceTest, EverySoldierBurstsOnItsWayBeforeItCanArrive) {
    for (const char* name : {"BuBing", "QingBing", "DunBing"}) {
        SCOPED_TRACE(name);
        // The burst timer stays on here, since its own timing is what is tested.
        SurfaceUnit* unit = enter(kindNamed(name).create({400, 300}));
        takeOffArmour();
        const int first = framesUntil([] { return PlayerHasBeenShoot; }, 60 * 20);
        EXPECT_FALSE(atFront(unit));
        // The shot lands when the firing frames end: an interval of 8 s gives 8.3 s for BuBing.
        // Intervals stay below 15 s, so even DunBing's extra 0.4 s ends well before the shortest
        // approach of 20 s.
        EXPECT_NEAR(first / 60.0, unit->burstInterval() + kindNamed(name).fireFrames * 0.1, 0.05);
        unit->dying = 1;
        frames(1);
    }
}

TEST_F(SurfaceTest, DeathBooksTheKillPlaysTheDeathAndClearsTheAliveFlag) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        SurfaceUnit* unit = spawn(k);
        seconds(3);
        const int killsBefore = *k.kills, coinBefore = Coin, streakBefore = SUCCESSIVE_KILL_ARMOR;
        audio->clearCalls();
        // Tints the unit so that the later check can prove that death restores the plain colour.
        unit->setColor({255, 0, 0});
        unit->dying = 1;
        frames(1);
        // The move from 1 to 2 marks the death as taken up, and with the update unscheduled the
        // kill is not booked again.
        EXPECT_EQ(unit->dying, 2);
        EXPECT_EQ(*k.kills, killsBefore + 1);
        EXPECT_GE(Coin - coinBefore, k.minCoins);
        EXPECT_LE(Coin - coinBefore, k.maxCoins);
        EXPECT_EQ(SUCCESSIVE_KILL_ARMOR, streakBefore + 1);
        EXPECT_EQ(unit->getColor(), Color3B::white());
        EXPECT_FALSE(unit->isScheduled(&SurfaceUnit::my_action));
        EXPECT_FALSE(unit->isUpdateScheduled());
        if (k.vehicle) {
            // The fire is a child of the wreck, so its position is the centre in the wreck's own
            // coordinates.
            auto fires = childrenOf<Tank_TX>(unit);
            ASSERT_EQ(fires.size(), 1u);
            const Size size = unit->getContentSize();
            EXPECT_EQ(fires[0]->getPosition(), Point(size.width / 2, size.height / 2));
            EXPECT_FLOAT_EQ(fires[0]->getScale(), 1.5f);
            EXPECT_GT(backdrop->numberOfRunningActions(), 0u);
            EXPECT_EQ(effectsPlayed("audio/effect/bomb.mp3"), 1);
            seconds(0.85);
            EXPECT_TRUE(childrenOf<Tank_TX>(unit).empty());
        } else {
            // The splash hangs on the battle layer, not on the soldier, so its place and scale are
            // worked out from his. BuBing after 3 s has scale 0.235, which gives a splash of
            // 0.535.
            auto splashes = childrenOf<SoldierDieBlood>(battle);
            ASSERT_EQ(splashes.size(), 1u);
            EXPECT_EQ(splashes[0]->getZOrder(), 998);
            EXPECT_EQ(splashes[0]->getPosition(), unit->getPosition() + Point(0, 10));
            EXPECT_FLOAT_EQ(splashes[0]->getScale(), unit->getScale() + 0.3f);
            EXPECT_EQ(splashes[0]->splash()->getBlendFunc(), BlendFunc::additive());
            EXPECT_EQ(audio->calls().size(), 1u);  // one death cry
            seconds(0.45);
            EXPECT_TRUE(childrenOf<SoldierDieBlood>(battle).empty());
        }
        // Dying frames (or the wreck) for 1 s, the fade-out for 0.5 s.
        frames(static_cast<int>(1.5 * 60) - (k.vehicle ? 51 : 27) - 3);
        // Both branches meet at frame 88: 1 + 51 + 36 for a vehicle, 1 + 27 + 60 for a soldier.
        // That is just short of the 90 frames of death and fade-out; five more go past it.
        EXPECT_EQ(unit->alive, 1);
        frames(5);
        EXPECT_EQ(unit->alive, 0);
        EXPECT_EQ(unit->getOpacity(), 0);
        // The layer and the array both let go of the unit here, so it must not be used after these
        // two calls.
        battle->removeChild(unit);
        npc_arr->removeObject(unit);
    }
}

TEST_F(SurfaceTest, ABloodSplashWithoutItsPicturesStillPlaysAndRemovesItself) {
    // The cache has to be emptied too, or pictures loaded earlier could still be found after the
    // resource root has changed.
    TextureCache::getInstance()->resetForTests();
    FileUtils::getInstance()->setResourceRoot(dataDir());  // no pictures there
    auto* splash = SoldierDieBlood::create();
    ASSERT_NE(splash, nullptr);
    battle->addChild(splash, 998);
    // Still there at 0.35 s and gone at 0.45 s: the splash keeps its normal length without
    // pictures.
    seconds(0.35);
    EXPECT_EQ(splash->getParent(), battle);
    seconds(0.1);
    EXPECT_TRUE(childrenOf<SoldierDieBlood>(battle).empty());
}

TEST_F(SurfaceTest, ABurstCutByDeathDoesNoDamage) {
    SurfaceUnit* unit = spawn(kindNamed("BuBing"));
    seconds(4);
    takeOffArmour();
    // Puts some armour back, so that a stray shot would show in the vest as well as in the health.
    G_ARMOR_BLOOD = 10;
    unit->my_action(0);
    // The damage comes at the end of the burst, so a death after 10 of the 18 frames must cancel a
    // shot already under way.
    frames(10);  // the burst lasts 18 frames
    unit->dying = 1;
    // Long enough for the rest of the burst and for the whole 1.5 s of dying and fading.
    seconds(2);
    EXPECT_FLOAT_EQ(player_blood, 100);
    EXPECT_FLOAT_EQ(G_ARMOR_BLOOD, 10);
    EXPECT_FALSE(PlayerHasBeenShoot);
    EXPECT_EQ(unit->alive, 0);
}

TEST_F(SurfaceTest, AKillAtTheFrontStopsItsFireAtOnce) {
    SurfaceUnit* unit = spawn(kindNamed("Tank"));
    seconds(41);
    ASSERT_TRUE(atFront(unit));
    unit->dying = 1;
    frames(1);
    EXPECT_FALSE(atFront(unit));
    takeOffArmour();
    // Longer than the three seconds between shots, so a timer left running would have fired at
    // least once.
    seconds(4);
    EXPECT_FLOAT_EQ(player_blood, 100);
}

// marksTheShot tells the two quiet states apart: in a decided battle the shot still sets
// PlayerHasBeenShoot, in a preview it does not, and neither does damage.
struct QuietCase {
    const char* what;
    bool inBattle;
    int isWin;
    bool marksTheShot;
};

TEST_F(SurfaceTest, ShotsOfAPreviewOrOfADecidedBattleDoNoDamage) {
    constexpr QuietCase cases[] = {
        {"mercenary camp preview", false, 0, false},
        {"battle won", true, 1, true},
        {"battle lost", true, 2, true},
    };
    for (const QuietCase& c : cases) {
        SCOPED_TRACE(c.what);
        SurfaceUnit* unit = spawn(kindNamed("BuBing"));
        seconds(20.1);
        ASSERT_TRUE(atFront(unit));
        IS_PLAY_SOUND_AT_GAME = c.inBattle;
        isWin = c.isWin;
        // The mercenary joins with armour and health of his own, so a shot that fell to him
        // instead of the player would be noticed too.
        MERCENARY_IS_ZB = true;
        MERCENARY_ARMOR = 30;
        MERCENARY_BLOOD = 30;
        G_ARMOR_BLOOD = 10;
        player_blood = 100;
        PlayerHasBeenShoot = false;
        IsShootMe = false;
        // Ten shots, enough for the random choice of target to matter.
        seconds(30);
        EXPECT_FLOAT_EQ(player_blood, 100);
        EXPECT_FLOAT_EQ(G_ARMOR_BLOOD, 10);
        EXPECT_FLOAT_EQ(MERCENARY_ARMOR, 30);
        EXPECT_FLOAT_EQ(MERCENARY_BLOOD, 30);
        EXPECT_EQ(PlayerHasBeenShoot, c.marksTheShot);
        // shootMe sets this flag at random, so a decided battle may leave it either way; only the
        // preview has a fixed result.
        if (!c.marksTheShot) {
            EXPECT_FALSE(IsShootMe);
        }
        unit->dying = 1;
        frames(1);
        // Puts back a running battle, so that the next case's unit makes its approach under normal
        // conditions.
        IS_PLAY_SOUND_AT_GAME = true;
        isWin = 0;
    }
}

}  // namespace
