#pragma once

#include <vector>

#include "engine/nodes/Node.h"

namespace engine {

// Runs the per-frame hooks (in registration order) and then the timed
// call-backs (in scheduling order). Anything may be scheduled or unscheduled
// from inside a call-back; new entries first count time in the next tick.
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
    // Everything, for a reset.
    void clear();
    unsigned timerCount() const;

private:
    struct Hook {
        Node* node;
        bool dead;
    };
    struct Timer {
        Node* node;
        SEL_SCHEDULE callback;
        double interval;
        double delay;
        double elapsed;
        double sinceLastRun;
        unsigned repeat;  // further runs after the first; kRepeatForever for no end
        unsigned runs;
        bool dead;
    };
    Timer* findTimer(const Node* node, SEL_SCHEDULE callback);
    void killTimer(Timer& timer);
    void compact();

    std::vector<Hook> hooks_;
    std::vector<Timer> timers_;
    bool ticking_ = false;
    bool hasDead_ = false;
};

}  // namespace engine
