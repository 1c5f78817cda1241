/*
 * Checks when the scheduler runs timers, per-frame hooks and actions, and what pausing,
 * rescheduling or removing a node does to them. The tests add probes to the running scene,
 * schedule work on them, step a known number of frames and compare the probes' counters or the
 * shared log. The numbers rest on a frame of 1/60 s: an interval of 0.05 s is three frames and 0.1
 * s is six.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/actions/Actions.h"

using namespace engine;
using engine::testing::EngineTest;
using engine::testing::Probe;

namespace {

using SchedulerTest = EngineTest;

// Frame on which a timer first fires and how often it fires in a second.
struct TimerCase {
    float interval;
    // Counted from 1, the first frame stepped after scheduling.
    int firstFrame;
    int runsInSixtyFrames;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in its output
// instead of dumping the struct's bytes.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.interval << " s"; }

class TimerTiming : public EngineTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTiming, FirstRunAfterOneIntervalThenEveryIntervalAtMostOncePerFrame) {
    const TimerCase c = GetParam();
    Probe* probe = Probe::create();
    scene->addChild(probe);
    probe->schedule(&Probe::tick, c.interval);
    // For a first frame of 1 this steps nothing, and the check below then shows that scheduling
    // alone does not run the timer.
    step(c.firstFrame - 1);
    EXPECT_EQ(probe->ticks, 0);
    step();
    EXPECT_EQ(probe->ticks, 1);
    step(60 - c.firstFrame);
    EXPECT_EQ(probe->ticks, c.runsInSixtyFrames);
}

// An interval shorter than a frame still gives one run a frame, so 0.0001 s yields 60 and not
// thousands. For 0.03 s, one frame (0.0167 s) is too short and two (0.0333 s) are enough, so it
// first runs on frame 2; 1 / 0.03 = 33.3 gives 33 runs in the second.
INSTANTIATE_TEST_SUITE_P(Intervals, TimerTiming,
                         ::testing::Values(TimerCase{0.0f, 1, 60}, TimerCase{0.0001f, 1, 60},
                                           TimerCase{0.05f, 3, 20}, TimerCase{0.03f, 2, 33},
                                           TimerCase{0.1f, 6, 10}, TimerCase{0.25f, 15, 4},
                                           TimerCase{1.0f, 60, 1}));

// 0.09 s is 5.4 frames, so a run can only come on the 5th or 6th frame after the last. Carrying
// the remainder averages that out to 100 * 5.4 = 540 frames; dropping it would make every run take
// 6 frames, 600 in all.
TEST_F(SchedulerTest, RemainderCarriesSoAHundredRunsOfNinetyMsTakeNineSeconds) {
    Probe* probe = Probe::create();
    scene->addChild(probe);
    probe->schedule(&Probe::tick, 0.09f);
    int frames = 0;
    // The cap of 1000 frames ends the loop when the timer stops firing, so the test fails instead
    // of hanging.
    while (probe->ticks < 100 && frames < 1000) {
        step();
        ++frames;
    }
    EXPECT_NEAR(frames, 540, 1);
}

TEST_F(SchedulerTest, FrameOrderIsActionsThenHooksThenTimers) {
    Probe* a = Probe::create(&log, "a");
    Probe* b = Probe::create(&log, "b");
    scene->addChild(a);
    scene->addChild(b);
    // Node a is added first but b is scheduled first, so the expected log shows that hooks and
    // timers follow the order of scheduling and not that of the children.
    b->schedule(&Probe::tick, 0.0f);
    a->schedule(&Probe::tick, 0.0f);
    b->scheduleUpdate();
    a->scheduleUpdate();
    // The sequence takes no time, yet the log below holds a single a:back: a repeat goes round
    // once a frame.
    a->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(0.0), CallFunc::create(a, &Probe::back)})));
    // Drops the "enter" notes that addChild caused.
    log.clear();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:back", "b:update", "a:update", "b:tick", "a:tick"}));
}

// The tick on frame 1 swaps itself for a 0.05 s timer. Frames 2, 3 and 4 make up the three it
// needs, so it runs on frame 4; had frame 1 counted too, it would have run on frame 3.
TEST_F(SchedulerTest, ScheduledInsideACallbackCountsOnlyLaterTicks) {
    Probe* probe = Probe::create();
    scene->addChild(probe);
    probe->onTick = [](Probe* p) {
        p->unschedule(&Probe::tick);
        p->schedule(&Probe::other, 0.05f);
    };
    probe->schedule(&Probe::tick, 0.0f);
    step();  // tick runs and schedules `other`
    ASSERT_EQ(probe->ticks, 1);
    step(2);
    EXPECT_EQ(probe->others, 0);
    step();
    EXPECT_EQ(probe->others, 1) << "0.05 s counted from the frame after it was scheduled";
    EXPECT_EQ(probe->ticks, 1) << "it unscheduled itself";
}

// Both timers have counted four of their six frames when they are set again. The one scheduled
// over itself keeps the four and fires two frames later; the one unscheduled first starts from
// zero and needs six more, the 2 and 4 stepped below.
TEST_F(SchedulerTest, RescheduleKeepsPhaseButUnscheduleThenScheduleRestartsIt) {
    Probe* keep = Probe::create();
    Probe* restart = Probe::create();
    scene->addChild(keep);
    scene->addChild(restart);
    keep->schedule(&Probe::tick, 0.1f);
    restart->schedule(&Probe::tick, 0.1f);
    step(4);
    keep->schedule(&Probe::tick, 0.1f);
    restart->unschedule(&Probe::tick);
    restart->schedule(&Probe::tick, 0.1f);
    step(2);
    EXPECT_EQ(keep->ticks, 1);
    EXPECT_EQ(restart->ticks, 0);
    step(4);
    EXPECT_EQ(restart->ticks, 1);
    restart->unschedule(&Probe::other);  // never scheduled: harmless
}

TEST_F(SchedulerTest, ScheduleOnceRunsOnceAfterItsDelay) {
    Probe* probe = Probe::create();
    scene->addChild(probe);
    probe->scheduleOnce(&Probe::tick, 0.25f);
    step(14);
    EXPECT_EQ(probe->ticks, 0);
    step();
    EXPECT_EQ(probe->ticks, 1);
    EXPECT_FALSE(probe->isScheduled(&Probe::tick));
    step(60);
    EXPECT_EQ(probe->ticks, 1);
}

TEST_F(SchedulerTest, ANodeRemovingItselfFromItsTimerDiesOnlyOnceTheCallBackReturns) {
    int deaths = 0;
    // Starts at -1 so that the 0 expected later proves the call-back got as far as reading the
    // count.
    int deathsSeenInside = -1;
    Probe* leaver = Probe::create();
    leaver->deaths_ = &deaths;
    scene->addChild(leaver);
    leaver->onTick = [&](Probe* self) {
        self->removeFromParentAndCleanup(true);  // the scene held its last reference
        deathsSeenInside = deaths;
        // Writes to the node after its removal, which is sound only because it is kept alive until
        // the call-back returns.
        self->setTag(9);
    };
    leaver->schedule(&Probe::tick, 0.05f);
    step(3);
    EXPECT_EQ(deathsSeenInside, 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
}

TEST_F(SchedulerTest, HookTurnsItselfOffAndNodeRemovesItselfWithCleanupFromItsHook) {
    Probe* quitter = Probe::create();
    Probe* leaver = Probe::create();
    int deaths = 0;
    leaver->deaths_ = &deaths;
    scene->addChild(quitter);
    scene->addChild(leaver);
    quitter->onUpdate = [](Probe* p) { p->unscheduleUpdate(); };
    leaver->onUpdate = [](Probe* p) { p->removeFromParentAndCleanup(true); };
    quitter->scheduleUpdate();
    leaver->scheduleUpdate();
    leaver->schedule(&Probe::tick, 0.0f);
    step(3);
    EXPECT_EQ(quitter->updates, 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u) << "clean-up took its timer with it";
}

TEST_F(SchedulerTest, WorkMadeBeforeEnteringWaitsForTheNode) {
    // The RefPtr keeps the autoreleased probe alive through the five frames in which it has no
    // parent.
    RefPtr<Probe> probe = Probe::create();
    probe->schedule(&Probe::tick, 0.0f);
    probe->scheduleUpdate();
    probe->runAction(MoveBy::create(1.0, Point(60, 0)));
    step(5);
    EXPECT_EQ(probe->ticks + probe->updates, 0);
    EXPECT_EQ(probe->getPositionX(), 0.0f);
    scene->addChild(probe);
    step();
    EXPECT_EQ(probe->ticks, 1);
    EXPECT_EQ(probe->updates, 1);
    // 60 points in one second is 1 point a frame, so a position of 1 shows that only the frame
    // after entering moved it.
    EXPECT_NEAR(probe->getPositionX(), 1.0f, 1e-4);
}

// Enough nodes that removing three in four sweeps the stopped timers and hooks away in between.
TEST_F(SchedulerTest, NodesLeavingInBulkLeaveTheOthersTimersAndHooksWhereTheyFindThem) {
    constexpr int kNodes = 120;
    std::vector<Probe*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        Probe* p = Probe::create();
        scene->addChild(p);
        p->schedule(&Probe::tick, 0.0f);
        p->scheduleUpdate();
        nodes.push_back(p);
    }
    // Survivors are the nodes with i % 4 == 1. The first three (1, 5 and 9) are each disturbed in
    // a different way below; the rest, from 13 on, must run as if nothing had happened.
    Probe* late = nodes[1];
    late->schedule(&Probe::other, 0.0f, kRepeatForever, 0.05f);  // its timers lie apart
    for (int i = kNodes - 1; i >= 0; --i) {
        if (i % 4 != 1) nodes[i]->removeFromParent();
    }
    // 120 / 4 = 30 survivors with one tick timer each, plus the second timer of late, make 31.
    EXPECT_EQ(director()->getScheduler()->timerCount(), unsigned(kNodes / 4 + 1));
    EXPECT_TRUE(late->isScheduled(&Probe::tick));
    EXPECT_TRUE(late->isScheduled(&Probe::other));
    late->unschedule(&Probe::tick);
    late->pauseSchedulerAndActions();  // its due times are worked out again
    late->resumeSchedulerAndActions();
    nodes[5]->pauseSchedulerAndActions();
    nodes[9]->unscheduleUpdate();
    step(2);
    EXPECT_EQ(late->ticks, 0);
    EXPECT_EQ(late->others, 0) << "still waiting out its delay";
    EXPECT_EQ(late->updates, 2);
    EXPECT_EQ(nodes[5]->ticks, 0);
    EXPECT_EQ(nodes[5]->updates, 0);
    EXPECT_EQ(nodes[9]->ticks, 2);
    EXPECT_EQ(nodes[9]->updates, 0);
    nodes[5]->resumeSchedulerAndActions();
    nodes[9]->scheduleUpdate();
    // The third frame completes the 0.05 s delay of late, so its other timer runs for the first
    // time. Node 5 has been back for this one frame only, while the untouched nodes have had all
    // three.
    step(1);
    for (int i = 13; i < kNodes; i += 4) {
        EXPECT_EQ(nodes[i]->ticks, 3) << i;
        EXPECT_EQ(nodes[i]->updates, 3) << i;
    }
    EXPECT_EQ(late->others, 1);
    EXPECT_EQ(nodes[5]->ticks, 1);
    EXPECT_EQ(nodes[5]->updates, 1);
    EXPECT_EQ(nodes[9]->updates, 1);
}

TEST_F(SchedulerTest, NodePauseIsNotRecursiveAndResumingAnUnpausedNodeIsHarmless) {
    Probe* parent = Probe::create();
    Probe* child = Probe::create();
    scene->addChild(parent);
    parent->addChild(child);
    parent->schedule(&Probe::tick, 0.0f);
    child->schedule(&Probe::tick, 0.0f);
    parent->pauseSchedulerAndActions();
    step(2);
    EXPECT_EQ(parent->ticks, 0);
    EXPECT_EQ(child->ticks, 2);
    parent->resumeSchedulerAndActions();
    // The second resume must not enter the timer twice: the next frame still brings one tick.
    parent->resumeSchedulerAndActions();
    step();
    EXPECT_EQ(parent->ticks, 1);
}

// One frame counts before the pause and two after it, which makes the three frames of 0.05 s. If
// the 30 held frames counted as well, the action would have carried the probe far past 3 points.
TEST_F(SchedulerTest, DirectorPauseHoldsEverythingAndResumeHasNoCatchUp) {
    Probe* probe = Probe::create();
    scene->addChild(probe);
    probe->schedule(&Probe::tick, 0.05f);
    probe->scheduleUpdate();
    probe->runAction(MoveBy::create(1.0, Point(60, 0)));
    step();
    director()->pause();
    director()->pause();
    step(30);
    EXPECT_EQ(probe->updates, 1);
    EXPECT_EQ(probe->ticks, 0);
    EXPECT_NEAR(probe->getPositionX(), 1.0f, 1e-4);
    director()->resume();
    director()->resume();
    step(2);
    EXPECT_EQ(probe->ticks, 1) << "the timer continues where it stopped";
    EXPECT_NEAR(probe->getPositionX(), 3.0f, 1e-4);
}

}  // namespace
