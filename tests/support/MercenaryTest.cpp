// The mercenary's two guns in a battle and in a preview outside one.
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "hud/MercenaryBlood.h"
#include "support/AI_Gun.h"
#include "support/SupportFixture.h"
#include "weapons/JQ_TX.h"

using engine::Point;

// Battle tests hire first, open a level, place soldiers and step frames; the guns find their
// targets through npc_arr, where the order of the soldiers matters. The preview test at the end
// builds its guns by hand instead.
class MercenaryTest : public SupportTest {
protected:
    // Set both flags before open(), since the tests expect the two guns to stand there as soon as
    // the level is open.
    void hire() { MERCENARY_IS_BUY = MERCENARY_IS_ZB = true; }
    AI_Gun* gun(int n) const { return battle()->mercenaryGun(n); }
};

TEST_F(MercenaryTest, GunsTakeTheFirstAndTheLastEnemyAndWearThemDown) {
    hire();
    open(2);
    ASSERT_NE(gun(1), nullptr);
    ASSERT_NE(gun(2), nullptr);
    EXPECT_EQ(gun(1)->getPosition(), Point(800.0f / 6, 50));
    EXPECT_EQ(gun(2)->getPosition(), Point(6 * 800.0f / 7, 50));
    BuBing* first = soldier({300, 260});
    BuBing* middle = soldier({400, 260});
    BuBing* last = soldier({500, 260});
    // Far more than ten seconds of fire can take, so nobody dies and the lost hp can be turned
    // into a number of hits.
    first->hp = middle->hp = last->hp = 100000;
    frames(1);
    EXPECT_EQ(gun(1)->target(), first->getPosition());
    EXPECT_EQ(gun(2)->target(), last->getPosition());
    EXPECT_TRUE(gun(1)->firing());
    ASSERT_NE(gun(1)->spark(), nullptr);
    EXPECT_EQ(gun(1)->spark()->getParent(), battle());

    // About 13 hits in 100 frames for each gun; the one in the middle is left alone.
    seconds(10);
    // Ten seconds are 600 frames, and 13 hits in 100 frames make 78. The tolerance accepts 53 to
    // 103.
    const int hits1 = (100000 - first->hp) / AI_GUN_HURT, hits2 = (100000 - last->hp) / AI_GUN_HURT;
    EXPECT_NEAR(hits1, 78, 25);
    EXPECT_NEAR(hits2, 78, 25);
    EXPECT_EQ(middle->hp, 100000);
    EXPECT_NE(gun(1)->flash(), nullptr);

    // A dying first enemy hands gun 1 on to the next.
    first->dying = 2;
    // Only dying was changed by hand, not hp, so it is this field that makes the gun pass the
    // enemy over.
    frames(1);
    EXPECT_EQ(gun(1)->target(), middle->getPosition());
}

TEST_F(MercenaryTest, BothGunsStopInTheFrameTheLastEnemyLeaves) {
    hire();
    open(2);
    BuBing* only = soldier({400, 260});
    frames(2);
    ASSERT_TRUE(gun(1)->firing() && gun(2)->firing());
    only->hp = 0;
    // The death is left to the battle's own loop, with at most 600 frames for it. In every frame
    // on the way both guns must agree, so neither goes on firing alone.
    for (int frame = 0; frame < 600 && npc_arr->count() > 0; ++frame) {
        frames(1);
        EXPECT_EQ(gun(1)->firing(), gun(2)->firing());
    }
    ASSERT_EQ(npc_arr->count(), 0u);
    frames(1);  // the guns look at the list before the loop takes the dead out
    // Stopping also clears the effects and sets the direction back to 0, a value outside the 1 to
    // 9 used for aiming.
    for (int n : {1, 2}) {
        EXPECT_FALSE(gun(n)->firing());
        EXPECT_EQ(gun(n)->spark(), nullptr);
        EXPECT_EQ(gun(n)->flash(), nullptr);
        EXPECT_EQ(gun(n)->direction(), 0);
    }
    EXPECT_EQ(countChildren<JQ_TX>(battle()), 0);
}

