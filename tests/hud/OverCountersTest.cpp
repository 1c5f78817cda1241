/*
 * Checks the counting number, the share bar and the rank badge by stepping frames and reading
 * their sprites. The number and the result bar move on frame by frame and drop their scheduled
 * update on reaching the target, which the tests take as the sign that they are done.
 */
#include "ResultFixture.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "hud/OverBlood.h"
#include "hud/OverScore.h"
#include "hud/RankScore.h"

namespace {

class CountersTest : public ResultFixture {
protected:
    // Frames the counting number needs to reach its target.
    int framesToReach(OverScore* score) {
        // The limit of 1000 makes a counter that does not stop fail the comparison instead of
        // hanging the run.
        int frames = 0;
        while (score->isUpdateScheduled() && frames < 1000) {
            step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(CountersTest, OverScoreReachesItsTargetInAboutTwentyFrames) {
    struct Case {
        int target;
        int frames;
    };
    // Targets up to 20 count by one; above, by a twentieth of the target, cut to
    // whole numbers, so a remainder costs one frame more.
    const Case cases[] = {{0, 1}, {1, 1}, {5, 5}, {20, 20}, {21, 21}, {100, 20}, {4321, 21}};
    // 100 goes up by 5 and needs 20 frames; 4321 goes up by 216, stands at 4320 after 20 and needs
    // a 21st. A target of 0 still takes one frame to stop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        OverScore* score = OverScore::create(c.target);
        host()->addChild(score);
        EXPECT_EQ(score->current(), 0);
        EXPECT_EQ(framesToReach(score), c.frames);
        EXPECT_EQ(score->current(), c.target);
        score->removeFromParent();
    }
}

TEST_F(CountersTest, OverScoreLaysItsDigitsOutFromTheUnitsLeftward) {
    OverScore* score = OverScore::create(305);
    host()->addChild(score);
    EXPECT_EQ(score->digitCount(), 1);  // starts at 0
    framesToReach(score);
    ASSERT_EQ(score->digitCount(), 3);
    const int expected[3] = {5, 0, 3};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(score->shownDigit(i), expected[i]);
        EXPECT_FLOAT_EQ(score->digitSprite(i)->getPositionX(), -15.0f * static_cast<float>(i));
    }
    // No sprite of the smaller numbers shown on the way may be left behind.
    EXPECT_EQ(score->getChildrenCount(), 3u);
}

TEST_F(CountersTest, ResultBarFillsUpWhileOtherKindsShowTheirShareAtOnce) {
    // The arguments are total, part and kind: 10 of 40 is 25 %.
    OverBlood* result = OverBlood::create(40, 10, 0);
    OverBlood* mission = OverBlood::create(50, 20, 1);
    OverBlood* achievement = OverBlood::create(0, 5, 2);
    for (OverBlood* bar : {result, mission, achievement}) host()->addChild(bar);
    EXPECT_FLOAT_EQ(result->targetPercent(), 25.0f);
    EXPECT_FLOAT_EQ(result->percentShown(), 0.0f);
    EXPECT_FLOAT_EQ(mission->percentShown(), 40.0f);
    EXPECT_FLOAT_EQ(mission->bar()->getPercentage(), 40.0f);
    EXPECT_FLOAT_EQ(achievement->percentShown(), 0.0f);  // a total of 0 shows an empty bar
    step();
    // One frame adds a twentieth of the target, here 1.25. The 25 frames after it are more than
    // the 19 still needed and must not overshoot.
    EXPECT_FLOAT_EQ(result->bar()->getPercentage(), 25.0f * 0.05f);
    step(25);
    EXPECT_FLOAT_EQ(result->percentShown(), 25.0f);
    EXPECT_FLOAT_EQ(result->bar()->getPercentage(), 25.0f);
    EXPECT_FALSE(result->isUpdateScheduled());
    EXPECT_FLOAT_EQ(mission->percentShown(), 40.0f);
}

TEST_F(CountersTest, RankBadgeCutsItsStripAndFollowsTheRank) {
    PLAYER_LEVEL = 3;
    RankScore* small = RankScore::create(3, 1);
    RankScore* large = RankScore::create(3, 2);
    host()->addChild(small);
    host()->addChild(large);
    // The strip holds one row per rank, so the top edge is rank times row height: 3 * 20 = 60 and
    // 3 * 32 = 96.
    EXPECT_EQ(small->badge()->getTextureRect(), engine::Rect(0, 60, 52, 20));
    EXPECT_EQ(large->badge()->getTextureRect(), engine::Rect(0, 96, 78, 32));
    PLAYER_LEVEL = 15;
    step();
    EXPECT_EQ(small->rankShown(), 15);
    EXPECT_EQ(small->badge()->getTextureRect(), engine::Rect(0, 300, 52, 20));
    EXPECT_EQ(small->getChildrenCount(), 1u);
}

}  // namespace
