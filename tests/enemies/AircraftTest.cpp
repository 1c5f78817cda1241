/*
 * Plays the helicopters, the fighter and its missile on an enemy stage by stepping time and
 * reading back positions, health, armour, coins and the battle's children. Deaths are forced by
 * setting a unit's dying flag or hit points and then stepping a frame, which lets the unit run its
 * own death. The waits add up within a test, so changing one shifts what later checks see. Tests
 * that loop over cases clear the units and reset the globals they changed before the next round.
 */
#include <cmath>
#include <numbers>

#include "EnemyStage.h"
#include "enemies/Air_TX.h"
#include "enemies/Air_ZD.h"
#include "enemies/Air_plane.h"
#include "enemies/BattleAirMissile.h"
#include "enemies/Wuzhi.h"
#include "enemies/Xiaoniao.h"

using namespace engine;

namespace {

// Hit points and damage are held as pointers, so a test compares with the value in force when it
// runs, not the one at program start.
struct HeliCase {
    const char* name;
    Helicopter* (*create)(Point);
    int* hp;
    float* damage;
    // Both ends are inclusive, as the tests compare with GE and LE.
    int minCoins, maxCoins;
};

const HeliCase kHelis[] = {
    {"Wuzhi",
     [](Point p) -> Helicopter* {
         return Wuzhi::createWithSpriteFrame(SpriteFrame::create("npc/wuzhi.png", Rect(228, 0, 228, 91)), p);
     },
     &wuzhi_HP, &HURT_NPC6, 10, 19},
    {"Xiaoniao",
     [](Point p) -> Helicopter* {
         return Xiaoniao::createWithSpriteFrame(
             SpriteFrame::create("npc/xiaoniao.png", Rect(150, 0, 150, 57)), p);
     },
     &xiaoniao_HP, &HURT_NPC5, 6, 13},
};

class AircraftTest : public EnemyStage {
protected:
    // The default height is the line aircraft start on in the battle: 480 / 2 + 150 = 390.
    Air_plane* plane(Point at = {300, 390}) {
        return enter(
            Air_plane::createWithTexture(TextureCache::getInstance()->addImage("npc/air_plane1.png"), at));
    }
    std::vector<BattleAirMissile*> missiles() const { return childrenOf<BattleAirMissile>(battle); }
};

TEST_F(AircraftTest, AHelicopterFliesToItsHoverPointThenSwaysBetweenItAndTheSwayPoint) {
    for (const HeliCase& c : kHelis) {
        SCOPED_TRACE(c.name);
        Helicopter* heli = enter(c.create({350, 390}));
        ASSERT_NE(heli, nullptr);
        EXPECT_EQ(heli->kind, 2);
        EXPECT_EQ(heli->armoured, 1);
        EXPECT_EQ(heli->hp, *c.hp);
        // The points are drawn at random, so the checks below test ranges and how the points
        // relate. The hover height lies from 365 up to, but not including, 465.
        const Point p = heli->hoverPoint(), b = heli->swayPoint(), ctl = heli->controlPoint();
        EXPECT_EQ(p.x, 350);
        EXPECT_GE(p.y, 240 + 125);
        EXPECT_LT(p.y, 240 + 225);
        EXPECT_EQ(b.y, p.y);
        EXPECT_GE(b.x, 300);
        EXPECT_LT(b.x, 400);
        // The control point is midway across: a sway point at x 380 gives 365. It hangs 20 to 60
        // below the hover point, which makes the path dip.
        EXPECT_FLOAT_EQ(ctl.x, 350 + (b.x - 350) / 2);
        EXPECT_LE(ctl.y, p.y - 20);
        EXPECT_GT(ctl.y, p.y - 60);
        EXPECT_EQ(heli->tiltTarget(), Point(ctl.x, 960));

        // Flying in takes 15 seconds and each sway leg five. The extra hundredths carry the clock
        // past the frame where one leg hands over to the next.
        seconds(15.02);
        EXPECT_EQ(heli->legFlag(), 1);
        EXPECT_NEAR(heli->getScale(), 1.0f, 0.01f);
        EXPECT_TRUE(heli->isScheduled(&Helicopter::my_update));
        // Halfway out it has dipped towards the control point and leans towards the point above it.
        seconds(2.5);
        // The control point is at least 20 lower than both ends, so a dip of 5 tells the curve
        // from a straight flight.
        EXPECT_LT(heli->getPositionY(), p.y - 5);
        const Point at = heli->getPosition();
        // Measured from the vertical, clockwise positive, hence x before y in atan2: a target 28
        // to the right and 560 up gives about 2.9 degrees.
        const float lean = std::atan2(ctl.x - at.x, 960 - at.y) * 180 / std::numbers::pi_v<float>;
        EXPECT_NEAR(heli->getRotation(), lean, 0.5f);
        seconds(2.55);
        EXPECT_NEAR(heli->getPositionX(), b.x, 1.5f);
        EXPECT_NEAR(heli->getPositionY(), b.y, 1.5f);
        // The flag is 1 on the way out to the sway point and 0 on the way back.
        EXPECT_EQ(heli->legFlag(), 0);
        seconds(5);
        EXPECT_NEAR(heli->getPositionX(), p.x, 1.5f);
        EXPECT_NEAR(heli->getPositionY(), p.y, 1.5f);
        EXPECT_EQ(heli->legFlag(), 1);
        heli->removeFromParent();
        npc_arr->removeAllObjects();
    }
}

TEST_F(AircraftTest, EveryFiveSecondsAHelicopterFiresAPairOfBulletsThatWearArmourOrHealth) {
    for (const HeliCase& c : kHelis) {
        SCOPED_TRACE(c.name);
        Helicopter* heli = enter(c.create({350, 390}));
        // Stops just short of five seconds, so the single frame that follows must bring the first
        // volley.
        seconds(4.99);
        EXPECT_TRUE(childrenOf<Air_ZD>(battle).empty());
        frames(1);
        // Still flying in: it fires from where it is.
        auto bullets = childrenOf<Air_ZD>(battle);
        ASSERT_EQ(bullets.size(), 2u);
        // The offset comes from the content width, whatever the scale: a frame 228 wide puts the
        // bullets 57 to either side.
        const float quarter = heli->getContentSize().width / 4;
        EXPECT_NEAR(bullets[0]->getPositionX(), heli->getPositionX() - quarter, 3);
        EXPECT_NEAR(bullets[1]->getPositionX(), heli->getPositionX() + quarter, 3);
        for (Air_ZD* bullet : bullets) {
            EXPECT_EQ(bullet->getZOrder(), 2001);
            EXPECT_FLOAT_EQ(bullet->damage(), *c.damage);
        }
        // The battle's state does not stop them. Armour at exactly 0 takes all of the first
        // bullet and goes below 0, so the second one hits health in full.
        isWin = 1;
        G_ARMOR_BLOOD = 0;
        player_blood = 100;
        seconds(0.55);
        EXPECT_TRUE(childrenOf<Air_ZD>(battle).empty());
        EXPECT_FLOAT_EQ(G_ARMOR_BLOOD, -*c.damage);
        EXPECT_FLOAT_EQ(player_blood, 100 - *c.damage);
        EXPECT_TRUE(PlayerHasBeenShoot);
        // Armour of 3 is still not below 0 after the first bullet, so the second wears it too and
        // health stays as it was. The wait runs from 5.55 to 10.55 seconds, past the second volley
        // and its landing.
        G_ARMOR_BLOOD = 3;
        seconds(5);
        EXPECT_FLOAT_EQ(G_ARMOR_BLOOD, 3 - 2 * *c.damage);
        EXPECT_FLOAT_EQ(player_blood, 100 - *c.damage);
        isWin = 0;
        // The blast this leaves behind does not disturb the next round, which looks for bullets
        // only.
        heli->dying = 1;
        frames(1);
        heli->removeFromParent();
        npc_arr->removeAllObjects();
    }
}

TEST_F(AircraftTest, AHelicopterKilledMidLegExplodesWhereItIsAndFiresNoMore) {
    for (const HeliCase& c : kHelis) {
        SCOPED_TRACE(c.name);
        Helicopter* heli = enter(c.create({350, 390}));
        // 17.3 seconds is 2.3 into the first sway leg; with the half second after it the clock
        // stands at 17.8, between the volleys of 15 and 20 seconds.
        seconds(17.3);
        seconds(0.5);  // the volley of 15 s has landed
        ASSERT_TRUE(childrenOf<Air_ZD>(battle).empty());
        // Kills and coins run on from one helicopter to the next, so only the differences are
        // checked.
        const int killsBefore = K_airplane, coinBefore = Coin;
        heli->dying = 1;
        frames(1);
        const Point where = heli->getPosition();
        EXPECT_EQ(heli->alive, 0);
        // Setting 1 asks for the death; the helicopter answers within the frame by moving to 2,
        // clearing alive and booking one kill.
        EXPECT_EQ(heli->dying, 2);
        EXPECT_EQ(K_airplane, killsBefore + 1);
        EXPECT_GE(Coin - coinBefore, c.minCoins);
        EXPECT_LE(Coin - coinBefore, c.maxCoins);
        EXPECT_GT(backdrop->numberOfRunningActions(), 0u);
        auto blasts = childrenOf<Air_TX>(battle);
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0]->getPosition(), where);
        EXPECT_FLOAT_EQ(blasts[0]->getScale(), heli->getScale() + 0.5f);
        EXPECT_EQ(blasts[0]->getBlendFunc(), BlendFunc::additive());
        // The main loop takes the wreck away; no volley follows, and the blast ends itself.
        heli->removeFromParent();
        npc_arr->removeObject(heli);
        // Runs to about 23.8 seconds, past the volley that would have come at 20.
        seconds(6);
        EXPECT_TRUE(childrenOf<Air_ZD>(battle).empty());
        EXPECT_TRUE(childrenOf<Air_TX>(battle).empty());
    }
}