TEST_F(MercenaryTest, AtNightTheGunsSeeOnlyNearEnemiesUntilAFlareBurns) {
    hire();
    store()->setIntegerForKey("FlareShu", 1);
    open(9);
    ASSERT_EQ(IsNight, 1);
    // At scale 0.5 this one stays unseen in the dark, while the one at 0.6 below is seen.
    BuBing* small = soldier({300, 300}, 0.5f);
    small->hp = 100000;
    frames(2);
    EXPECT_FALSE(gun(1)->firing());  // in full darkness
    EXPECT_FALSE(gun(2)->firing());
    BuBing* near = soldier({500, 260}, 0.6f);
    near->hp = 100000;
    frames(2);
    // The small soldier is first in the list and would be gun 1's target by day; here both guns
    // skip it.
    EXPECT_EQ(gun(1)->target(), near->getPosition());
    EXPECT_EQ(gun(2)->target(), near->getPosition());
    seconds(1);
    EXPECT_EQ(small->hp, 100000);

    tap({754, 159});  // a flare
    seconds(1.0);
    // The target checks below mean something only once the flare has really lightened the night.
    ASSERT_LT(battle()->nightOverlay()->getOpacity(), 255);
    EXPECT_EQ(gun(1)->target(), small->getPosition());  // the first entry, lit now
    EXPECT_EQ(gun(2)->target(), near->getPosition());
}

TEST_F(MercenaryTest, AimingPicksTheDirectionBandAndShiftsTheFigure) {
    hire();
    open(2);
    AI_Gun* left = gun(1);  // at (133.3, 50)
    const Point at = left->getPosition();
    struct Case {
        Point target;
        int direction;
        float figureShift;
    };
    // Directions run from 1 at the far left over 5 straight up to 9 at the far right, and the
    // figure shifts against the aim. In the last case the target at y 20 lies below the gun at 50;
    // raised to 96 it is 46 above it and 50 to the right, which gives the 47 degrees.
    const Case cases[] = {
        {{at.x + 200 * std::tan(60 * 3.14159265f / 180), at.y + 200}, 9, -20},  // 60 degrees right
        {{at.x, 300}, 5, 0},                                                    // straight up
        {{at.x - 300, 30}, 1, 20},  // below a fifth of the height: aimed as if at 96, far left
        {{at.x + 50, 20}, 8, -15},  // (50, 46) from the gun once raised: about 47 degrees
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.y);
        left->Xuanzhuan(c.target);
        EXPECT_EQ(left->direction(), c.direction);
        // The shift is measured from the gun's fixed place, so it must not add up from one case to
        // the next.
        EXPECT_FLOAT_EQ(left->figure()->getPositionX(), at.x + c.figureShift);
    }
}

TEST_F(MercenaryTest, TurningAwayAndBackInAFrameRestartsTheAnimation) {
    hire();
    open(2);
    AI_Gun* left = gun(1);
    const Point at = left->getPosition();
    BuBing* dying = soldier({at.x - 300, 260});  // looked at first, far left
    BuBing* live = soldier({at.x + 300, 260});   // then this one, to the right
    // Neither may leave the list during the test, because the swing needs both entries in every
    // frame.
    dying->hp = live->hp = 100000;
    dying->dying = 2;
    frames(2);  // the first frame turns the gun, the second shows the animation
    const int right = left->direction();
    ASSERT_GT(right, 5);
    const engine::Rect first = left->getTextureRect();  // the animation's first picture
    const float figureX = left->figure()->getPositionX();
    // Every frame the gun swings left over the dying enemy and back: the animation starts over.
    for (int frame = 0; frame < 6; ++frame) {
        frames(1);
        ASSERT_EQ(npc_arr->count(), 2u);
        EXPECT_EQ(left->direction(), right);
        // Each restart has to replace the running action, which carries the direction as its tag;
        // otherwise actions would pile up frame by frame.
        EXPECT_EQ(left->numberOfRunningActions(), 1u);
        EXPECT_NE(left->getActionByTag(right), nullptr);
        EXPECT_EQ(left->getTextureRect(), first) << frame;
        EXPECT_FLOAT_EQ(left->figure()->getPositionX(), figureX);
    }
    // Facing one enemy only, it runs on.
    dying->dying = 0;
    // Both entries now lie at the same point, so looking at one after the other no longer turns
    // the gun.
    dying->setPosition(live->getPosition());
    frames(6);
    EXPECT_EQ(left->direction(), right);
    EXPECT_NE(left->getTextureRect(), first);
}

