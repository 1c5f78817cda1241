#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "EngineFixture.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {

// Records on which frame each run came and the time it was handed.
class Clocked : public Node {
public:
    static Clocked* create() {
        auto* node = new Clocked();
        node->autorelease();
        return node;
    }
    void tick(float dt) {
        runs.emplace_back(static_cast<int>(Director::getInstance()->getTotalFrames()) + 1, dt);
        if (onTick) onTick();
    }
    std::vector<std::pair<int, float>> runs;  // (frame, dt)
    std::function<void()> onTick;
};

struct HoldCase {
    const char* name;
    bool pauseFirst;     // else the call-back resumes it
    bool targetIsLater;  // scheduled after the timer whose call-back pauses or resumes it
    float interval;
    int resumeAfterFrame;  // for pauses: resumed between frames after this one
    int firstRunFrame;
    float firstRunDt;
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class SchedulerHold : public EngineTest, public ::testing::WithParamInterface<HoldCase> {};

// A pause or resume from inside a call-back counts the tick's time for a timer
// exactly when the tick reaches that timer with the node running.
TEST_P(SchedulerHold, MidTickPauseAndResumeCountFromTheTimersOwnTurn) {
    const HoldCase c = GetParam();
    Clocked* trigger = Clocked::create();
    Clocked* target = Clocked::create();
    scene->addChild(trigger);
    scene->addChild(target);
    if (!c.pauseFirst) target->pauseSchedulerAndActions();
    if (!c.targetIsLater) target->schedule(&Clocked::tick, c.interval);
    trigger->scheduleOnce(&Clocked::tick, 0.05f);  // runs on frame 3
    if (c.targetIsLater) target->schedule(&Clocked::tick, c.interval);
    trigger->onTick = [&] {
        if (c.pauseFirst)
            target->pauseSchedulerAndActions();
        else
            target->resumeSchedulerAndActions();
    };
    for (int frame = 1; frame <= 20 && target->runs.empty(); ++frame) {
        step();
        if (c.pauseFirst && frame == c.resumeAfterFrame) target->resumeSchedulerAndActions();
    }
    ASSERT_EQ(trigger->runs.size(), 1u);
    ASSERT_FALSE(target->runs.empty());
    EXPECT_EQ(target->runs[0].first, c.firstRunFrame);
    EXPECT_FLOAT_EQ(target->runs[0].second, c.firstRunDt) << "only the time it counted";
}

constexpr float kFrame = 1.0f / 60.0f;

INSTANTIATE_TEST_SUITE_P(Cases, SchedulerHold,
                         ::testing::Values(
                             // Resumed on frame 3 before its turn: frames 3, 4, 5 count.
                             HoldCase{"ResumeLater", false, true, 0.05f, 0, 5, 3 * kFrame},
                             // Its turn on frame 3 had passed while paused: frames 4, 5, 6 count.
                             HoldCase{"ResumeEarlier", false, false, 0.05f, 0, 6, 3 * kFrame},
                             // Paused on frame 3 before its turn: frames 1, 2, then 5 to 8 count.
                             HoldCase{"PauseLater", true, true, 0.1f, 4, 8, 6 * kFrame},
                             // Paused after its turn on frame 3: frames 1 to 3, then 5 to 7 count.
                             HoldCase{"PauseEarlier", true, false, 0.1f, 4, 7, 6 * kFrame}),
                         [](const ::testing::TestParamInfo<HoldCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(EngineTest, TimersOfAPausedNodeHoldTheirPhaseAcrossRescheduling) {
    Clocked* node = Clocked::create();
    scene->addChild(node);
    node->schedule(&Clocked::tick, 0.1f);
    step(4);
    node->pauseSchedulerAndActions();
    node->schedule(&Clocked::tick, 0.05f);  // keeps the four frames it counted
    step(10);
    EXPECT_TRUE(node->runs.empty());
    node->resumeSchedulerAndActions();
    step();
    // 4 counted + 1 = 5 frames >= 0.05 s: due on the first frame back, not counting the held ones.
    ASSERT_EQ(node->runs.size(), 1u);
    EXPECT_EQ(node->runs[0].first, 15);
    EXPECT_FLOAT_EQ(node->runs[0].second, 5 * kFrame);
}

// The tick skips its timers while none is due; whatever makes one due sooner must be seen.
TEST_F(EngineTest, ATimerMadeDueSoonerWhileOthersWaitIsNotMissed) {
    Clocked* slow = Clocked::create();
    Clocked* sooner = Clocked::create();
    Clocked* fresh = Clocked::create();
    scene->addChild(slow);
    scene->addChild(sooner);
    scene->addChild(fresh);
    slow->schedule(&Clocked::tick, 10.0f);
    sooner->schedule(&Clocked::tick, 5.0f);
    step(2);
    sooner->schedule(&Clocked::tick, 0.05f);  // keeps its two frames: due on frame 3
    fresh->schedule(&Clocked::tick, 0.0f);    // every frame from the next
    step();
    ASSERT_EQ(sooner->runs.size(), 1u);
    EXPECT_EQ(sooner->runs[0].first, 3);
    EXPECT_EQ(fresh->runs.size(), 1u);
    EXPECT_TRUE(slow->runs.empty());
}

}  // namespace
