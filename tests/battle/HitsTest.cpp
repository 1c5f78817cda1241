// Hit resolution of the player's guns, and how kills end the battle, through the real scene.
#include "battle/HitTests.h"
#include "battle/SpawnFixture.h"
#include "engine/nodes/SpriteFrame.h"
#include "weapons/Aim.h"
#include "weapons/HJ_TX.h"
#include "weapons/TX.h"
#include "weapons/WJ.h"

using engine::Color3B;
using engine::Point;

namespace {

// A unit of kind K standing still at p with the given scale and hit points, tinted red
// so that a reset shows.
template <typename K>
K* put(const char* image, engine::Rect frame, Point p, int hp, float scale = 1.0f) {
    K* unit = K::createWithSpriteFrame(engine::SpriteFrame::create(image, frame), p);
    unit->stopAllActions();
    unit->unscheduleAllSelectors();  // no bursts, no death: only the hits under test
    unit->setPosition(p);
    unit->setScale(scale);
    unit->hp = hp;
    unit->setColor(Color3B::red());
    return unit;
}
BuBing* soldier(Point p, int hp = 100, float scale = 1.0f) {
    return put<BuBing>("npc/bubing_run.png", {0, 0, 50, 96}, p, hp, scale);
}
Tank* tank(Point p, int hp) { return put<Tank>("npc/tank.png", {0, 0, 94, 80}, p, hp); }
ZhuangJiaC* armouredCar(Point p, int hp) {
    return put<ZhuangJiaC>("npc/zhuangjiache.png", {0, 0, 102, 108}, p, hp);
}
Xiaoniao* lightAircraft(Point p, int hp) {
    return put<Xiaoniao>("npc/xiaoniao.png", {150, 0, 150, 57}, p, hp);
}
Wuzhi* heavyAircraft(Point p, int hp) { return put<Wuzhi>("npc/wuzhi.png", {228, 0, 228, 91}, p, hp); }

}  // namespace

class HitsTest : public SpawnTest {
protected:
    Game_BG* open(int map, int gun) {
        Game_BG* bg = SpawnTest::open(map, gun);
        battle()->unschedule(&Game_Layer::create_npc);  // only the units a test puts down
        return bg;
    }
    template <typename U>
    U* enlist(U* unit) {
        battle()->addChild(unit, 500);
        npc_arr->addObject(unit);
        return unit;
    }
};

TEST_F(HitsTest, MachineGunHitsOnlyTheFirstLiveEnemyUnderTheReticle) {
    struct Case {
        Point aim;
        int firstDying;
        int firstHp, secondHp;
    };
    const int d = 2;  // GUN1_HURT of the basic machine gun
    const Case cases[] = {
        {{400, 300}, 0, 100 - d, 100},  // both under it: the earlier in npc_arr takes the hit
        {{400, 300}, 1, 100, 100 - d},  // a dying one is passed over
        {{700, 300}, 0, 100, 100},      // nobody under it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aim.x << " dying " << c.firstDying);
        open(2, 0);
        ASSERT_EQ(battle()->aim()->damage(), d);
        BuBing* first = enlist(soldier({400, 300}));
        BuBing* second = enlist(soldier({410, 300}));
        BuBing* elsewhere = enlist(soldier({100, 300}));
        first->dying = c.firstDying;
        battle()->aim()->setPosition(c.aim);
        battle()->Gun_jiqiang_PZ();
        EXPECT_EQ(first->hp, c.firstHp);
        EXPECT_EQ(second->hp, c.secondHp);
        EXPECT_EQ(elsewhere->getColor(), Color3B::white());
        // Only the one hit may stay tinted; the one behind it is reset.
        if (c.firstHp != 100) {
            EXPECT_EQ(second->getColor(), Color3B::white());
        }
    }
}

TEST_F(HitsTest, HeldFingerHitsOncePerFrameAndTheGunAimsAtTheReticle) {
    open(2, 0);
    BuBing* target = enlist(soldier({400, 350}, 1000));
    down({400, 250});  // the reticle stands 100 above the finger
    frames(1);         // the hit test starts with the next frame
    const int atStart = target->hp;
    EXPECT_LT(atStart, 1000);
    frames(10);
    EXPECT_EQ(target->hp, atStart - 10 * GUN1_HURT);
    EXPECT_EQ(battle()->gun()->target(), battle()->aim()->getPosition());
    up({400, 250});
    EXPECT_EQ(target->getColor(), Color3B::white());
    frames(10);
    EXPECT_EQ(target->hp, atStart - 10 * GUN1_HURT);
}