TEST_F(MercenaryTest, TheFallBlinksTheFiguresAndRemovesTheGuns) {
    hire();
    open(2);
    soldier({400, 260})->hp = 100000;
    frames(2);
    engine::Node* figure1 = gun(1)->figure();
    engine::Node* figure2 = gun(2)->figure();
    // Weak references show whether the figures are freed without keeping them alive.
    engine::WeakRef<engine::Node> gone1(figure1), gone2(figure2);
    ASSERT_EQ(figure1->getParent(), battle());
    EXPECT_EQ(countChildren<MercenaryBlood>(figure1), 1);
    EXPECT_EQ(countChildren<JQ_TX>(battle()), 2);
    // Emptying the blood is all the test does; the next frame must mark the death, remove the guns
    // and their effects, and leave the figures to the battle.
    MERCENARY_BLOOD = 0;
    frames(1);
    EXPECT_TRUE(MERCENARY_DEAD);
    EXPECT_EQ(gun(1), nullptr);
    EXPECT_EQ(gun(2), nullptr);
    EXPECT_EQ(countChildren<AI_Gun>(battle()), 0);
    EXPECT_EQ(countChildren<JQ_TX>(battle()), 0);
    EXPECT_EQ(battle()->fallenFigure(1), figure1);
    // Together with the next step this brackets the end of the blinking at about 2 seconds after
    // the fall.
    seconds(1.9);
    EXPECT_EQ(figure2->getParent(), battle());  // still blinking
    seconds(0.2);
    EXPECT_EQ(battle()->fallenFigure(1), nullptr);
    EXPECT_EQ(battle()->fallenFigure(2), nullptr);
    // The raw figure pointers may dangle by now, so only the weak references are read.
    EXPECT_EQ(gone1.get(), nullptr);  // off the layer, and nobody holds it any more
    EXPECT_EQ(gone2.get(), nullptr);
}

TEST_F(MercenaryTest, GunsFightInAPreviewOnAPlainLayer) {
    for (bool known : {true, false}) {
        SCOPED_TRACE(known ? "preview known as the battle layer" : "no battle layer known");
        isWin = 0;
        IS_PLAY_SOUND_AT_GAME = false;
        auto* scene = engine::Scene::create();
        auto* preview = engine::Layer::create();
        scene->addChild(preview);
        // The guns must work from the owner set below, whether or not this global points to a
        // layer.
        myGameLayer = known ? preview : nullptr;
        auto* frame = engine::SpriteFrame::create("gun/90.png", {0, 0, 114.75f, 167});
        AI_Gun* guns[] = {AI_Gun::createWithSpriteFrame(frame, 1, AI_Gun::kOffset1, {133, 100}),
                          AI_Gun::createWithSpriteFrame(frame, 2, AI_Gun::kOffset2, {686, 100})};
        for (AI_Gun* g : guns) {
            g->setOwner(preview);
            preview->addChild(g);
        }
        auto* target = BuBing::createWithSpriteFrame(
            engine::SpriteFrame::create("npc/bubing_run.png", {0, 0, 50, 96}), {400, 250});
        // With its own actions and timers off, the target stays where it is and only the guns can
        // change it.
        target->stopAllActions();
        target->unscheduleAllSelectors();
        target->hp = 100000;
        preview->addChild(target);
        // No battle fills the list here, so the target is entered by hand.
        npc_arr->addObject(target);
        if (director()->getRunningScene())
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        seconds(1);
        for (AI_Gun* g : guns) {
            EXPECT_TRUE(g->firing());
            EXPECT_EQ(g->figure()->getParent(), preview);
            // The blood bar belongs to the battle; in a preview the figure goes without it.
            EXPECT_EQ(countChildren<MercenaryBlood>(g->figure()), 0);
        }
        EXPECT_LT(target->hp, 100000);
        // An empty list alone must stop the guns, and it also leaves nothing behind for the second
        // round.
        npc_arr->removeAllObjects();
        seconds(0.1);
        for (AI_Gun* g : guns) EXPECT_FALSE(g->firing());
    }
}
