// The tutorial level's lessons and the flare lesson, played through touches and time.
#include <climits>
#include <vector>

#include "app/Autoplay.h"
#include "battle/BattleFixture.h"
#include "battle/CBlank.h"
#include "enemies/BuBing.h"
#include "enemies/NPC.h"
#include "engine/nodes/SpriteFrame.h"
#include "hud/TeachLayer.h"

using engine::Point;

namespace {

constexpr Point kGrenade{754, 171}, kAirRaid{30, 300}, kHealthPack{754, 300}, kNuclear{30, 171};
constexpr Point kFlare{754, 157};

class LessonTest : public BattleTest {
protected:
    void TearDown() override {
        Autoplay::shared().setEnabled(false);
        BattleTest::TearDown();
    }
    static void tap(Point p) {
        down(p);
        frames(1);
        up(p);
        frames(1);
    }
    TeachLayer* dialogue() const {
        for (engine::Node* child : battle()->getChildren())
            if (auto* d = dynamic_cast<TeachLayer*>(child); d && d->getParent()) return d;
        return nullptr;
    }
    // Taps the dialogue through to its end; every tap lands where the lesson's button is,
    // which the dialogue keeps to itself.
    void readDialogue(Point at) {
        ASSERT_NE(dialogue(), nullptr);
        for (int taps = 0; dialogue() && taps < 20; ++taps) {
            tap(at);
            ASSERT_NE(battle()->lessonOverlay(), nullptr) << "a tap on the dialogue reached the lesson";
        }
        EXPECT_EQ(dialogue(), nullptr);
    }
    // Steps until the next lesson's overlay is up, for at most `limit` seconds; meanwhile
    // the bot fights. It stops in the frame the lesson opens, before it would press the button.
    double waitForLesson(double limit, bool fight = true) {
        Autoplay::shared().setEnabled(fight);
        int waited = 0;
        while (!battle()->lessonOverlay() && waited < limit * 60) {
            frames(1);
            ++waited;
        }
        Autoplay::shared().setEnabled(false);
        return waited / 60.0;
    }
    static std::vector<Point> enemyPositions() {
        std::vector<Point> at;
        for (engine::Ref* entry : *npc_arr) at.push_back(static_cast<engine::Node*>(entry)->getPosition());
        return at;
    }
};

TEST_F(LessonTest, TheTutorialLevelTeachesEachButtonInTurnAndSavesNothing) {
    open(1);
    TODAYMISSION = 7;  // the grenade mission: the lesson's grenade counts nothing for it
    MISSIONKILL = 0;
    EXPECT_NEAR(waitForLesson(1), 0.1, 0.05);
    CBlank* firing = battle()->lessonOverlay();
    EXPECT_EQ(firing->kind(), 0);
    EXPECT_EQ(dialogue()->kind(), 1);
    EXPECT_EQ(battle()->teachStep(), 1);
    EXPECT_EQ(g_nWeaponStatus, 0);
    frames(1);
    EXPECT_FALSE(ENTER_TEACH) << "no firing while a lesson holds the battle";
    readDialogue({400, 240});
    tap({400, 240});  // the firing lesson takes any tap
    EXPECT_EQ(battle()->lessonOverlay(), nullptr);
    frames(1);
    EXPECT_TRUE(ENTER_TEACH);
    EXPECT_EQ(g_nWeaponStatus, 1);
    EXPECT_EQ(zhuangjiache_BFB, 25);
    EXPECT_EQ(qingjiache_BFB, 30);

    // The grenade lesson ten seconds later, with the enemies that came meanwhile held still.
    EXPECT_NEAR(waitForLesson(11), 10, 0.2);
    ASSERT_NE(battle()->lessonOverlay(), nullptr);
    ASSERT_FALSE(npc_arr->empty()) << "the battle ran between the lessons";
    EXPECT_EQ(battle()->lessonOverlay()->kind(), 1);
    const std::vector<Point> held = enemyPositions();
    const int spawned = child_zhi - battle()->zOrderCounter();
    seconds(2);
    EXPECT_EQ(enemyPositions(), held);
    EXPECT_EQ(child_zhi - battle()->zOrderCounter(), spawned) << "the spawner waits for the lesson";
    for (engine::Ref* entry : *npc_arr)
        EXPECT_TRUE(static_cast<engine::Node*>(entry)->isSchedulerAndActionsPaused());

    readDialogue(kGrenade);
    // Beside the button's area: on the mark's right strip, its bottom strip, the picture, elsewhere.
    for (Point miss : {Point{kGrenade.x + 30, kGrenade.y}, Point{kGrenade.x, kGrenade.y - 30},
                       Point{400, 320}, Point{400, 100}}) {
        tap(miss);
        EXPECT_EQ(battle()->lessonOverlay()->active(), 1) << miss.x << ", " << miss.y;
    }
    EXPECT_EQ(shoulei_shu, 1);
    engine::RefPtr<BuBing> victim = BuBing::createWithSpriteFrame(
        engine::SpriteFrame::create("npc/bubing_run.png", {0, 0, 50, 96}), {400, 300});
    victim->stopAllActions();
    victim->setScale(0.5f);  // inside the grenade's zone
    battle()->addChild(victim, 500);
    npc_arr->addObject(victim);
    tap(kGrenade);  // closes the lesson and throws the grenade it teaches
    EXPECT_EQ(battle()->lessonOverlay(), nullptr);
    EXPECT_EQ(shoulei_shu, 0);
    seconds(1.5);
    EXPECT_NE(victim->dying, 0) << "the grenade burst in its zone";
    EXPECT_EQ(MISSIONKILL, 0);
    for (engine::Ref* entry : *npc_arr)
        EXPECT_FALSE(static_cast<engine::Node*>(entry)->isSchedulerAndActionsPaused());
    EXPECT_EQ(tank_BFB, 15);
    EXPECT_EQ(xiaoniao_BFB, 20);

    // The air raid is not yet taught: its button does nothing until its lesson.
    tap(kAirRaid);
    EXPECT_EQ(kx_shu, 1);
    EXPECT_FALSE(battle()->airRaidRunning());

    struct Next {
        int kind;
        Point button;
    };
    for (const Next next : {Next{2, kAirRaid}, Next{3, kHealthPack}, Next{4, kNuclear}}) {
        SCOPED_TRACE(next.kind);
        const double watchedTheGrenade = next.kind == 2 ? 1.5 : 0;
        EXPECT_NEAR(waitForLesson(21), 20 - watchedTheGrenade, 0.2)
            << "isWin " << isWin << " blood " << player_blood;
        ASSERT_NE(battle()->lessonOverlay(), nullptr);
        ASSERT_EQ(battle()->lessonOverlay()->kind(), next.kind);
        EXPECT_EQ(dialogue()->kind(), next.kind + 1);
        readDialogue(next.button);
        tap(next.button);
        EXPECT_EQ(battle()->lessonOverlay(), nullptr);
        if (next.kind == 2 || next.kind == 4)
            tap(next.button);  // the strike buttons answer once the lesson is gone
    }
    EXPECT_EQ(battle()->teachStep(), 5);
    EXPECT_EQ(wuzhi_BFB, 10);
    EXPECT_EQ(kx_shu, 0);
    EXPECT_EQ(player_blood_shu, 0);
    EXPECT_EQ(hb_shu, 0);
    EXPECT_GT(waitForLesson(30), 29.9) << "no lesson after the last";
    for (const char* key : {"ShouLeiShu", "KXShu", "BloodShu", "HBShu", "ArmorShu", "FlareShu"})
        EXPECT_EQ(stored(key), -999) << key;

    Autoplay::shared().setEnabled(true);
    for (int s = 0; s < 400 && isWin != 1 && isWin != 2; ++s) seconds(1);
    EXPECT_EQ(isWin, 1) << "the tutorial level plays to its victory";
}

TEST_F(LessonTest, LeavingDuringALessonLeavesTheNextBattleAbleToFire) {
    open(1);
    waitForLesson(1);
    frames(1);
    ASSERT_FALSE(ENTER_TEACH);
    ASSERT_EQ(g_nWeaponStatus, 0);
    open(2);
    EXPECT_TRUE(ENTER_TEACH);
    EXPECT_EQ(g_nWeaponStatus, 1);
    EXPECT_EQ(battle()->lessonOverlay(), nullptr);
    down({400, 300});
    seconds(0.3);
    up({400, 300});
    EXPECT_LT(g_nBullet, battle()->magazine()) << "the gun fires";
}

// A reload that ended before a lesson leaves the refilled belt to be shown by the frame
// after the lesson's button, which skips the rest of its step: the fire the button freed
// stays free.
TEST_F(LessonTest, ALessonClosedAfterAReloadKeepsTheFireFree) {
    open(1);
    waitForLesson(1);
    readDialogue({400, 240});
    tap({400, 240});
    waitForLesson(11, false);
    readDialogue(kGrenade);
    tap(kGrenade);
    ASSERT_EQ(battle()->lessonOverlay(), nullptr);
    frames(1);
    g_nBullet = 40;  // shots spent
    frames(1);
    press(7);
    waitForLesson(21, false);
    ASSERT_NE(battle()->lessonOverlay(), nullptr);
    ASSERT_EQ(battle()->lessonOverlay()->kind(), 2);
    ASSERT_EQ(g_nBullet, battle()->magazine()) << "the reload ended before the lesson";
    readDialogue(kAirRaid);
    down(kAirRaid);
    frames(1);
    up(kAirRaid);
    for (int frame = 1; frame <= 3; ++frame) {
        frames(1);
        EXPECT_TRUE(ENTER_TEACH) << "frame " << frame << " after the lesson's button";
    }
    EXPECT_EQ(battle()->lessonOverlay(), nullptr);
}

// A battle cut short (as the console may make it) ends before its next lesson is due:
// that lesson never covers the result.
TEST_F(LessonTest, ABattleDecidedBeforeTheNextLessonOpensNoMore) {
    open(1);
    waitForLesson(1);
    readDialogue({400, 240});
    tap({400, 240});
    ASSERT_EQ(battle()->lessonOverlay(), nullptr);
    enemy_shuliang = 4;
    waitForLesson(15);
    ASSERT_NE(isWin, 0) << "the short battle is decided within the ten seconds";
    EXPECT_EQ(battle()->lessonOverlay(), nullptr);
    EXPECT_EQ(dialogue(), nullptr);
    EXPECT_EQ(battle()->teachStep(), 1);
}

TEST_F(LessonTest, TheFlareLessonGivesAFlareInMemoryAndHoldsFireUntilItsButtonIsTapped) {
    store()->setIntegerForKey("FlareShu", 2);
    store()->setBoolForKey("teachFlare", true);
    TEACH_USE_FLARE = true;
    flare_shu = 2;
    open(4);
    EXPECT_EQ(battle()->lessonOverlay(), nullptr);
    seconds(5.05);
    ASSERT_NE(battle()->lessonOverlay(), nullptr);
    EXPECT_EQ(battle()->lessonOverlay()->kind(), 5);
    EXPECT_EQ(flare_shu, 3);
    EXPECT_EQ(stored("FlareShu"), 2);
    EXPECT_FALSE(ENTER_TEACH);
    EXPECT_EQ(dialogue()->kind(), -1);
    readDialogue(kFlare);
    tap(kFlare);
    EXPECT_EQ(battle()->lessonOverlay(), nullptr);
    EXPECT_TRUE(ENTER_TEACH);
    EXPECT_EQ(stored("teachFlare"), 0);
    seconds(6);
    EXPECT_EQ(battle()->lessonOverlay(), nullptr) << "once only";
}

TEST_F(LessonTest, TheFlareLessonsFreeFlareStopsAtTheTopOfAStoredStock) {
    // Found by the store fuzz target: a stock at the top of an int overflowed.
    store()->setIntegerForKey("FlareShu", INT_MAX);
    store()->setBoolForKey("teachFlare", true);
    TEACH_USE_FLARE = true;
    flare_shu = INT_MAX;
    open(4);
    seconds(5.05);
    ASSERT_NE(battle()->lessonOverlay(), nullptr);
    EXPECT_EQ(flare_shu, INT_MAX);
}

}  // namespace
