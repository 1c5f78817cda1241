// Heap allocations per battle frame, counted by the test program's operator new: once the
// battle has settled, a frame in which nothing is born or dies (no engine object made or
// destroyed, the same nodes in the scene, as many running actions and timers) allocates nothing. Frames with births and deaths are
// counted and reported. KORDO_ALLOC_TRACE=1 prints where a steady frame allocates.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/Autoplay.h"
#include "battle/BattleFixture.h"
#include "common/AllocationCounter.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Scheduler.h"

namespace {

struct Census {
    std::vector<const engine::Node*> nodes;  // sorted
    unsigned actions = 0;
    unsigned timers = 0;
    unsigned long long made = 0, ended = 0;
    bool operator==(const Census&) const = default;
};

void collect(const engine::Node* node, std::vector<const engine::Node*>& into) {
    into.push_back(node);
    for (const engine::Node* child : node->getChildren()) collect(child, into);
}

Census census(engine::Director* director) {
    Census c;
    c.nodes.reserve(4096);
    if (const engine::Node* scene = director->getRunningScene()) collect(scene, c.nodes);
    std::sort(c.nodes.begin(), c.nodes.end());
    c.actions = director->getActionManager()->actionCount();
    c.timers = director->getScheduler()->timerCount();
    c.made = engine::Ref::madeOnThisThread();
    c.ended = engine::Ref::endedOnThisThread();
    return c;
}

class FrameAllocationTest : public BattleTest {
protected:
    void TearDown() override {
        Autoplay::shared().setEnabled(false);
        BattleTest::TearDown();
    }
};

TEST_F(FrameAllocationTest, SteadyBattleFramesAllocateNothing) {
    if (!AllocationCounter::available()) GTEST_SKIP() << "the sanitizer's own operator new is in place";
    // Map 9 for a veteran, so the field fills and stays full, played by the bot.
    store()->setIntegerForKey("Gun4Level", 8);
    ASSERT_NE(open(9, 1), nullptr);
    Autoplay::shared().setEnabled(true);
    seconds(20);
    const bool trace = std::getenv("KORDO_ALLOC_TRACE") != nullptr;
    int steady = 0, busy = 0, steadyAllocating = 0;
    uint64_t steadyAllocations = 0, busyAllocations = 0, busyWorst = 0;
    for (int frame = 0; frame < 900 && battle(); ++frame) {
        const Census before = census(director());
        if (trace) AllocationCounter::trace(true);
        const uint64_t start = AllocationCounter::count();
        director()->stepFrame();
        const uint64_t made = AllocationCounter::count() - start;
        AllocationCounter::trace(false);
        if (census(director()) == before) {
            ++steady;
            steadyAllocations += made;
            steadyAllocating += made > 0;
            if (trace && made > 0) std::fprintf(stderr, "^ steady frame %d: %llu\n", frame, (unsigned long long)made);
        } else {
            if (trace) std::fprintf(stderr, "^ busy frame %d\n", frame);
            ++busy;
            busyAllocations += made;
            busyWorst = std::max(busyWorst, made);
        }
    }
    std::printf("steady frames %d (allocations %llu), busy frames %d (allocations %.2f a frame, worst %llu)\n",
                steady, (unsigned long long)steadyAllocations, busy,
                busy > 0 ? static_cast<double>(busyAllocations) / busy : 0.0, (unsigned long long)busyWorst);
    RecordProperty("steady_frames", steady);
    RecordProperty("busy_frames", busy);
    RecordProperty("busy_allocations", static_cast<int>(busyAllocations));
    EXPECT_GT(steady, 50) << "the battle has quiet frames to look at";
    EXPECT_EQ(steadyAllocations, 0u) << steadyAllocating << " steady frames allocated";
}

}  // namespace
