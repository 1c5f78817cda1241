#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

void Scheduler::scheduleUpdate(Node* node) {
    if (!node || node->updateScheduled_) return;
    node->updateScheduled_ = true;
    hooks_.push_back({node, false});
}

void Scheduler::unscheduleUpdate(Node* node) {
    if (!node || !node->updateScheduled_) return;
    node->updateScheduled_ = false;
    for (Hook& hook : hooks_) {
        if (!hook.dead && hook.node == node) {
            hook.dead = true;
            hasDead_ = true;
            break;
        }
    }
    if (!ticking_) compact();
}

Scheduler::Timer* Scheduler::findTimer(const Node* node, SEL_SCHEDULE callback) {
    if (!node || node->timerCount_ == 0) return nullptr;
    for (Timer& timer : timers_) {
        if (!timer.dead && timer.node == node && timer.callback == callback) return &timer;
    }
    return nullptr;
}

void Scheduler::schedule(Node* node, SEL_SCHEDULE callback, double interval, unsigned repeat, double delay) {
    if (!node || !callback) return;
    if (Timer* existing = findTimer(node, callback)) {
        existing->interval = interval;
        return;
    }
    ++node->timerCount_;
    timers_.push_back({node, callback, interval, delay, 0.0, 0.0, repeat, 0, false});
}

void Scheduler::killTimer(Timer& timer) {
    timer.dead = true;
    --timer.node->timerCount_;
    hasDead_ = true;
}

void Scheduler::unschedule(Node* node, SEL_SCHEDULE callback) {
    if (Timer* timer = findTimer(node, callback)) {
        killTimer(*timer);
        if (!ticking_) compact();
    }
}

bool Scheduler::isScheduled(const Node* node, SEL_SCHEDULE callback) const {
    return const_cast<Scheduler*>(this)->findTimer(node, callback) != nullptr;
}

void Scheduler::unscheduleAll(Node* node) {
    if (!node) return;
    unscheduleUpdate(node);
    if (node->timerCount_ > 0) {
        for (Timer& timer : timers_) {
            if (!timer.dead && timer.node == node) killTimer(timer);
        }
    }
    if (!ticking_) compact();
}

void Scheduler::clear() {
    for (Hook& hook : hooks_) {
        if (!hook.dead) hook.node->updateScheduled_ = false;
    }
    for (Timer& timer : timers_) {
        if (!timer.dead) --timer.node->timerCount_;
    }
    hooks_.clear();
    timers_.clear();
    hasDead_ = false;
}

unsigned Scheduler::timerCount() const {
    return static_cast<unsigned>(
        std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead; }));
}

void Scheduler::compact() {
    if (!hasDead_) return;
    std::erase_if(hooks_, [](const Hook& h) { return h.dead; });
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    hasDead_ = false;
}

void Scheduler::update(double dt) {
    ticking_ = true;
    // Entries added during this tick sit past these bounds and wait for the next one.
    const size_t hookCount = hooks_.size();
    for (size_t i = 0; i < hookCount; ++i) {
        const Hook hook = hooks_[i];
        if (hook.dead || hook.node->paused_) continue;
        Node* node = hook.node;
        node->retain();  // it may remove itself with clean-up from its own hook
        node->update(static_cast<float>(dt));
        node->release();
    }
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer& timer = timers_[i];
        if (timer.dead || timer.node->paused_) continue;
        timer.elapsed += dt;
        timer.sinceLastRun += dt;
        const double due = timer.runs == 0 && timer.delay > 0.0 ? timer.delay : timer.interval;
        if (timer.elapsed + kTimeTolerance < due) continue;
        // At most once a frame; the remainder carries, but never more than one interval's worth.
        timer.elapsed = std::min(timer.elapsed - due, std::max(timer.interval, 0.0));
        const float passed = static_cast<float>(timer.sinceLastRun);
        timer.sinceLastRun = 0.0;
        ++timer.runs;
        Node* node = timer.node;
        const SEL_SCHEDULE callback = timer.callback;
        if (timer.repeat != kRepeatForever && timer.runs > timer.repeat) killTimer(timer);
        // `timer` may dangle from here: the call-back can grow the list.
        node->retain();
        (node->*callback)(passed);
        node->release();
    }
    ticking_ = false;
    compact();
}

}  // namespace engine
