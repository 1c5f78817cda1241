// The battle backdrop of each content number, through the real scene.
#include <utility>
#include <vector>

#include "battle/BattleFixture.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "weapons/BullteBg.h"

namespace {

bool holds(engine::Array* list, engine::Ref* object) { return list->containsObject(object); }

}  // namespace

TEST_F(BattleTest, BattleLayerSitsOnTheBackdropWhichIsTheShakenLayer) {
    // The first argument is the map number and the second the gun.
    Game_BG* bg = open(2, 0);
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(battle(), nullptr);
    EXPECT_EQ(battle()->getZOrder(), 10);
    EXPECT_EQ(layer_arr->objectAtIndex(0), bg);
    EXPECT_TRUE(IS_PLAY_SOUND_AT_GAME);
    EXPECT_EQ(countChildren<engine::ParticleSystem>(bg), 3);
    // The middle of the 800 by 480 field.
    EXPECT_EQ(bg->background()->getPosition(), engine::Point(400, 240));
}

TEST_F(BattleTest, SeaLevelShowsTopPictureScrollingSeaBoatPlaneAndShip) {
    Game_BG* bg = open(3, 0);  // content 3
    engine::Sprite* picture = bg->background();
    // Pinned by its top middle to the upper edge of the field, so a picture lower than 480 leaves
    // the space beneath it free.
    EXPECT_EQ(picture->getAnchorPoint(), engine::Point(0.5f, 1));
    EXPECT_EQ(picture->getPosition(), engine::Point(400, 480));
    // Two sea halves, the passing plane and the enemy ship pause with the battle.
    EXPECT_EQ(someObject->count(), 4u);
    engine::Sprite* plane = bg->passingPlane();
    ASSERT_NE(plane, nullptr);
    EXPECT_TRUE(holds(someObject, plane));
    EXPECT_FLOAT_EQ(plane->getPositionX(), -300);
    frames(599);  // the tenth second since the scene was built
    // The plane now stands its own width, 186, left of the field's edge.
    EXPECT_FLOAT_EQ(plane->getPositionX(), -186);
    // The flight covers 1400 in about a second; the extra 0.05 lets it finish, at 1214, well past
    // the right edge at 800.
    seconds(1.05);
    EXPECT_NEAR(plane->getPositionX(), -186 + 1400, 0.01);
    std::vector<std::pair<engine::Point, float>> smoke;
    for (engine::Node* child : bg->getChildren())
        if (dynamic_cast<engine::ParticleSystem*>(child))
            smoke.push_back({child->getPosition(), child->getScale()});
    const std::vector<std::pair<engine::Point, float>> expected = {
        {{23, 300}, 0.6f}, {{538, 305}, 0.8f}, {{738, 300}, 0.7f}};
    // The vectors compare element by element, so the order in which the smoke was added counts as
    // well as place and scale.
    EXPECT_EQ(smoke, expected);
}

TEST_F(BattleTest, NightSeaHasTheSeaButNoBoatPlaneOrShip) {
    Game_BG* bg = open(8, 0);  // map 8 is content 7
    ASSERT_EQ(GUANKA_SHU, 7);
    EXPECT_EQ(bg->passingPlane(), nullptr);
    // Two fewer than on the day sea, where the plane and the ship are listed too.
    EXPECT_EQ(someObject->count(), 2u);
    EXPECT_FALSE(bg->isScheduled(&Game_BG::airPlane));
    EXPECT_FALSE(bg->isScheduled(&Game_BG::someCartoon));
    bool strip = false;
    // The strip is recognised by its z-order and its top anchor together.
    for (engine::Node* child : battle()->getChildren())
        strip |= child->getZOrder() == 1000 && child->getAnchorPoint().y == 1;
    EXPECT_TRUE(strip);
}

TEST_F(BattleTest, SkyLevelTiltsAlternatelyAndHoversUntilTheBattleEnds) {
    Game_BG* bg = open(6, 0);  // map 6 is content 5, the sky battle
    ASSERT_EQ(GUANKA_SHU, 5);
    EXPECT_EQ(countChildren<engine::ParticleSystem>(bg), 0);
    EXPECT_FALSE(bg->isScheduled(&Game_BG::someCartoon));
    EXPECT_TRUE(holds(someObject, bg));
    EXPECT_TRUE(holds(someObject, bg->background()));
    EXPECT_TRUE(isRight);
    EXPECT_GT(bg->numberOfRunningActions(), 0u);

    // Eighteen seconds take the first tilt to its end at 10 degrees; thirteen more do the same for
    // the second.
    seconds(13.0 + 5.0);
    EXPECT_TRUE(skyIsRote);
    EXPECT_NEAR(bg->background()->getRotation(), 10, 0.1);
    seconds(8.0 + 5.0);  // the second tilt turns the other way
    EXPECT_FALSE(skyIsRote);
    const float r = bg->background()->getRotation();
    // 350 and -10 are the same angle, so either way of storing it passes.
    EXPECT_TRUE(std::abs(r - 350) < 0.1f || std::abs(r + 10) < 0.1f) << r;

    // 2 is the state a defeat sets; the next frame has to notice it and stop the hovering.
    isWin = 2;
    frames(1);
    EXPECT_EQ(bg->numberOfRunningActions(), 0u);
}

TEST_F(BattleTest, TracerBurstFiresItsCountThenStops) {
    Game_BG* bg = open(2, 0);
    // The burst is started by hand below, so this timer is taken out of the way first.
    bg->unschedule(&Game_BG::someCartoon);
    bg->fireBg();
    // A copy, because the loop and the last checks need the shot count from the start, while
    // burst(0) changes as the shots go out.
    const Game_BG::Burst burst = bg->burst(0);
    EXPECT_GE(burst.shots, 4);
    EXPECT_LE(burst.shots, 9);
    EXPECT_FLOAT_EQ(burst.start.y, 350);
    EXPECT_FLOAT_EQ(burst.end.y, 580);
    int seen = 0;
    for (int tick = 0; tick < burst.shots; ++tick) {
        seconds(0.3);
        // Adds 1 for a tick with at least one tracer in flight, so a burst of 6 must show one at
        // all six ticks.
        seen += countChildren<BullteBg>(bg) > 0;
    }
    EXPECT_EQ(seen, burst.shots);
    // The count of fired shots is back at 0 and the timer is gone, so the slot is ready for
    // another burst.
    EXPECT_EQ(bg->burst(0).done, 0);
    EXPECT_FALSE(bg->isScheduled(&Game_BG::fireUpdate));
}

TEST_F(BattleTest, DistantExplosionFadesAndGoes) {
    Game_BG* bg = open(2, 0);
    bg->explosion();
    engine::Sprite* blast = bg->currentExplosion();
    ASSERT_NE(blast, nullptr);
    EXPECT_FLOAT_EQ(blast->getPositionY(), 285);
    // Anchored at the bottom middle, the blast stands on y 285 and rises from there.
    EXPECT_EQ(blast->getAnchorPoint(), engine::Point(0.5f, 0));
    seconds(2.1);
    EXPECT_EQ(bg->currentExplosion(), nullptr);
}
