/*
 * Builds and steps composite actions, one kind playing its parts in turn, the other all at once.
 * The factories gather the parts into counted references, and the duration is the sum or the
 * maximum of theirs. A step passes time to the parts, checks after each one whether the run was
 * interrupted, and returns the time it did not need, so that an enclosing action can spend it. An
 * update by fraction becomes such a step and therefore only moves forward.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Array.h"

namespace engine {

namespace {

std::vector<RefPtr<FiniteTimeAction>> collect(std::initializer_list<FiniteTimeAction*> actions) {
    std::vector<RefPtr<FiniteTimeAction>> parts;
    parts.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (action) parts.emplace_back(action);
    }
    return parts;
}

std::vector<RefPtr<FiniteTimeAction>> collect(const Array* actions) {
    std::vector<RefPtr<FiniteTimeAction>> parts;
    if (!actions) return parts;
    for (Ref* object : *actions) {
        // The cast gives null for a null entry and for an object of another type, so both are left
        // out.
        if (auto* action = dynamic_cast<FiniteTimeAction*>(object)) parts.emplace_back(action);
    }
    return parts;
}

std::vector<RefPtr<FiniteTimeAction>> cloneAll(const std::vector<RefPtr<FiniteTimeAction>>& parts) {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    copies.reserve(parts.size());
    for (const auto& part : parts) copies.emplace_back(part->clone());
    return copies;
}

}  // namespace

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return make(collect(actions));
}
Sequence* Sequence::create(const Array* actions) { return make(collect(actions)); }

Sequence* Sequence::make(std::vector<RefPtr<FiniteTimeAction>> parts) {
    if (parts.empty()) return nullptr;
    auto* sequence = new Sequence();
    double total = 0.0;
    for (const auto& part : parts) total += part->getDuration();
    sequence->setDuration(total);
    sequence->parts_ = std::move(parts);
    return finish(sequence, true);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentPart_ = nullptr;
}

void Sequence::stop() {
    if (currentPart_) currentPart_->stop();
    ActionInterval::stop();
}

double Sequence::step(double dt) {
    // A finished sequence uses no time and hands all of it back.
    if (done_) return dt;
    // Taken before a part runs, because stepping a part can interrupt this very run; the members
    // are then left as they are.
    const unsigned runs = runs_;
    elapsed_ += dt;
    double left = dt;
    for (;;) {
        FiniteTimeAction* part = currentPart_;
        if (!part) {
            if (current_ >= parts_.size()) break;
            part = currentPart_ = parts_[current_];
            part->startWithTarget(target_);
        }
        // With parts of 0.3 and 0.5, a step of 0.4 ends the first, gets 0.1 back and gives that to
        // the second in the same call.
        left = part->step(left);
        if (interrupted(runs)) return 0.0;
        if (!part->isDone()) return 0.0;
        // Index and pointer change together: a null pointer makes the next round start the part at
        // the new index, or leave the loop after the last.
        ++current_;
        currentPart_ = nullptr;
    }
    done_ = true;
    return std::max(0.0, left);
}

bool Sequence::findStepPath(StepPath& path) {
    // A part not yet started is started by the next step itself.
    return !done_ && currentPart_ && path.addLink(this, false) && currentPart_->findStepPath(path);
}

void Sequence::update(double t) {
    // Driven by an ease: move on to the matching time.
    const double wanted = std::clamp(t, 0.0, 1.0) * duration_;
    // At t = 1 a step is made even with no time left, so that zero-length parts still run and the
    // sequence can finish. A fraction that falls back is ignored.
    if (wanted > elapsed_ || (t >= 1.0 && !done_)) step(std::max(wanted - elapsed_, 0.0));
}

Sequence* Sequence::clone() const { return make(cloneAll(parts_)); }

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) { return make(collect(actions)); }
Spawn* Spawn::create(const Array* actions) { return make(collect(actions)); }

Spawn* Spawn::make(std::vector<RefPtr<FiniteTimeAction>> parts) {
    if (parts.empty()) return nullptr;
    auto* spawn = new Spawn();
    double longest = 0.0;
    for (const auto& part : parts) longest = std::max(longest, part->getDuration());
    spawn->setDuration(longest);
    spawn->parts_ = std::move(parts);
    return finish(spawn, true);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (const auto& part : parts_) part->startWithTarget(target);
}

void Spawn::stop() {
    for (const auto& part : parts_) part->stop();
    ActionInterval::stop();
}

double Spawn::step(double dt) {
    if (done_) return dt;
    const unsigned runs = runs_;
    elapsed_ += dt;
    bool all = true;
    for (const auto& part : parts_) {
        // Skipped parts count as done, since the flag starts out true.
        if (part->isDone()) continue;
        part->step(dt);
        if (interrupted(runs)) return 0.0;
        all = all && part->isDone();
    }
    if (!all) return 0.0;
    done_ = true;
    // A spawn of 1.0 that stood at 0.9 and gets 0.3 returns 0.2.
    return std::max(0.0, elapsed_ - duration_);
}

void Spawn::update(double t) {
    const double wanted = std::clamp(t, 0.0, 1.0) * duration_;
    if (wanted > elapsed_ || (t >= 1.0 && !done_)) step(std::max(wanted - elapsed_, 0.0));
}

Spawn* Spawn::clone() const { return make(cloneAll(parts_)); }

}  // namespace engine
