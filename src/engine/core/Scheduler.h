#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "engine/nodes/Node.h"

namespace engine {

// Runs the per-frame hooks (in registration order) and then the timed
// call-backs (in scheduling order). Anything may be scheduled or unscheduled
// from inside a call-back; new entries first count time in the next tick.
// Timers keep the time they are due, so a tick reads one number for each
// timer that is not: its node's pause and resume hold and restart the clock.
class Scheduler {
public:
    // Within this much of its interval a timer counts as due, so whole-frame intervals end on their frame.
    static constexpr double kTimeTolerance = 1e-6;

    void update(double dt);

    void scheduleUpdate(Node* node);
    void unscheduleUpdate(Node* node);
    // An already scheduled call-back keeps its phase and takes the new interval.
    void schedule(Node* node, SEL_SCHEDULE callback, double interval, unsigned repeat, double delay);
    void unschedule(Node* node, SEL_SCHEDULE callback);
    bool isScheduled(const Node* node, SEL_SCHEDULE callback) const;
    // Timers and the hook of one node.
    void unscheduleAll(Node* node);
    // A node's pause (hold) and resume: its timers stop and go on counting.
    void holdTimers(Node* node, bool hold);
    // Everything, for a reset.
    void clear();
    unsigned timerCount() const;

private:
    struct Hook {
        Node* node;
        uint64_t serial;  // rises along hooks_
        bool dead;
    };
    // What a fire reads, in 64 bytes; the delay, read only before the first run, lies in delays_.
    struct Timer {
        Node* node;
        SEL_SCHEDULE callback;
        double interval;
        // Counting: the elapsed time is now_ - start and the time since the last run now_ - lastRun.
        // Held: start and lastRun hold those two amounts themselves.
        double start;
        double lastRun;
        unsigned repeat;  // further runs after the first; kRepeatForever for no end
        unsigned runs;
        bool held;
        bool dead;
        // Where in the node its call-back most likely writes (its class's own members, last): the
        // tick fetches that line kFetchAhead timers ahead on long lists. Only a hint.
        uint32_t touch;
    };
    double dueAfter(size_t index) const {
        const Timer& timer = timers_[index];
        return timer.runs == 0 && delays_[index] > 0.0 ? delays_[index] : timer.interval;
    }
    Timer* findTimer(const Node* node, SEL_SCHEDULE callback);
    // The first timer that may be the node's: its timers all lie at or past it.
    size_t firstTimerOf(const Node* node) const;
    void arm(size_t index);
    void noteDue(double at) {
        // A timer with no sensible due time (a NaN interval) runs every frame: look every frame.
        if (!(at >= nextDue_)) nextDue_ = at == at ? at : -std::numeric_limits<double>::infinity();
    }
    // When the timer at index stands in this tick: before or after it counted this tick's time.
    double turnTime(size_t index) const;
    void killTimer(Timer& timer);
    // The tick's pass over the timers below bound: runs the due ones, returns the earliest due time
    // of the rest. Fetch: the nodes no longer stay in the cache from tick to tick.
    template <bool Fetch>
    double runTimers(size_t bound, double reached);
    // Held or dead, read in one go.
    [[gnu::always_inline]] static bool stopped(const Timer& timer);
    struct LastFire;
    // A fire worked out in full: the time since its last run, or nothing when it is not due after all.
    std::optional<float> workOut(size_t index, double& next, LastFire& last);
    void compactSoon();
    void compact();

    std::vector<Hook> hooks_;
    std::vector<Timer> timers_;
    std::vector<double> dueAt_;   // beside timers_: when each is due, +inf while held or dead
    std::vector<double> delays_;  // beside timers_
    // Beside timers_: each timer's number in scheduling order, so rising. A node with timers has
    // none numbered below its firstTimer_.
    std::vector<uint64_t> serials_;
    uint64_t nextSerial_ = 0;
    // Rises before timers_ and dueAt_ grow, which may move them, and whenever now_ moves.
    uint64_t moves_ = 0;
    double now_ = 0.0;                                          // the sum of ticks
    double nextDue_ = std::numeric_limits<double>::infinity();  // no timer is due before this
    double tickDt_ = 0.0;
    size_t cursor_ = 0;  // the timer the tick stands at
    size_t bound_ = 0;   // timers past it wait for the next tick
    bool inTimers_ = false;
    bool ticking_ = false;
    bool hasDead_ = false;
    size_t dead_ = 0;
};

}  // namespace engine
