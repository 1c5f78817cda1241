/*
 * Checks who controls a running action, and when: nodes start, restart, clone, tag and stop
 * actions through the action manager, often from inside a callback of the very action being
 * stepped. A test puts nodes in the fixture's scene, gives them actions, advances time with step()
 * and reads back positions, callback counters, reference counts and the manager's action count.
 * One step is 1/60 s, so 0.05 s takes three. An action started now gets its first step with the
 * next frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../core/EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"

using namespace engine;
using engine::testing::EngineTest;
using engine::testing::Probe;

namespace {

class ActionControlTest : public EngineTest {
protected:
    Probe* unit() {
        Probe* p = Probe::create(&log, "unit");
        scene->addChild(p);
        return p;
    }
};

TEST_F(ActionControlTest, StoredActionRunAgainRestartsFromTheCurrentState) {
    Probe* p = unit();
    // The RefPtr keeps the action alive after the manager drops it at its end, which is what
    // allows the later runs of the same object.
    RefPtr<Action> reload = MoveBy::create(0.05, Point(10, 0));
    p->runAction(reload);
    step(3);
    p->setPosition(100, 0);
    p->runAction(reload);
    step(1);
    EXPECT_NEAR(p->getPositionX(), 100.0f + 10.0f / 3, 1e-4) << "full duration again";
    // The third already covered stays, and a full move of 10 follows from there: 103.33 to 113.33
    // in three frames.
    p->runAction(reload);  // already running: starts anew
    step(3);
    EXPECT_NEAR(p->getPositionX(), 100.0f + 10.0f / 3 + 10.0f, 1e-4);
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
}

TEST_F(ActionControlTest, TemplatesAreClonedPerNode) {
    RefPtr<ActionInterval> shake =
        Sequence::create({MoveBy::create(0.05, Point(3, 0)), DelayTime::create(0.05)});
    Probe* a = unit();
    Probe* b = unit();
    a->runAction(shake->clone());
    step(2);
    b->runAction(shake->clone());
    // The clones keep separate clocks: a has now had 2 + 4 = 6 frames, the full 0.1 s, while b has
    // had 4 and is one frame into its delay.
    step(4);
    EXPECT_FLOAT_EQ(a->getPositionX(), 3.0f);
    EXPECT_FLOAT_EQ(b->getPositionX(), 3.0f);
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
    EXPECT_EQ(b->numberOfRunningActions(), 1u);
}

TEST_F(ActionControlTest, StopAllFromInsideACallbackOfTheStoppedActionLeavesPropertiesAsTheyAre) {
    Probe* p = unit();
    p->onBack = [](Probe* self) { self->stopAllActions(); };
    p->runAction(RotateBy::create(1.0, 60.0f));
    // The first move ends on frame 3 and the callback fires in the same step, so stopAllActions()
    // runs while this sequence is still being stepped. The MoveBy behind the callback must not
    // start after that.
    p->runAction(Sequence::create({MoveBy::create(0.05, Point(30, 0)), CallFunc::create(p, &Probe::back),
                                   MoveBy::create(1.0, Point(99, 0))}));
    step(3);
    EXPECT_EQ(p->backs, 1);
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
    const Point at = p->getPosition();
    const float turned = p->getRotation();
    step(10);
    EXPECT_EQ(p->getPosition(), at);
    EXPECT_EQ(p->getRotation(), turned);
    // The rotation, started first, had its third step before the stop: 60 degrees a second for
    // 0.05 s is 3.
    EXPECT_NEAR(turned, 3.0f, 1e-3);
}

TEST_F(ActionControlTest, NodeRemovesItselfFromItsOwnCallbackAndRemoveSelf) {
    int deaths = 0;
    Probe* explosion = unit();
    explosion->deaths_ = &deaths;
    // Drops the scene's hold on the probe while the probe's own sequence is still on the call
    // stack.
    explosion->onBack = [](Probe* self) { self->removeFromParentAndCleanup(true); };
    explosion->runAction(
        Sequence::create({FadeOut::create(0.05), CallFunc::create(explosion, &Probe::back)}));
    Probe* flash = unit();
    flash->deaths_ = &deaths;
    flash->runAction(Sequence::create({DelayTime::create(0.05), RemoveSelf::create()}));
    step(3);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionControlTest, NodeRemovedByAnotherReceiverMidSequenceDiesCleanly) {
    int deaths = 0;
    Probe* owner = unit();
    Sprite* bullet = Sprite::createEmpty();
    scene->addChild(bullet);
    owner->onBack = [bullet](Probe*) { bullet->removeFromParentAndCleanup(true); };
    // The callback comes due on frame 3, with a MoveBy still ahead in the sequence and the
    // RotateBy beside it far from done, so the removal cuts through both composites at once.
    bullet->runAction(
        Spawn::create({Sequence::create({DelayTime::create(0.05), CallFunc::create(owner, &Probe::back),
                                         MoveBy::create(1.0, Point(5, 0))}),
                       RotateBy::create(1.0, 90.0f)}));
    Probe* shell = unit();
    shell->deaths_ = &deaths;
    // The removal is the first part, so the node goes on frame 1 and the MoveBy behind it has
    // nothing left to move.
    shell->runAction(Sequence::create({RemoveSelf::create(false), MoveBy::create(1.0, Point(5, 0))}));
    step(4);  // both die inside their own steps; nothing may touch them afterwards
    // Counts shell alone. bullet is a plain Sprite without a counter, so its removal shows in the
    // child and action counts below.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(owner->backs, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(director()->getActionManager()->actionCount(), 0u);
}

TEST_F(ActionControlTest, ActionRunFromInsideACallbackStepsFirstNextFrame) {
    Probe* p = unit();
    p->onBack = [](Probe* self) {
        // Cleared first, so that the second call does not queue a third.
        self->onBack = nullptr;
        self->runAction(CallFunc::create(self, &Probe::back));
    };
    p->runAction(CallFunc::create(p, &Probe::back));
    step();
    EXPECT_EQ(p->backs, 1);
    step();
    EXPECT_EQ(p->backs, 2);
}

TEST_F(ActionControlTest, CallbacksWithSenderAndChosenObjectAndDeadReceiverIsSkipped) {
    Probe* strike = unit();
    Sprite* shell = Sprite::createEmpty();
    scene->addChild(shell);
    RefPtr<Action> move = MoveTo::create(0.05, Point(5, 5));  // held to read it afterwards
    move->setTag(1);
    // The sequence moves the sprite with a clone, while the callback is handed the original, so
    // the pointer check below tells the two apart.
    shell->runAction(Sequence::create({static_cast<FiniteTimeAction*>(move->clone()),
                                       CallFuncO::create(strike, &Probe::backWithObject, move.get())}));
    Sprite* smoke = Sprite::createEmpty();
    scene->addChild(smoke);
    smoke->runAction(
        Sequence::create({DelayTime::create(0.05), CallFuncN::create(strike, &Probe::backWithSender)}));
    step(3);
    // Ends the test on a miss, because the cast below reads through lastObject.
    ASSERT_EQ(strike->backs, 2);
    EXPECT_EQ(strike->lastObject, move.get());
    EXPECT_EQ(static_cast<Action*>(strike->lastObject)->getTag(), 1);
    EXPECT_EQ(strike->lastSender, smoke);

    int deaths = 0;
    Probe* gone = Probe::create();
    gone->deaths_ = &deaths;
    Sprite* keeper = Sprite::createEmpty();
    scene->addChild(keeper);
    // The CallFunc does not keep its receiver alive. The call comes due on frame 3, when the
    // receiver is gone, and the sequence must still run to its end.
    keeper->runAction(Sequence::create({DelayTime::create(0.05), CallFunc::create(gone, &Probe::back)}));
    step(3);  // `gone` was never held: the pool deleted it after the first frame
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(keeper->numberOfRunningActions(), 0u);
}

// A unit kind whose call-backs live in its base class.
struct Soldier : Probe {
    static Soldier* create() { return createAndInit(new Soldier()); }
};

TEST_F(ActionControlTest, BaseClassMembersServeDerivedReceivers) {
    Soldier* soldier = Soldier::create();
    scene->addChild(soldier);
    soldier->runAction(Sequence::create(
        {CallFunc::create(soldier, &Probe::back), CallFuncN::create(soldier, &Probe::backWithSender)}));
    soldier->scheduleOnce(&Probe::tick, 0.0f);
    step();
    EXPECT_EQ(soldier->backs, 2);
    EXPECT_EQ(soldier->lastSender, soldier);
    EXPECT_EQ(soldier->ticks, 1);
}

TEST_F(ActionControlTest, TagsFindAndStopActions) {
    Probe* p = unit();
    Action* blink = p->runAction(RepeatForever::create(Blink::create(1.0, 2)));
    blink->setTag(24);
    p->runAction(MoveBy::create(1.0, Point(60, 0)))->setTag(25);
    EXPECT_EQ(p->getActionByTag(24), blink);
    EXPECT_EQ(p->getActionByTag(26), nullptr);
    p->stopActionByTag(25);
    EXPECT_EQ(p->numberOfRunningActions(), 1u);
    p->stopAction(blink);
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
    step(10);
    EXPECT_EQ(p->getPositionX(), 0.0f);
}

TEST_F(ActionControlTest, AnActionStoppedBetweenFramesIsReleasedAtOnceAndMayRunAgain) {
    Probe* p = unit();
    RefPtr<Action> move = MoveBy::create(1.0, Point(60, 0));
    move->setTag(7);
    p->runAction(move);
    // This frame also empties the pool that held the new action, so after the stop the test's own
    // RefPtr is the one reference left.
    step(1);
    p->stopAction(move);
    EXPECT_EQ(move->referenceCount(), 1u) << "the manager let go without waiting for a frame";
    EXPECT_EQ(p->getActionByTag(7), nullptr);
    p->runAction(move);
    EXPECT_EQ(p->numberOfRunningActions(), 1u);
    EXPECT_EQ(director()->getActionManager()->actionCount(), 1u);
    EXPECT_EQ(p->getActionByTag(7), move.get());
    step(1);
    EXPECT_NEAR(p->getPositionX(), 2.0f, 1e-4) << "one frame before the stop, one after the restart";
    p->stopActionByTag(7);
    EXPECT_EQ(move->referenceCount(), 1u);
    EXPECT_EQ(director()->getActionManager()->actionCount(), 0u);
    step(1);
    EXPECT_NEAR(p->getPositionX(), 2.0f, 1e-4);
}

// Enough nodes that removing three in four sweeps the stopped records away in between.
TEST_F(ActionControlTest, NodesLeavingInBulkLeaveTheOthersActionsWhereTheyFindThem) {
    constexpr int kNodes = 120;
    std::vector<Probe*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        Probe* p = unit();
        p->runAction(MoveBy::create(1.0, Point(60, 0)))->setTag(1);
        p->runAction(RotateBy::create(1.0, 60.0f))->setTag(2);
        nodes.push_back(p);
    }
    step(1);
    Probe* late = nodes[1];
    late->runAction(ScaleTo::create(1.0, 2.0f))->setTag(3);  // its records lie apart
    // Nodes 1, 5, 9 and so on up to 117 stay, 30 in all. With two actions each and the extra one
    // of late, that makes 61.
    for (int i = kNodes - 1; i >= 0; --i) {
        if (i % 4 != 1) nodes[i]->removeFromParent();
    }
    EXPECT_EQ(director()->getActionManager()->actionCount(), unsigned(kNodes / 4 * 2 + 1));
    late->runAction(FadeTo::create(1.0, 0))->setTag(4);  // after the sweep
    EXPECT_EQ(late->numberOfRunningActions(), 4u);
    for (int tag = 1; tag <= 4; ++tag) EXPECT_NE(late->getActionByTag(tag), nullptr) << tag;
    late->stopActionByTag(1);
    for (int i = 5; i < kNodes; i += 4) {
        ASSERT_EQ(nodes[i]->numberOfRunningActions(), 2u);
        EXPECT_NE(nodes[i]->getActionByTag(2), nullptr);
    }
    nodes[5]->stopAllActions();
    step(1);
    // Moves cover 1 unit a frame and rotations 1 degree. The move of late was stopped after one
    // frame, while its rotation has had two.
    EXPECT_NEAR(late->getPositionX(), 1.0f, 1e-4);
    EXPECT_NEAR(late->getRotation(), 2.0f, 1e-3);
    EXPECT_NEAR(nodes[9]->getPositionX(), 2.0f, 1e-4);
    EXPECT_NEAR(nodes[5]->getPositionX(), 1.0f, 1e-4);
    // The two of each node left, late's scale and fade, less late's move and nodes[5]'s two.
    EXPECT_EQ(director()->getActionManager()->actionCount(), unsigned(kNodes / 4 * 2 + 2 - 1 - 2));
}

// Releasing a stopped action may free nodes that run actions of their own.
TEST_F(ActionControlTest, AStoppedActionWhoseReleaseFreesRunningNodesLeavesTheRestIntact) {
    int deaths = 0;
    std::vector<RefPtr<Probe>> owned;
    RefPtr<Action> watched;
    for (int i = 0; i < 40; ++i) {
        // Not added to the scene, so the RefPtr in owned is what keeps the probe beyond the first
        // frame.
        Probe* held = Probe::create();
        held->deaths_ = &deaths;
        held->runAction(MoveBy::create(1.0, Point(60, 0)));
        // Ends up holding the rotation of the last probe, so that its count can be read once the
        // probe is gone.
        watched = held->runAction(RotateBy::create(1.0, 60.0f));
        owned.emplace_back(held);
    }
    Probe* owner = unit();
    // The vector moves into the callback, so the 40 probes now live as long as this sequence does.
    owner->runAction(Sequence::create(
        {DelayTime::create(1.0), CallFunc::create([owned = std::move(owned)] { (void)owned; })}));
    Probe* bystander = unit();
    bystander->runAction(MoveBy::create(1.0, Point(60, 0)));
    step(1);
    // Releasing the sequence frees the callback and with it the probes, whose own actions are then
    // stopped in the middle of that release. The bystander's move is the one action that remains.
    owner->stopAllActions();
    EXPECT_EQ(deaths, 40);
    EXPECT_EQ(watched->referenceCount(), 1u) << "stopped while another action was being released";
    EXPECT_EQ(director()->getActionManager()->actionCount(), 1u);
    step(1);
    EXPECT_NEAR(bystander->getPositionX(), 2.0f, 1e-4);
}

TEST_F(ActionControlTest, HiddenNodesStillRunActionsAndBlinkSlicesHiddenThenShown) {
    Sprite* tracer = Sprite::createEmpty();
    scene->addChild(tracer);
    tracer->setVisible(false);
    tracer->runAction(MoveTo::create(0.05, Point(9, 9)));
    Sprite* banner = Sprite::createEmpty();
    scene->addChild(banner);
    banner->runAction(Blink::create(2.0, 4));  // slices of 0.5 s
    step(3);
    EXPECT_EQ(tracer->getPosition(), Point(9, 9));
    EXPECT_FALSE(banner->isVisible()) << "first half of a slice hidden";
    // Frame 18 is at 0.3 s, past the middle of the first slice at 0.25 s, while frame 3 was at
    // 0.05 s.
    step(15);
    EXPECT_TRUE(banner->isVisible()) << "second half shown";
}

TEST_F(ActionControlTest, RepeatRestartsTheInnerEachRound) {
    Probe* p = unit();
    p->runAction(
        Repeat::create(Sequence::create({DelayTime::create(0.05), CallFunc::create(p, &Probe::back)}), 3));
    // Three rounds of three frames end on frame 9. The nine frames after that must add no call.
    step(9);
    EXPECT_EQ(p->backs, 3);
    step(9);
    EXPECT_EQ(p->backs, 3);
    p->runAction(Repeat::create(CallFunc::create(p, &Probe::back), 3));
    step();
    EXPECT_EQ(p->backs, 6) << "instant rounds all happen in one step";
}

}  // namespace
