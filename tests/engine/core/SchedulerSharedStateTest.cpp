#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

#include "EngineFixture.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {

// A node whose timer notes the time each run is handed.
class Stopwatch : public Node {
public:
    static Stopwatch* create() {
        auto* watch = new Stopwatch();
        watch->autorelease();
        return watch;
    }
    void lap(float dt) {
        laps.push_back(dt);
        if (onLap) onLap(this);
    }
    std::vector<float> laps;
    std::function<void(Stopwatch*)> onLap;
};

// One timer set up unlike the crowd of 0.05 s timers around it in some way.
struct Odd {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    int startFrame;
    int pausedFrom, pausedTo;  // frames, pausedFrom == pausedTo for never
};

const Odd kOdds[] = {
    {"like the crowd", 0.05f, kRepeatForever, 0.0f, 0, 0, 0},
    {"two repeats", 0.05f, 2, 0.0f, 0, 0, 0},
    {"first run delayed", 0.05f, kRepeatForever, 0.2f, 0, 0, 0},
    {"longer interval", 0.1f, kRepeatForever, 0.0f, 0, 0, 0},
    {"started a frame later", 0.05f, kRepeatForever, 0.0f, 1, 0, 0},
    {"paused a while", 0.05f, kRepeatForever, 0.0f, 0, 10, 17},
};
constexpr int kCrowd = 3;
constexpr int kFrames = 60;

class SchedulerSharedState : public EngineTest {
protected:
    // Steps kFrames frames with copies of each odd timer placed one after the other behind `crowd`
    // timers of the crowd, and returns the laps of every copy, odd timer by odd timer.
    std::vector<std::vector<std::vector<float>>> run(int crowd, int copies) {
        std::vector<std::vector<Stopwatch*>> odd(std::size(kOdds));
        for (std::vector<Stopwatch*>& watches : odd) {
            for (int i = 0; i < crowd; ++i) {
                Stopwatch* watch = Stopwatch::create();
                scene->addChild(watch);
                watch->schedule(&Stopwatch::lap, 0.05f);
            }
            for (int i = 0; i < copies; ++i) {
                watches.push_back(Stopwatch::create());
                scene->addChild(watches.back());
            }
        }
        for (int frame = 0; frame < kFrames; ++frame) {
            for (size_t i = 0; i < odd.size(); ++i) {
                const Odd& setup = kOdds[i];
                const bool pauses = setup.pausedFrom != setup.pausedTo;
                for (Stopwatch* watch : odd[i]) {
                    if (frame == setup.startFrame)
                        watch->schedule(&Stopwatch::lap, setup.interval, setup.repeat, setup.delay);
                    if (pauses && frame == setup.pausedFrom) watch->pauseSchedulerAndActions();
                    if (pauses && frame == setup.pausedTo) watch->resumeSchedulerAndActions();
                }
            }
            step();
        }
        std::vector<std::vector<std::vector<float>>> laps(odd.size());
        for (size_t i = 0; i < odd.size(); ++i) {
            for (Stopwatch* watch : odd[i]) laps[i].push_back(watch->laps);
        }
        return laps;
    }
};

TEST_F(SchedulerSharedState, TimersInTheSameStateRunAsEachWouldAlone) {
    const auto crowded = run(kCrowd, 2);
    director()->resetForTests();
    scene = Scene::create();
    director()->runWithScene(scene);
    const auto alone = run(0, 1);
    for (size_t i = 0; i < alone.size(); ++i) {
        SCOPED_TRACE(kOdds[i].name);
        ASSERT_EQ(alone[i].size(), 1u);
        EXPECT_FALSE(alone[i][0].empty());
        // The same runs, handed the same times bit for bit.
        for (const std::vector<float>& laps : crowded[i]) EXPECT_EQ(laps, alone[i][0]);
    }
    EXPECT_EQ(alone[1][0].size(), 3u) << "two repeats after the first run, then it ends";
}

TEST_F(SchedulerSharedState, ACallBackThatGrowsTheListsMidTickLeavesTheRestOfTheTickIntact) {
    std::vector<Stopwatch*> crowd, newcomers;
    for (int i = 0; i < 40; ++i) {
        crowd.push_back(Stopwatch::create());
        scene->addChild(crowd.back());
        crowd.back()->schedule(&Stopwatch::lap, 0.05f);
    }
    crowd[9]->onLap = [&](Stopwatch* self) {
        if (self->laps.size() != 2) return;
        for (int i = 0; i < 500; ++i) {  // enough to move the lists
            newcomers.push_back(Stopwatch::create());
            scene->addChild(newcomers.back());
            newcomers.back()->schedule(&Stopwatch::lap, 0.05f);
        }
    };
    step(6);  // the second laps: the newcomers come in during the tick
    ASSERT_EQ(newcomers.size(), 500u);
    for (Stopwatch* watch : crowd) EXPECT_EQ(watch->laps, crowd[0]->laps);
    EXPECT_EQ(crowd[0]->laps.size(), 2u);
    step(2);
    EXPECT_TRUE(newcomers.back()->laps.empty()) << "their 0.05 s counts from the next tick";
    step();
    for (Stopwatch* watch : newcomers) EXPECT_EQ(watch->laps.size(), 1u);
    for (Stopwatch* watch : crowd) EXPECT_EQ(watch->laps.size(), 3u);
}

}  // namespace
