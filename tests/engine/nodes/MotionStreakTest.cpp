/*
 * Checks the ribbon a motion streak trails behind it: where points are laid, when they fade, and
 * the strip of left and right edges built from them. A streak is moved by hand between steps; each
 * step lays a point if the streak has moved far enough and drops points older than the fade time.
 * The points run from oldest to newest, the strip from newest to oldest.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/nodes/MotionStreak.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageFiles.h"
#include "engine/resources/TextureCache.h"

using namespace engine;

namespace {

class MotionStreakTest : public engine::testing::EngineTest {
protected:
    // The base class sets up the director and scene first; the picture is then written and its
    // folder made the resource root, so that streaks can find "ms.png" by name.
    void SetUp() override {
        EngineTest::SetUp();
        images.writePng("ms.png", 64, 64);
        FileUtils::getInstance()->setResourceRoot(images.root());
    }
    void TearDown() override {
        // Resets the director, and with it the scene, before the texture cache its streaks drew
        // from.
        EngineTest::TearDown();
        TextureCache::getInstance()->resetForTests();
    }
    // The level map's sweep: moved 5 to the left every frame.
    MotionStreak* sweep(Node* parent) {
        MotionStreak* streak = MotionStreak::create(1.0f, 0, 1600, Color3B{43, 214, 227}, "ms.png");
        EXPECT_NE(streak, nullptr);
        streak->setPosition(800, 240);
        parent->addChild(streak, 50);
        return streak;
    }
    engine::testing::ImageFiles images;
};

TEST_F(MotionStreakTest, LaysAPointEachFrameItMovesAndDropsThemAfterTheFadeTime) {
    MotionStreak* streak = sweep(scene);
    EXPECT_NE(streak->getTexture(), nullptr);
    EXPECT_EQ(streak->getColor(), (Color3B{43, 214, 227}));
    // Each round steps first and moves afterwards, so the 30th point lies 29 moves along, at 800 -
    // 145 = 655. The last move, to 650, is laid by the next step and makes the 31st point.
    for (int frame = 0; frame < 30; ++frame) {
        step();
        streak->setPositionX(streak->getPositionX() - 5);
    }
    EXPECT_EQ(streak->points().size(), 30u);
    EXPECT_EQ(streak->points().front().position, Point(800, 240));
    EXPECT_EQ(streak->points().back().position, Point(800 - 5 * 29, 240));
    step(10);  // the last move, then standing still lays nothing new
    EXPECT_EQ(streak->points().size(), 31u);
    step(60);
    ASSERT_EQ(streak->points().size(), 1u) << "everything fades within a second but the head";
    EXPECT_TRUE(streak->strip().empty()) << "a lone point draws nothing";
}

// The third step follows a move of the parent alone. It adds no point and leaves the two stored
// positions as they were, because they are kept in the parent's coordinates.
TEST_F(MotionStreakTest, PointsStayInTheParentsSpaceWhereTheyWereLaid) {
    Node* map = Node::create();
    scene->addChild(map);
    MotionStreak* streak = sweep(map);
    step();
    streak->setPosition(700, 240);
    step();
    map->setPosition(0, 100);  // moving the parent carries the ribbon with it, unchanged within
    step();
    ASSERT_EQ(streak->points().size(), 2u);
    EXPECT_EQ(streak->points()[0].position, Point(800, 240));
    EXPECT_EQ(streak->points()[1].position, Point(700, 240));
}

TEST_F(MotionStreakTest, RibbonIsStrokeWideAndFadesTowardsTheTail) {
    MotionStreak* streak = sweep(scene);
    for (int frame = 0; frame < 20; ++frame) {
        step();
        streak->setPositionX(streak->getPositionX() - 5);
    }
    auto strip = streak->strip();
    ASSERT_EQ(strip.size(), 20u);
    EXPECT_FLOAT_EQ(strip.front().left.distance(strip.front().right), 1600);
    EXPECT_FLOAT_EQ(strip.front().left.x, strip.front().right.x) << "across a horizontal path is vertical";
    EXPECT_EQ(strip.front().u, 0.0f);
    EXPECT_EQ(strip.back().u, 1.0f);
    for (size_t i = 1; i < strip.size(); ++i) EXPECT_LE(strip[i].opacity, strip[i - 1].opacity);
    // The limit is 191. After 20 frames of a 60-frame fade, an opacity falling evenly with age
    // would be near 255 * 2/3 = 170.
    EXPECT_LT(strip.back().opacity, 255 * 0.75) << "the oldest point is a third of a second old";
}

TEST_F(MotionStreakTest, MinimumSegmentSkipsShortMoves) {
    MotionStreak* streak = MotionStreak::create(1.0f, 12, 10, Color3B{255, 255, 255}, "ms.png");
    scene->addChild(streak);
    for (int frame = 0; frame < 12; ++frame) {
        step();
        streak->setPositionX(streak->getPositionX() + 5);
    }
    // The 13 steps see x at 0, 5, ... 60. Moves of 5 and 10 from the last point are under 12 and
    // 15 is not, which gives points at 0, 15, 30, 45 and 60.
    step();
    // 5 a frame against a minimum of 12: a point every third frame (0, 15, 30, ...).
    ASSERT_EQ(streak->points().size(), 5u);
    EXPECT_EQ(streak->points()[1].position.x, 15);
}

TEST_F(MotionStreakTest, RemovedAndMadeAnewStartsClean) {
    MotionStreak* streak = sweep(scene);
    step(5);
    streak->removeFromParent();
    step();
    MotionStreak* fresh = sweep(scene);
    step();
    // The new streak has only the point from its own first frame and nothing from the one removed
    // at the same place.
    EXPECT_EQ(fresh->points().size(), 1u);
    EXPECT_EQ(MotionStreak::create(1.0f, 0, 10, Color3B{}, "missing.png")->getTexture(), nullptr)
        << "a missing texture leaves a plain ribbon";
}

}  // namespace