TEST_F(AircraftTest, TheFighterClimbsOutInFiveSecondsAndLaunchesItsMissileAtTwo) {
    Air_plane* fighter = plane({300, 390});
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->kind, 0);
    EXPECT_EQ(fighter->armoured, 1);
    EXPECT_EQ(fighter->hp, airplane_HP);
    // One frame short of the launch, as the next step shows.
    seconds(1.99);
    EXPECT_TRUE(missiles().empty());
    frames(1);
    auto launched = missiles();
    ASSERT_EQ(launched.size(), 1u);
    BattleAirMissile* missile = launched[0];
    EXPECT_EQ(missile->getZOrder(), 998);
    EXPECT_EQ(missile->owner, battle);
    // The missile counts as an enemy in its own right, listed beside the fighter that launched it.
    EXPECT_TRUE(npc_arr->containsObject(missile));
    EXPECT_NEAR(missile->getScale(), fighter->getScale(), 0.01f);
    // Brings the clock to just over five seconds, when the climb has ended half the fighter's
    // height above the 480 line.
    seconds(3.05);
    EXPECT_EQ(fighter->alive, 0);
    EXPECT_FLOAT_EQ(fighter->getPositionY(), 480 + fighter->getContentSize().height / 2);
    EXPECT_EQ(missiles().size(), 1u);  // one missile only
}

