/*
 * Pins down when actions end and what they leave behind. The first half is a table: each entry
 * names an action, its length in frames and a check of the final state, and one parameterised test
 * runs them all from the same starting sprite. The second half follows actions through time: when
 * a start value is captured, how leftover time passes to the next part or round, and how repeats,
 * easing and speed bend the clock. Expected values come from 1/60 s steps, except where a test
 * passes its own frame length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../core/EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {

// Every action's length in frames and its end state, from a sprite at
// (10, 10), scale 1, rotation 0, white, opacity 90, visible.
struct EndCase {
    const char* name;
    std::function<Action*()> make;
    // The duration in 1/60 s steps, rounded up: 0.03 s is 1.8 frames and so ends on the second.
    // Instant actions still need one step.
    int frames;
    std::function<void(Sprite*)> check;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// There is no texture. The width serves as the frame's identity, which a test reads back from the
// sprite's content size.
SpriteFrame* frameOfWidth(float w) { return SpriteFrame::create(nullptr, Rect(0, 0, w, 10)); }

const EndCase kEndCases[] = {
    {"MoveTo", [] { return MoveTo::create(0.05, Point(40, 70)); }, 3,
     [](Sprite* s) { EXPECT_EQ(s->getPosition(), Point(40, 70)); }},
    {"MoveToShakeEnd", [] { return MoveTo::create(0.03, Point(0, 0)); }, 2,
     [](Sprite* s) { EXPECT_EQ(s->getPosition(), Point(0, 0)); }},
    {"MoveBy", [] { return MoveBy::create(0.1, Point(0, 1)); }, 6,
     [](Sprite* s) { EXPECT_EQ(s->getPosition(), Point(10, 11)); }},
    {"ScaleTo", [] { return ScaleTo::create(0.05, 1.2f); }, 3,
     [](Sprite* s) { EXPECT_EQ(s->getScale(), 1.2f) << "exactly the target float"; }},
    {"ScaleToXY", [] { return ScaleTo::create(0.1, 0.8f, 1.0f); }, 6,
     [](Sprite* s) { EXPECT_EQ(s->getScaleX(), 0.8f); }},
    {"ScaleBy", [] { return ScaleBy::create(0.1, 2.0f); }, 6,
     [](Sprite* s) { EXPECT_FLOAT_EQ(s->getScale(), 2.0f); }},
    {"RotateToShortWay", [] { return RotateTo::create(0.1, 350.0f); }, 6,
     [](Sprite* s) { EXPECT_FLOAT_EQ(s->getRotation(), -10.0f); }},
    {"RotateBy", [] { return RotateBy::create(0.1, -5.0f); }, 6,
     [](Sprite* s) { EXPECT_FLOAT_EQ(s->getRotation(), -5.0f); }},
    {"RotateByShorterThanAFrame", [] { return RotateBy::create(0.01, 30.0f); }, 1,
     [](Sprite* s) { EXPECT_FLOAT_EQ(s->getRotation(), 30.0f); }},
    {"TintTo", [] { return TintTo::create(0.1, 255, 0, 0); }, 6,
     [](Sprite* s) { EXPECT_EQ(s->getColor(), Color3B::red()); }},
    {"TintBy", [] { return TintBy::create(0.1, -55, 0, -255); }, 6,
     [](Sprite* s) {
         // From white: 255 - 55, 255 + 0 and 255 - 255. The outer parentheses keep the macro from
         // splitting the braces at their commas.
         EXPECT_EQ(s->getColor(), (Color3B{200, 255, 0}));
     }},
    {"FadeOutFromCurrent", [] { return FadeOut::create(2.0); }, 120,
     [](Sprite* s) { EXPECT_EQ(s->getOpacity(), 0); }},
    {"FadeIn", [] { return FadeIn::create(0.01); }, 1, [](Sprite* s) { EXPECT_EQ(s->getOpacity(), 255); }},
    {"FadeTo", [] { return FadeTo::create(1.0, 155); }, 60,
     [](Sprite* s) { EXPECT_EQ(s->getOpacity(), 155); }},
    {"BlinkRestoresVisibility", [] { return Blink::create(2.0, 5); }, 120,
     [](Sprite* s) { EXPECT_TRUE(s->isVisible()); }},
    {"DelayTime", [] { return DelayTime::create(0.25); }, 15,
     [](Sprite* s) { EXPECT_EQ(s->getPosition(), Point(10, 10)); }},
    {"BezierTo",
     [] {
         // The third point is the end of the curve, the first two shape it.
         return BezierTo::create(0.8, BezierConfig{Point(20, 60), Point(40, 60), Point(50, -20)});
     },
     48, [](Sprite* s) { EXPECT_EQ(s->getPosition(), Point(50, -20)); }},
    {"BezierBy",
     [] {
         // The points are offsets from the start, so the end is (10, 10) + (10, 0).
         return BezierBy::create(0.5, BezierConfig{Point(0, 30), Point(10, 30), Point(10, 0)});
     },
     30,
     [](Sprite* s) {
         EXPECT_NEAR(s->getPositionX(), 20.0f, 1e-4);
         EXPECT_NEAR(s->getPositionY(), 10.0f, 1e-4);
     }},
    {"EaseBackOut", [] { return EaseBackOut::create(MoveTo::create(0.7, Point(100, 10))); }, 42,
     [](Sprite* s) { EXPECT_EQ(s->getPosition(), Point(100, 10)); }},
    {"Animate",
     [] {
         // As a double, 0.1f lies slightly above 0.1, so three delays are a hair more than 18
         // steps. Ending on frame 18 therefore depends on a tolerance in the time comparison.
         return Animate::create(
             Animation::createWithSpriteFrames({frameOfWidth(1), frameOfWidth(2), frameOfWidth(3)}, 0.1f));
     },
     18,
     [](Sprite* s) { EXPECT_EQ(s->getContentSize().width, 3.0f) << "ends on the last frame, no return"; }},
    {"AnimateZeroDelay",
     [] {
         // The whole animation has zero length, so the first step must go straight to the last
         // frame without dividing by the delay.
         return Animate::create(Animation::createWithSpriteFrames({frameOfWidth(1), frameOfWidth(2)}, 0.0f));
     },
     1, [](Sprite* s) { EXPECT_EQ(s->getContentSize().width, 2.0f); }},
    {"Hide", [] { return Hide::create(); }, 1, [](Sprite* s) { EXPECT_FALSE(s->isVisible()); }},
    {"Place", [] { return Place::create(Point(3, 4)); }, 1,
     [](Sprite* s) { EXPECT_EQ(s->getPosition(), Point(3, 4)); }},
    {"FlipX", [] { return FlipX::create(true); }, 1, [](Sprite* s) { EXPECT_TRUE(s->isFlipX()); }},
    {"FlipY", [] { return FlipY::create(true); }, 1, [](Sprite* s) { EXPECT_TRUE(s->isFlipY()); }},
    {"Repeat", [] { return Repeat::create(MoveBy::create(0.05, Point(1, 0)), 3); }, 9,
     [](Sprite* s) { EXPECT_FLOAT_EQ(s->getPositionX(), 13.0f); }},
    {"SequenceOfShakes",
     [] {
         // The parts end between frames, so unused time must pass from part to part. Rounding each
         // part up to two frames would give 48 instead of 44.
         return Repeat::create(
             Sequence::create({MoveBy::create(0.03, Point(2, 0)), MoveBy::create(0.03, Point(-2, 0))}), 12);
     },
     44, [](Sprite* s) { EXPECT_NEAR(s->getPositionX(), 10.0f, 1e-4); }},  // 12 x 0.06 s = 43.2 frames
};

class ActionEndTest : public EngineTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ActionEndTest, EndsOnItsFrameWithItsFinalState) {
    const EndCase& c = GetParam();
    Sprite* sprite = Sprite::createEmpty();
    sprite->setPosition(10, 10);
    sprite->setOpacity(90);
    scene->addChild(sprite);
    sprite->runAction(c.make());
    // Stopping one frame short catches an action that ends early, and the single step after it
    // catches one that ends late. For a length of 1 this steps zero frames, and the action must
    // already count as running.
    step(c.frames - 1);
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u) << "still running one frame before its end";
    step();
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    c.check(sprite);
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionEndTest, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ActionTest : public EngineTest {
protected:
    Sprite* sprite(Point at = Point()) {
        Sprite* s = Sprite::createEmpty();
        s->setPosition(at);
        scene->addChild(s);
        return s;
    }
};

TEST_F(ActionTest, FirstStepComesNextFrameWithThatFramesTime) {
    Sprite* s = sprite();
    s->runAction(MoveTo::create(0.05, Point(30, 0)));
    EXPECT_EQ(s->getPositionX(), 0.0f);
    s->setPosition(60, 0);  // the start was captured when it ran
    step();
    // A third of the way from the captured 0 to 30. A start read at the first step would give 50
    // instead.
    EXPECT_NEAR(s->getPositionX(), 10.0f, 1e-4);
}

TEST_F(ActionTest, SequenceStartsEachPartWhenItGetsThereAndCarriesLeftoverTime) {
    Sprite* grenade = sprite();
    // Unlike the bare MoveTo above, a part inside a sequence reads its start when its turn comes,
    // and for the first part that is the first step, not runAction().
    grenade->runAction(
        Sequence::create({MoveBy::create(0.05, Point(30, 0)), MoveTo::create(0.05, Point(0, 0))}));
    grenade->setPosition(100, 0);  // set after runAction: the throw starts here
    step(3);
    EXPECT_FLOAT_EQ(grenade->getPositionX(), 130.0f);
    step();
    EXPECT_NEAR(grenade->getPositionX(), 130.0f * 2 / 3, 1e-3)
        << "the MoveTo started from where the MoveBy ended";

    Sprite* carried = sprite();
    // The first frame lasts 0.01667 s and the delay uses up 0.01, so the move gets 0.00667 of its
    // 0.1 s and covers 4 of its 60 units.
    carried->runAction(Sequence::create({DelayTime::create(0.01), MoveBy::create(0.1, Point(60, 0))}));
    step();
    EXPECT_NEAR(carried->getPositionX(), 60.0 * (1.0 / 60 - 0.01) / 0.1, 1e-3);
}

TEST_F(ActionTest, InstantPartFiresExactlyOnceWhenAStepCrossesIt) {
    Sprite* s = sprite();
    auto* probe = engine::testing::Probe::create();
    scene->addChild(probe);
    s->runAction(
        Sequence::create({DelayTime::create(0.005), CallFunc::create(probe, &engine::testing::Probe::back),
                          DelayTime::create(0.005)}));
    // The whole sequence lasts 0.01 s and fits into the first frame. The other four frames would
    // reveal a second call.
    step(5);
    EXPECT_EQ(probe->backs, 1);
}

TEST_F(ActionTest, SpawnStartsTogetherAndLastsAsLongAsTheLongest) {
    Sprite* missile = sprite();
    auto* probe = engine::testing::Probe::create();
    scene->addChild(probe);
    missile->runAction(
        Spawn::create({ScaleTo::create(5.0, 2.0f),
                       Sequence::create({MoveBy::create(1.0, Point(10, 0)), MoveBy::create(4.0, Point(0, 10)),
                                         CallFunc::create(probe, &engine::testing::Probe::back)})}));
    // One frame short of the 300 that 5 s take. Both branches must then end in the same step, with
    // the callback included.
    step(299);
    EXPECT_EQ(probe->backs, 0);
    EXPECT_EQ(missile->numberOfRunningActions(), 1u);
    step();
    EXPECT_EQ(probe->backs, 1) << "1 + 4 = 5 s";
    EXPECT_EQ(missile->getScale(), 2.0f);
    EXPECT_EQ(missile->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverRunsSeveralShortRoundsInOneFrame) {
    Sprite* s = sprite();
    s->runAction(RepeatForever::create(RotateBy::create(0.01, 30.0f)));
    step();
    EXPECT_NEAR(s->getRotation(), 50.0f, 1e-3) << "1/60 s holds 1.67 rounds of 0.01 s";
    Sprite* sea = sprite();
    const float w = 800;
    // The long move ends on frame 3000 at -800. Frame 3001 spends 0.001 s on the jump back to 0
    // and the other 0.01567 s on the new round, which gives about -0.25.
    sea->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(50.0, Point(-w, 0)), MoveBy::create(0.001, Point(w, 0))})));
    step(3001);
    // Frame 3001 finishes the jump back and spends the rest on the next round.
    EXPECT_NEAR(sea->getPositionX(), -w * (1.0 / 60 - 0.001) / 50, 1e-2);
}

TEST_F(ActionTest, HugeRepeatCountsAreNumbersNotExpansions) {
    Sprite* s = sprite();
    Animation* strip = Animation::createWithSpriteFrames({frameOfWidth(1), frameOfWidth(2), frameOfWidth(3)},
                                                         0.1f, 4294967295u);
    Animate* forever = Animate::create(strip);
    // The length is worked out in double, about 1.29e9 s. Storing an entry for each round would be
    // out of the question at this count.
    EXPECT_DOUBLE_EQ(forever->getDuration(), 3 * static_cast<double>(0.1f) * 4294967295.0);
    s->runAction(forever);
    // Lands right on the edge between the first two frames, where the later one must show.
    step(6);
    EXPECT_EQ(s->getContentSize().width, 2.0f) << "frame k from k * delay";
    step(54);
    EXPECT_EQ(s->getContentSize().width, 2.0f) << "10 frames in: frame 10 mod 3";
    Repeat* many = Repeat::create(DelayTime::create(0.1), 4294967295u);
    EXPECT_NEAR(many->getDuration(), 429496729.5, 1.0);
    s->runAction(many);
    step(10);
    EXPECT_EQ(s->numberOfRunningActions(), 2u);
}

TEST_F(ActionTest, AnimateShowsTheFrameOfEachStepsTimeForEveryDelayAndFrameLength) {
    struct Case {
        float delay;
        double dt;
    };
    // Delays on whole frames land steps right on the frames' edges.
    const Case cases[] = {{0.1f, 1 / 60.0}, {1 / 60.0f, 1 / 60.0}, {0.05f, 1 / 60.0}, {0.07f, 1 / 60.0},
                          {0.1f, 1 / 30.0}, {0.013f, 1 / 60.0},    {0.1f, 0.1}};
    for (const Case& c : cases) {
        Sprite* s = sprite();
        // With 1000 loops of four frames, even the shortest delay lasts 52 s, longer than its 2000
        // steps of 1/60 s, so no case runs out while it is being checked.
        Animation* strip = Animation::createWithSpriteFrames(
            {frameOfWidth(1), frameOfWidth(2), frameOfWidth(3), frameOfWidth(4)}, c.delay, 1000);
        Animate* animate = Animate::create(strip);
        s->runAction(animate);
        const double length = animate->getDuration();
        double elapsed = 0;
        for (int n = 1; n <= 2000; ++n) {
            director()->stepFrame(c.dt);
            elapsed += c.dt;
            // Dividing by the length and multiplying again gives the rounding of a time that was
            // turned into a fraction and back. The tolerance lifts a step that falls just short of
            // an edge onto the later frame, as in step 6 with a delay of 0.1, which must show
            // frame index 1.
            const double at = elapsed / length * length + Action::kTimeTolerance;
            const auto frame = static_cast<int>(std::fmod(std::floor(at / c.delay), 4.0));
            ASSERT_EQ(s->getContentSize().width, static_cast<float>(frame + 1))
                << "delay " << c.delay << ", step " << n;
        }
        // Keeps the sprites of earlier cases from being animated further by the frames of later
        // ones.
        s->removeFromParent();
    }
}

TEST_F(ActionTest, RotateToTakesTheShortWayBackToo) {
    Sprite* s = sprite();
    // From 0, turning to 350 is 10 degrees backwards, so the rotation is -5 halfway and ends at
    // -10, not at 350.
    s->runAction(RotateTo::create(0.1, 350.0f));
    step(3);
    EXPECT_NEAR(s->getRotation(), -5.0f, 1e-3);
    step(3);
    // Starts from -10, so the short way to 0 is 10 degrees forwards and passes -5 again.
    s->runAction(RotateTo::create(0.1, 0.0f));
    step(3);
    EXPECT_NEAR(s->getRotation(), -5.0f, 1e-3);
    step(3);
    EXPECT_FLOAT_EQ(s->getRotation(), 0.0f);
}

TEST_F(ActionTest, EaseBackOutOvershootsSlightly) {
    Sprite* s = sprite();
    s->runAction(EaseBackOut::create(MoveTo::create(0.7, Point(100, 0))));
    float furthest = 0;
    for (int i = 0; i < 42; ++i) {
        step();
        // The peak has to be collected on the way, because the final position is exactly 100 with
        // or without an overshoot.
        furthest = std::max(furthest, s->getPositionX());
    }
    EXPECT_GT(furthest, 105.0f);
    EXPECT_LT(furthest, 115.0f);
    EXPECT_EQ(s->getPositionX(), 100.0f);
}

TEST_F(ActionTest, ByActionsStackAndToActionsOverwrite) {
    Sprite* s = sprite();
    s->runAction(RotateBy::create(0.5, 60.0f));
    // Both rotations add their own change to what they find, so two of 60 degrees make 120. The
    // two moves combine in the same way.
    s->runAction(RotateBy::create(0.5, 60.0f));
    s->runAction(MoveBy::create(0.5, Point(10, 0)));
    s->runAction(MoveBy::create(0.5, Point(0, 10)));
    step(30);
    EXPECT_NEAR(s->getRotation(), 120.0f, 1e-3) << "spins faster";
    EXPECT_NEAR(s->getPositionX(), 10.0f, 1e-4);
    EXPECT_NEAR(s->getPositionY(), 10.0f, 1e-4);

    Sprite* t = sprite();
    t->runAction(MoveBy::create(0.5, Point(30, 0)));
    // Has to be started after the MoveBy: it is stepped second and writes an absolute position
    // over what the MoveBy has just added.
    t->runAction(MoveTo::create(0.5, Point(-30, 0)));
    step(30);
    EXPECT_EQ(t->getPositionX(), -30.0f) << "the later 'to' overwrites each step";
}

TEST_F(ActionTest, SpeedScalesTimeAndAnInfiniteFactorEndsTheInnerAtOnce) {
    Sprite* tank = sprite(Point(1000, 0));
    // Held because the same object runs again below, inside a Speed, after stopAllActions() has
    // made the manager let go of it.
    RefPtr<FiniteTimeAction> approach = Sequence::create({MoveTo::create(20.0, Point(0, 0))});
    tank->runAction(approach);
    step(60);
    tank->stopAllActions();
    const float stoppedAt = tank->getPositionX();
    EXPECT_NEAR(stoppedAt, 950.0f, 1e-2);
    // The inner move starts over from about 950 with its full 20 s. One second at 5.45 times the
    // speed covers 5.45 / 20 of that, leaving about 691.
    tank->runAction(Speed::create(approach, 5.45f));
    step(60);
    EXPECT_NEAR(tank->getPositionX(), stoppedAt * (1 - 5.45f / 20), 0.1)
        << "restarted with its full duration";

    auto* probe = engine::testing::Probe::create();
    scene->addChild(probe);
    Sprite* plane = sprite(Point(500, 0));
    // With an infinite factor the first step covers any finite length, so the move must land
    // exactly on its target and the callback behind it must still fire once, all in one frame.
    plane->runAction(Speed::create(Sequence::create({MoveTo::create(20.0, Point(0, 300)),
                                                     CallFunc::create(probe, &engine::testing::Probe::back)}),
                                   INFINITY));
    step();
    EXPECT_EQ(plane->getPosition(), Point(0, 300));
    EXPECT_EQ(probe->backs, 1);
    EXPECT_EQ(plane->numberOfRunningActions(), 0u);
}

}  // namespace
