/*
 * Runs each chain of actions twice, once through the scene's frame step and once by calling step()
 * on a separate copy, and compares the two sprites after every frame. The table supplies factories
 * for chains that differ in nesting, in speed and in where their parts end relative to a frame.
 * The test is instantiated once per entry. Both sprites must start alike and get the same frame
 * length, or the comparison means nothing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../core/EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {

// The action manager steps a running interval directly while its chain cannot
// end. Whatever the chain, a run must match the same action stepped by hand
// through the full chain, frame by frame and bit for bit.
struct PathCase {
    const char* name;
    // A factory, because the test needs two separate actions: each keeps its own target and clock.
    std::function<Action*()> make;
};

// GoogleTest finds this by argument type and prints the case name in place of the struct's raw
// bytes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

const PathCase kPathCases[] = {
    {"PlainInterval", [] { return MoveBy::create(0.1, Point(0, 1)); }},
    {"SequenceOfWholeFrames",
     [] {
         // 6 frames and then 3, so each part ends on a frame boundary.
         return Sequence::create({MoveBy::create(0.1, Point(4, 0)), RotateBy::create(0.05, 10.0f)});
     }},
    {"RepeatForeverSequence",
     [] {
         // One round takes 2 seconds, or 120 frames, so the 150 compared frames include a restart.
         return RepeatForever::create(Sequence::create(
             {MoveBy::create(1.0, Point(10, 0)), ScaleTo::create(0.5, 1.5f), FadeTo::create(0.5, 100)}));
     }},
    {"RepeatOfSequence",
     [] {
         return Repeat::create(
             Sequence::create({MoveBy::create(0.05, Point(3, 1)), RotateBy::create(0.1, 30.0f)}), 3);
     }},
    {"SpeedOverSequence",
     [] {
         // Each frame advances the chain by 2.5/60 of a second, so the move ends inside the eighth
         // frame and the rest of that frame belongs to the scale.
         return Speed::create(
             Sequence::create({MoveTo::create(0.3, Point(90, 40)), ScaleBy::create(0.2, 2.0f)}), 2.5f);
     }},
    {"SpeedOverRepeatForever",
     [] {
         return Speed::create(RepeatForever::create(Sequence::create(
                                  {MoveBy::create(0.1, Point(0, 1)), DelayTime::create(0.05)})),
                              0.7f);
     }},
    {"EaseBackOut", [] { return EaseBackOut::create(MoveTo::create(0.7, Point(200, 10))); }},
    {"SpawnThenParts",
     [] {
         return Sequence::create(
             {Spawn::create({MoveBy::create(0.2, Point(5, 5)), RotateBy::create(0.3, 50.0f)}),
              MoveBy::create(0.1, Point(-5, 0)), TintTo::create(0.1, 255, 0, 0)});
     }},
    {"RepeatedSequenceOfEveryPlannedKind",
     [] {
         // A round lasts 0.7 seconds, or 42 frames, so the run covers three full rounds and part
         // of a fourth.
         return RepeatForever::create(Sequence::create(
             {MoveTo::create(0.2, Point(60, 5)), RotateTo::create(0.15, 300.0f), RotateBy::create(0.1, -45.0f),
              FadeOut::create(0.1), FadeIn::create(0.05), DelayTime::create(0.1)}));
     }},
    {"RepeatedSequenceWithAPartShorterThanAFrame",
     [] {
         // The move lasts 0.005 seconds against a frame of about 0.0167, so it starts and ends
         // within one frame and the time left must reach the scale.
         return RepeatForever::create(
             Sequence::create({MoveBy::create(0.005, Point(2, 0)), ScaleTo::create(0.1, 0.5f)}));
     }},
    {"SequenceRunOnceThroughCommonParts",
     [] {
         return Sequence::create({ScaleTo::create(0.1, 2.0f), MoveBy::create(0.2, Point(-7, 3)),
                                  RotateTo::create(0.1, -90.0f), FadeTo::create(0.3, 10)});
     }},
    {"ShorterThanAFrame", [] { return RepeatForever::create(RotateBy::create(0.01, 30.0f)); }},
    {"DeeperThanThePath",
     [] {
         // Six composites stand above each leaf here.
         return RepeatForever::create(Sequence::create({Sequence::create({Sequence::create({Repeat::create(
             Sequence::create({MoveBy::create(0.1, Point(1, 0)), FadeOut::create(0.2)}), 2)})})}));
     }},
};

class ActionPath : public EngineTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ActionPath, RunMatchesTheFullStepEveryFrame) {
    Sprite* run = Sprite::createEmpty();
    // This sprite never joins the scene, so the RefPtr is what keeps it alive.
    RefPtr<Sprite> byHand = Sprite::createEmpty();
    for (Sprite* s : {run, byHand.get()}) {
        s->setPosition(10, 20);
        s->setOpacity(200);
    }
    scene->addChild(run);
    run->runAction(GetParam().make());
    RefPtr<Action> reference = GetParam().make();
    reference->startWithTarget(byHand);
    for (int frame = 1; frame <= 150; ++frame) {
        step();
        // A finished chain is stepped no further, so the reference sprite holds its final look
        // while the running one must stay still beside it.
        if (!reference->isDone()) reference->step(1.0 / 60.0);
        ASSERT_EQ(run->getPosition(), byHand->getPosition()) << "frame " << frame;
        ASSERT_EQ(run->getScaleX(), byHand->getScaleX()) << "frame " << frame;
        ASSERT_EQ(run->getRotation(), byHand->getRotation()) << "frame " << frame;
        ASSERT_EQ(run->getOpacity(), byHand->getOpacity()) << "frame " << frame;
        ASSERT_EQ(run->getColor().g, byHand->getColor().g) << "frame " << frame;
        // The count must drop on the very frame the reference finishes, so ending a frame early or
        // late fails.
        ASSERT_EQ(run->numberOfRunningActions(), reference->isDone() ? 0u : 1u) << "ends on frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Chains, ActionPath, ::testing::ValuesIn(kPathCases),
                         [](const ::testing::TestParamInfo<PathCase>& info) {
                             // The name becomes part of the test's name, so table names must be
                             // unique and hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