TEST_F(AircraftTest, AFighterShotDownBeforeTwoSecondsLaunchesNothing) {
    Air_plane* fighter = plane();
    seconds(1);
    const int killsBefore = K_airplane, coinBefore = Coin;
    fighter->dying = 1;
    frames(1);
    EXPECT_EQ(fighter->alive, 0);
    EXPECT_EQ(K_airplane, killsBefore + 1);
    EXPECT_GE(Coin - coinBefore, 12);
    EXPECT_LE(Coin - coinBefore, 23);
    EXPECT_EQ(childrenOf<Air_TX>(battle).size(), 1u);
    // Passes the two-second mark by a wide margin, so a launch still pending would show.
    seconds(3);
    EXPECT_TRUE(missiles().empty());
}

TEST_F(AircraftTest, TheMissileNeedsMoreHitsOnLaterContent) {
    // The steps grow by 10 each time: 10, 20, 30, then 40 more.
    constexpr int expected[] = {10, 20, 40, 70, 110};
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(BattleAirMissile::hitPointsFor(n), expected[n - 1]);
    for (int map : {1, 3}) {
        openLevel(map);
        auto* missile = BattleAirMissile::create(TextureCache::getInstance()->addImage("bt/missile.png"),
                                                 {300, 350}, 0.5f);
        ASSERT_NE(missile, nullptr);
        EXPECT_EQ(missile->hp, BattleAirMissile::hitPointsFor(GUANKA_SHU));
        EXPECT_EQ(missile->hp, map == 1 ? 10 : 40);
    }
}

struct MissileCase {
    const char* what;
    float armour;
    int isWin;
    // -1 means one full hit and 0 none: starting armour of 5 ends at 5 - HURT_NPC7. A hit goes
    // wholly to armour or wholly to health, and is never split.
    float armourAfter, bloodAfter;  // multiples of HURT_NPC7
};

TEST_F(AircraftTest, AMissileThatArrivesHitsArmourOrHealthWhateverTheBattleAndTheDyingFlag) {
    constexpr MissileCase cases[] = {
        {"armour up", 5, 0, -1, 0},
        {"armour exactly 0", 0, 0, -1, 0},
        {"armour spent", -1, 0, 0, -1},
        {"battle already lost", -1, 2, 0, -1},
    };
    for (const MissileCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* missile = enter(BattleAirMissile::create(
            TextureCache::getInstance()->addImage("bt/missile.png"), {300, 350}, 0.5f));
        missile->dying = 1;  // as a nuclear blast leaves it: no effect on the missile
        G_ARMOR_BLOOD = c.armour;
        player_blood = 100;
        isWin = c.isWin;
        const int coinBefore = Coin;
        // The flight lasts five seconds: at 4.95 the missile is still alive, and six frames, a
        // tenth of a second, take it past the end.
        seconds(4.95);
        EXPECT_EQ(missile->alive, 1);
        EXPECT_GE(missile->getPositionX(), 100);
        frames(6);
        EXPECT_EQ(missile->alive, 0);
        EXPECT_GE(missile->getPositionY(), 180);
        EXPECT_LT(missile->getPositionY(), 200);
        EXPECT_FLOAT_EQ(G_ARMOR_BLOOD, c.armour + c.armourAfter * HURT_NPC7);
        EXPECT_FLOAT_EQ(player_blood, 100 + c.bloodAfter * HURT_NPC7);
        EXPECT_EQ(Coin, coinBefore);
        auto blasts = childrenOf<Air_TX>(battle);
        ASSERT_EQ(blasts.size(), 1u);
        // Arriving makes a blast of scale 10, while a missile shot down leaves one of scale 1.
        EXPECT_FLOAT_EQ(blasts[0]->getScale(), 10);
        EXPECT_GT(backdrop->numberOfRunningActions(), 0u);
        // Clears the old blast, or the next case would count two.
        battle->removeAllChildren();
        npc_arr->removeAllObjects();
        isWin = 0;
        seconds(1);
    }
}

