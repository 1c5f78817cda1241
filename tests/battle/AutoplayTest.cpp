// The autoplay bot: touches only, the reticle on an enemy, reloads, and whole battles.
#include <sstream>

#include "app/Autoplay.h"
#include "app/QaConsole.h"
#include "battle/SpawnFixture.h"
#include "engine/core/Director.h"
#include "engine/nodes/SpriteFrame.h"
#include "support/Supply.h"
#include "weapons/Aim.h"

using engine::Point;

class AutoplayTest : public SpawnTest {
protected:
    void TearDown() override {
        Autoplay::shared().setEnabled(false);
        SpawnTest::TearDown();
    }
    // A foot soldier that stands where it is put and takes a long time to kill.
    BuBing* standingSoldier(Point p) {
        BuBing* unit = BuBing::createWithSpriteFrame(
            engine::SpriteFrame::create("npc/bubing_run.png", {0, 0, 50, 96}), p);
        unit->stopAllActions();
        unit->unscheduleAllSelectors();
        unit->setScale(1.0f);
        unit->hp = 1000000;
        battle()->addChild(unit, 500);
        npc_arr->addObject(unit);
        return unit;
    }
    float aimError(const NPC* unit) const {
        const engine::Rect box = unit->boundingBox();
        const Point d = battle()->aim()->getPosition() - Point(box.getMidX(), box.getMidY());
        return std::max(std::fabs(d.x), std::fabs(d.y));
    }
};

TEST_F(AutoplayTest, PressPointPutsTheReticleStraightOnTheTarget) {
    for (const float y : {130.0f, 200.0f, 270.0f, 320.0f, 420.0f}) {
        SCOPED_TRACE(y);
        open(2, 0);
        const Point target{450, y};
        const float height = battle()->aim()->getContentSize().height;
        const Point press = Autoplay::pressPointFor(target, height, {800, 480});
        down(press);
        EXPECT_NEAR(battle()->aim()->getPositionX(), target.x, 0.01);
        EXPECT_NEAR(battle()->aim()->getPositionY(), target.y, 0.01);
        up(press);
    }
}

TEST_F(AutoplayTest, HoldsTheReticleOnAnEnemyAndFollowsIt) {
    open(2, 0);
    battle()->unschedule(&Game_Layer::create_npc);
    BuBing* enemy = standingSoldier({500, 330});
    Autoplay::shared().setEnabled(true);
    frames(40);
    EXPECT_TRUE(Autoplay::shared().fingerDown());
    EXPECT_LT(aimError(enemy), 3.0f);
    const int hp = enemy->hp;
    frames(10);
    EXPECT_EQ(enemy->hp, hp - 10 * GUN1_HURT);
    // It follows the enemy in small steps the reticle takes one to one.
    enemy->setPosition({320, 260});
    frames(90);
    EXPECT_LT(aimError(enemy), 3.0f);
    EXPECT_TRUE(battle()->touchHeld());
}

TEST_F(AutoplayTest, LetsGoWhileTheGunReloadsAndPressesAgainAfter) {
    open(2, 0);
    battle()->unschedule(&Game_Layer::create_npc);
    BuBing* enemy = standingSoldier({500, 330});
    Autoplay::shared().setEnabled(true);
    g_nBullet = 3;
    seconds(0.5);  // three shots empty the belt
    EXPECT_EQ(g_nWeaponStatus, 0);
    EXPECT_FALSE(Autoplay::shared().fingerDown());
    seconds(2.6);  // the reload, then the next press arms the gun
    EXPECT_EQ(g_nWeaponStatus, 1);
    EXPECT_TRUE(Autoplay::shared().fingerDown());
    EXPECT_GT(g_nBullet, battle()->magazine() - 10);  // a full belt, firing again
    const int hp = enemy->hp;
    frames(30);
    EXPECT_LT(enemy->hp, hp);
    // Off lifts the finger at once.
    Autoplay::shared().setEnabled(false);
    EXPECT_FALSE(battle()->touchHeld());
}

TEST_F(AutoplayTest, ConsolePlaysMap2ToItsEndWithKillsInEveryCounter) {
    engine::TextureCache::getInstance()->setWaitForLoads(true);
    std::ostringstream out, err;
    QaConsole console(out, err);
    std::istringstream script(
        "launch\nframes 1\nseed 2\nstart-level 2\nautoplay on\nstep 900\nexpect isWin != 0\nexpect K_bubing "
        "> 0\n"
        "expect K_cheliang > 0\nexpect K_tank > 0\nexpect K_airplane > 0\nautoplay off\n");
    EXPECT_EQ(console.run(script), QaConsole::kOk) << out.str() << err.str();
    engine::TextureCache::getInstance()->setWaitForLoads(false);
}

// A soak over every battle map: each one ends, with kills, and nothing breaks on the way
// (the sanitizer build runs it too). The tutorial map waits for its lessons instead.
TEST_F(AutoplayTest, EveryBattleMapPlaysToItsEnd) {
    for (int map = 2; map <= 9; ++map) {
        SCOPED_TRACE(map);
        open(map, 0);
        Autoplay::shared().setEnabled(true);
        for (int frame = 0; frame < 60 * 1200 && (isWin == 0 || isWin == 3); ++frame) frames(1);
        EXPECT_TRUE(isWin == 1 || isWin == 2) << isWin;
        EXPECT_GT(K_bubing + K_cheliang + K_tank + K_airplane, 0);
        Autoplay::shared().setEnabled(false);
    }
}