TEST_F(HitsTest, RocketBlastKillsSoftUnitsDamagesArmourAndOneAircraftAtDouble) {
    for (const int active : {1, 0}) {
        SCOPED_TRACE(active);
        open(2, 2);
        const int d = HJ1_HURT;
        ASSERT_EQ(battle()->aim()->damage(), d);
        const Point at{400, 300};
        // Far behind the blast in depth: the launcher's depth test never rejects it.
        BuBing* farSoldier = enlist(soldier(at, 100, 0.2f));
        BuBing* dyingSoldier = enlist(soldier(at));
        dyingSoldier->dying = 2;
        Tank* armour = enlist(tank(at, 500));
        ZhuangJiaC* wreck = enlist(armouredCar(at, 500));
        wreck->dying = 1;
        Xiaoniao* firstAircraft = enlist(lightAircraft(at, 500));
        Wuzhi* secondAircraft = enlist(heavyAircraft(at, 500));
        BuBing* outside = enlist(soldier({60, 200}));

        auto* blast = HJ_TX::createWithSpriteFrame(hjTxFirstFrame(), at);
        blast->setScale(1.0f);
        blast->setLive(active);
        battle()->addChild(blast);
        HJ_tx_arr->addObject(blast);
        battle()->Gun_huojian_PZ();

        EXPECT_EQ(HJ_tx_arr->count(), 0u);  // evaluated once, or dropped when spent
        EXPECT_EQ(farSoldier->dying, active);
        EXPECT_EQ(farSoldier->hp, 100);
        EXPECT_EQ(dyingSoldier->dying, 2);
        EXPECT_EQ(armour->hp, 500 - active * d);
        EXPECT_EQ(armour->dying, 0);
        EXPECT_EQ(wreck->hp, 500);
        EXPECT_EQ(firstAircraft->hp, 500 - active * 2 * d);
        EXPECT_EQ(secondAircraft->hp, 500);
        EXPECT_EQ(outside->dying, 0);
        if (active) {
            EXPECT_EQ(outside->getColor(), Color3B::white());
        }
    }
}

TEST_F(HitsTest, ShotgunHitsTheFirstEnemyItsSpreadCoversNotJustTheReticlePoint) {
    for (const int gun : {4, 0}) {
        SCOPED_TRACE(gun);
        open(2, gun);
        down({400, 250});
        battle()->unschedule(&Game_Layer::PZ_update);  // one hit test, run by hand
        const Point aim = battle()->aim()->getPosition();
        // Beside the aiming point, inside the spark's reach.
        BuBing* beside = enlist(soldier(aim + Point(35, 0)));
        BuBing* behind = enlist(soldier(aim + Point(40, 0)));
        if (gun == 4) {
            ASSERT_GT(battle()->aim()->impacts()->count(), 0u);
            battle()->Gun_shuangguan_PZ();
            EXPECT_EQ(beside->hp, 100 - GUN3_HURT);
        } else {
            battle()->Gun_jiqiang_PZ();
            EXPECT_EQ(beside->hp, 100);  // the machine gun needs the point inside
        }
        EXPECT_EQ(behind->hp, 100);
        up({400, 250});
    }
}

TEST(CrateTest, OpensOnlyStrictlyInsideItsBody) {
    const Point centre{300, 300};
    const engine::Size body{40, 60};
    struct Case {
        Point p;
        bool hit;
    };
    const Case cases[] = {
        {{300, 300}, true},  {{319.9f, 329.9f}, true}, {{320, 300}, false}, {{280, 300}, false},
        {{300, 330}, false}, {{300, 270}, false},      {{330, 300}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(strictlyInside(c.p, centre, body), c.hit) << c.p.x << "," << c.p.y;
}

TEST_F(HitsTest, VictoryComesThreeSecondsAfterTheLastEnemyIsRemoved) {
    open(2, 0);
    enemy_shuliang = 2;
    tick(99);  // the soldier pair: all there is
    battle()->unschedule(&Game_Layer::create_npc);
    ASSERT_EQ(npc_arr->count(), 2u);
    npc_arr->at<NPC>(0)->hp = 0;
    seconds(3);
    EXPECT_EQ(isWin, 0);  // one is left
    EXPECT_EQ(npc_arr->count(), 1u);
    npc_arr->at<NPC>(0)->hp = 0;
    int frame = 0;
    while (npc_arr->count() > 0 && frame++ < 600) frames(1);
    ASSERT_EQ(npc_arr->count(), 0u);
    EXPECT_EQ(K_bubing, 2);  // the light soldier counts with the foot soldiers
    frames(1);
    EXPECT_EQ(isWin, 3);
    seconds(2.9);
    EXPECT_EQ(isWin, 3);
    seconds(0.2);
    EXPECT_EQ(isWin, 1);
}

TEST_F(HitsTest, DefeatWinsOverALastKillInTheSameFrame) {
    open(2, 0);
    enemy_shuliang = 2;
    tick(99);
    battle()->unschedule(&Game_Layer::create_npc);
    npc_arr->at<NPC>(0)->destroy();
    frames(1);
    ASSERT_EQ(npc_arr->count(), 1u);
    // The last enemy's death ends as the player falls.
    npc_arr->at<NPC>(0)->destroy();
    player_blood = 0;
    frames(1);
    EXPECT_EQ(isWin, 2);
    seconds(4);
    EXPECT_EQ(npc_arr->count(), 0u);
    EXPECT_EQ(isWin, 2);
}