TEST_F(AircraftTest, AMissileShotDownExplodesWhereItIsBooksNothingAndNeverHits) {
    auto* missile = enter(
        BattleAirMissile::create(TextureCache::getInstance()->addImage("bt/missile.png"), {300, 350}, 0.5f));
    // With armour already below 0, a hit would show up in health.
    G_ARMOR_BLOOD = -1;
    player_blood = 100;
    const int coinBefore = Coin, killsBefore = K_airplane, streakBefore = SUCCESSIVE_KILL_ARMOR;
    seconds(4.9);
    // Shot down through its hit points, because the dying flag has no effect on a missile.
    missile->hp = 0;
    frames(1);
    EXPECT_EQ(missile->alive, 0);
    auto blasts = childrenOf<Air_TX>(battle);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_FLOAT_EQ(blasts[0]->getScale(), 1);
    EXPECT_EQ(blasts[0]->getPosition(), missile->getPosition());
    seconds(1);  // past the moment it would have arrived, before the main loop removes it
    EXPECT_FLOAT_EQ(player_blood, 100);
    EXPECT_EQ(Coin, coinBefore);
    EXPECT_EQ(K_airplane, killsBefore);
    EXPECT_EQ(SUCCESSIVE_KILL_ARMOR, streakBefore);
}

TEST_F(AircraftTest, TheMissileSpinsFasterEverySecond) {
    auto* missile = enter(
        BattleAirMissile::create(TextureCache::getInstance()->addImage("bt/missile.png"), {300, 350}, 0.5f));
    // The readings fall just after whole seconds, so each difference covers one full second of
    // spinning.
    seconds(1.01);
    const float r1 = missile->getRotation();
    seconds(1);
    const float r2 = missile->getRotation();
    seconds(1);
    const float r3 = missile->getRotation();
    EXPECT_NEAR(r2 - r1, 250, 10);  // one spin of 50 degrees per 0.2 s
    EXPECT_NEAR(r3 - r2, 500, 10);  // two
}

TEST_F(AircraftTest, OnSkyLevelsAircraftRockWithTheBackdrop) {
    openLevel(6);  // the sky battlefield
    ASSERT_EQ(IsSkyOrLand, 2);
    Helicopter* heli = enter(kHelis[1].create({350, 390}));
    Air_plane* fighter = plane();
    seconds(1);
    EXPECT_FLOAT_EQ(heli->getRotation(), 0);
    // The direction is chosen before skyIsRote is flipped, so both are in place when the next
    // frame runs.
    isRight = false;
    skyIsRote = !skyIsRote;
    seconds(3);
    // Rocking goes at two degrees a second: 6 after three seconds, 10 after five, and back to 0 in
    // five more.
    EXPECT_NEAR(fighter->getRotation(), 6, 0.1f);
    // Four seconds have passed since it entered: 0.1 + 0.8 * 4 / 15 is about 0.31.
    EXPECT_NEAR(fighter->getScale(), 0.1f + 0.8f * 4 / 15, 0.01f);  // it grows for 15 s on the sky
    seconds(2);
    EXPECT_NEAR(heli->getRotation(), 10, 0.1f);
    seconds(5);
    EXPECT_NEAR(heli->getRotation(), 0, 0.1f);
    // Now the other way: half of a five-second swing should stand at -5.
    isRight = true;
    skyIsRote = !skyIsRote;
    seconds(2.5);
    // The short way to 350 is 10 degrees anticlockwise.
    EXPECT_NEAR(heli->getRotation(), -5, 0.1f);
    // The waits now total 15.6 seconds, so the growth is over; on the sky a helicopter stops at
    // 0.6, where the land test expects 1.
    seconds(2.1);
    EXPECT_NEAR(heli->getScale(), 0.6f, 0.001f);
}

}  // namespace