TEST_F(AutoplayTest, WithItemsTheBotTapsTheButtonItHasStockForWhenItHelps) {
    struct Case {
        const char* what;
        int map;
        const char* key;
        int* stock;
        int enemies;  // soldiers in a row through the grenade zone
        float health;
    };
    const Case cases[] = {
        {"health pack when low", 2, "BloodShu", &player_blood_shu, 1, 30},
        {"grenade into a filled zone", 2, "ShouLeiShu", &shoulei_shu, 2, 100},
        {"air raid into a crowd", 2, "KXShu", &kx_shu, 4, 100},
        {"nuclear strike into a bigger one", 2, "HBShu", &hb_shu, 8, 100},
        {"flare in the dark", 9, "FlareShu", &flare_shu, 1, 100},
    };
    for (bool items : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (items ? "" : ", items off"));
            for (const char* key : {"BloodShu", "ShouLeiShu", "KXShu", "HBShu", "FlareShu"})
                store()->setIntegerForKey(key, 0);
            store()->setIntegerForKey(c.key, 1);
            open(c.map, 0);
            battle()->unschedule(&Game_Layer::create_npc);
            for (int i = 0; i < c.enemies; ++i)
                standingSoldier({300 + 200.0f * i / c.enemies, 300})->setScale(0.5f);
            player_blood = c.health;
            Autoplay::shared().setUseItems(items);
            Autoplay::shared().setEnabled(true);
            frames(3);
            EXPECT_EQ(*c.stock, items ? 0 : 1);
            // It fires on after the tap (the others cleared the field).
            frames(30);
            if (c.enemies == 1) {
                EXPECT_TRUE(Autoplay::shared().fingerDown());
            }
            Autoplay::shared().setEnabled(false);
        }
    }
    Autoplay::shared().setUseItems(false);
}

TEST_F(AutoplayTest, WithItemsTheBotShootsTheCrateOpenBeforeAnyEnemy) {
    open(2, 0);
    battle()->unschedule(&Game_Layer::create_npc);
    BuBing* enemy = standingSoldier({200, 300});
    battle()->countSpawn(0, 75, 0);
    frames(1);
    engine::RefPtr<Supply> crate(battle()->crate());  // read after its removal
    ASSERT_NE(crate.get(), nullptr);
    while (crate->getPositionY() > 380) frames(1);
    const int hp = enemy->hp;
    Autoplay::shared().setUseItems(true);
    Autoplay::shared().setEnabled(true);
    frames(5);
    EXPECT_EQ(battle()->crate(), nullptr);
    EXPECT_EQ(crate->state(), Supply::kOpened);
    EXPECT_EQ(enemy->hp, hp);
    frames(120);
    EXPECT_LT(enemy->hp, hp);  // then back to the fight
    Autoplay::shared().setUseItems(false);
}

// Long unattended runs with every support unit about: stocks of each item, the mercenary
// along, night maps with their flares.
TEST_F(AutoplayTest, BattlesWithItemsAndTheMercenaryPlayToTheirEnd) {
    for (int map : {2, 3, 6, 9}) {
        SCOPED_TRACE(map);
        for (const char* key : {"BloodShu", "ShouLeiShu", "KXShu", "HBShu", "FlareShu"})
            store()->setIntegerForKey(key, 3);
        MERCENARY_IS_BUY = MERCENARY_IS_ZB = true;
        open(map, 0);
        Autoplay::shared().setUseItems(true);
        Autoplay::shared().setEnabled(true);
        for (int frame = 0; frame < 60 * 1200 && (isWin == 0 || isWin == 3); ++frame) frames(1);
        EXPECT_TRUE(isWin == 1 || isWin == 2) << isWin;
        // On the ground some were used; the sky has only health packs, for when it hurts.
        if (IsSkyOrLand != 2) {
            EXPECT_LT(shoulei_shu + kx_shu + hb_shu, 9);
        }
        Autoplay::shared().setEnabled(false);
    }
    Autoplay::shared().setUseItems(false);
}

TEST_F(AutoplayTest, ConsoleCommandTakesOnOrOff) {
    std::ostringstream out, err;
    QaConsole console(out, err);
    EXPECT_EQ(console.runLine("autoplay on", 1), QaConsole::kOk);
    EXPECT_TRUE(Autoplay::shared().enabled());
    EXPECT_EQ(console.runLine("autoplay off", 2), QaConsole::kOk);
    EXPECT_FALSE(Autoplay::shared().enabled());
    EXPECT_EQ(console.runLine("autoplay", 3), QaConsole::kScriptError);
    EXPECT_EQ(console.runLine("autoplay maybe", 4), QaConsole::kScriptError);
    EXPECT_EQ(console.runLine("autoplay on items", 5), QaConsole::kOk);
    EXPECT_TRUE(Autoplay::shared().usesItems());
    EXPECT_EQ(console.runLine("autoplay off items", 6), QaConsole::kScriptError);
    EXPECT_EQ(console.runLine("autoplay on", 7), QaConsole::kOk);
    EXPECT_FALSE(Autoplay::shared().usesItems());
    const std::string usage = "usage: autoplay on [items]|off\n";
    EXPECT_EQ(err.str(), "script:3: " + usage + "script:4: " + usage + "script:6: " + usage);
}
