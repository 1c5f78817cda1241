// Invariants a change here must keep:
// - Records are stepped in start order; one added during update() takes its first step in the next
//   frame (the pass stops at the count it began with). Stopped records turn Dead; their actions are
//   released after the pass, or at the end of the call that stopped them outside it, so nothing a step
//   (or an action's stop()) calls can free an entry under a loop. Dead records are swept away only when
//   they are many, never while a loop runs over the list.
// - serials_ rises along the list; a node with actions has no live record numbered below its
//   firstAction_, so lookups for a node start there and end once its actionCount_ records were seen.
// - Actions have no absolute start time: a record's elapsed counts only the frames its target was
//   not paused. A held (paused) target's records are skipped and resume from the same elapsed. Each
//   tag's held mirrors its target's pause: set from it when the record is made, and kept by
//   holdActions(), which the node calls whenever it pauses or resumes, so the pass never reads it.
// - While a record is Copied or Quick, the record is the truth for the leaf's elapsed and moving
//   values and the action objects are stale; the composites above lag by elapsed - synced. Whatever reads or
//   changes the chain (stop, getActionByTag, a part another chain shares, the leaf's last step) must
//   store() first and fall back to Objects. A part on two paths is never copied.
// - The fast paths never take the step that ends a leaf: that step goes through the root's step(),
//   so each composite (sequence, repeat, spawn, speed) sees the end, starts its next part, and
//   findPath() then builds the new path, or kill() removes a finished action.
//   (A planned sequence is the one exception: advancePlan() takes that step from the copies exactly
//   as Sequence::step() and RepeatForever::step() would, or hands it to the root when the next part
//   would end in it too or the sequence itself ends. Its sequence and parts are then stale like a
//   copied leaf, and store() brings them up to date: which part runs, its start, the clocks, and
//   the path's leaf. Plans of like sequences share one PlanShape, which holds no target's values.)

#include "engine/core/ActionManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <utility>

#include "engine/actions/Interpolate.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/CopiedSteps.h"
#include "engine/nodes/Node.h"

namespace engine {

namespace {

// Dead records cost the pass a skip each; sweep once they are this many and a quarter of the list.
constexpr size_t kSweepAt = 16;
constexpr size_t kNone = static_cast<size_t>(-1);

template <typename F>
void forEachPart(const StepPath& path, F&& f) {
    if (!path.leaf) return;
    f(static_cast<Action*>(path.leaf));
    for (unsigned k = 0; k < path.linkCount; ++k) f(path.links[k]);
}

// The exact kinds whose start the manager repeats on its copies (CopiedSteps.h): a subclass may start otherwise.
bool plannable(const Action* part) {
    const std::type_info& type = typeid(*part);
    return type == typeid(MoveBy) || type == typeid(MoveTo) || type == typeid(ScaleTo) ||
           type == typeid(RotateTo) || type == typeid(RotateBy) || type == typeid(FadeTo) ||
           type == typeid(FadeIn) || type == typeid(FadeOut) || type == typeid(DelayTime);
}

bool passesThrough(const StepPath& path, const Action* part) {
    if (path.leaf == part) return true;
    for (unsigned k = 0; k < path.linkCount; ++k) {
        if (path.links[k] == part) return true;
    }
    return false;
}

}  // namespace

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    if (action->managed_) {
        if (const size_t i = find(action); i != kNone) kill(i);
    }
    action->retain();
    action->managed_ = true;
    Record record{};
    record.target = target;
    records_.push_back(record);
    tags_.push_back({StepKind::Generic, Mode::Objects, target->paused_});
    entries_.push_back({action, 0.0, {}});
    serials_.push_back(nextSerial_);
    planIds_.push_back(kNoPlan);
    if (target->actionCount_++ == 0) target->firstAction_ = nextSerial_;
    ++nextSerial_;
    action->startWithTarget(target);
    findPath(records_.size() - 1);
    settle();
}

size_t ActionManager::firstOf(const Node* target) const {
    return static_cast<size_t>(std::lower_bound(serials_.begin(), serials_.end(), target->firstAction_) -
                               serials_.begin());
}

size_t ActionManager::find(const Action* action) const {
    // A running action's target is the node it runs on: its records are the place to look first.
    const Node* target = action->getTarget();
    const size_t from = target && target->actionCount_ > 0 ? firstOf(target) : 0;
    const size_t count = records_.size();
    for (size_t i = from; i < count; ++i) {
        if (tags_[i].mode != Mode::Dead && entries_[i].action == action) return i;
    }
    for (size_t i = 0; i < from; ++i) {
        if (tags_[i].mode != Mode::Dead && entries_[i].action == action) return i;
    }
    return kNone;
}

void ActionManager::store(size_t index) const {
    const Mode mode = tags_[index].mode;
    if (mode != Mode::Copied && mode != Mode::Quick) return;
    const Record& record = records_[index];
    Entry& entry = const_cast<Entry&>(entries_[index]);
    const StepPath& path = entry.path;
    if (const uint32_t id = planIds_[index]; id != kNoPlan) {
        Plan& plan = const_cast<Plan&>(plans_[id]);
        Sequence* sequence = plan.sequence;
        // A part change leaves the path's leaf to be set here.
        ActionInterval* const leaf = entry.path.leaf = planPart(plan, plan.current);
        if (plan.pending) {
            // The last part ended and the repeat started the sequence again; no part runs yet.
            leaf->elapsed_ = leaf->duration_;
            leaf->done_ = true;
            leaf->loadStep(record.state);
            static_cast<ActionInterval*>(sequence)->elapsed_ = 0.0;
            sequence->current_ = 0;
            sequence->currentPart_ = nullptr;
            sequence->done_ = false;
            return;
        }
        plan.base += record.elapsed - plan.synced;
        static_cast<ActionInterval*>(sequence)->elapsed_ = plan.base;
        plan.synced = record.elapsed;
        if (plan.moved) {
            for (unsigned k = 0; k < plan.current; ++k) {
                ActionInterval* const part = planPart(plan, k);
                part->elapsed_ = part->duration_;
                part->done_ = true;
            }
            sequence->current_ = plan.current;
            sequence->currentPart_ = leaf;
            sequence->done_ = false;
            leaf->target_ = record.target;
            ++leaf->runs_;
            leaf->done_ = false;
            plan.moved = false;
        }
        leaf->elapsed_ = record.elapsed;
        leaf->loadStep(record.state);
        return;
    }
    path.leaf->elapsed_ = record.elapsed;
    const double owed = record.elapsed - entry.synced;
    for (unsigned k = 0; k < path.linkCount; ++k)
        static_cast<ActionInterval*>(path.links[k])->elapsed_ += owed;
    entry.synced = record.elapsed;
    path.leaf->loadStep(record.state);
}

void ActionManager::dropPath(size_t index) {
    store(index);
    if (tags_[index].mode != Mode::Dead) tags_[index].mode = Mode::Objects;
    dropPlan(index);
    StepPath& path = entries_[index].path;
    forEachPart(path, [](Action* part) { --part->pathUsers_; });
    path = {};
}

void ActionManager::stopCopying(const Action* part) {
    for (size_t i = 0; i < records_.size(); ++i) {
        if (tags_[i].mode < Mode::Copied) continue;
        bool through = passesThrough(entries_[i].path, part);
        if (const uint32_t id = planIds_[i]; id != kNoPlan) {
            for (unsigned k = 0; k < shapes_[plans_[id].shape].count; ++k)
                through = through || planPart(plans_[id], k) == part;
        }
        if (!through) continue;
        store(i);
        tags_[i].mode = Mode::Objects;
    }
}

void ActionManager::findPath(size_t index) {
    dropPath(index);
    StepPath& path = entries_[index].path;
    if (!entries_[index].action->findStepPath(path)) {
        path = {};
        return;
    }
    bool shared = false;
    forEachPart(path, [&shared](Action* part) { shared = ++part->pathUsers_ > 1 || shared; });
    if (shared) {
        // Rare: copies of a shared part would drift apart, so every chain through it steps the objects.
        forEachPart(path, [this](Action* part) {
            if (part->pathUsers_ > 1) stopCopying(part);
        });
        return;
    }
    Record& record = records_[index];
    Tag& tag = tags_[index];
    ActionInterval* leaf = path.leaf;
    tag.kind = path.scaled ? StepKind::Generic : leaf->saveStep(record.state);
    if (tag.kind == StepKind::Generic) return;
    // A tint calls the target's setColor(), which may be overridden.
    tag.mode = tag.kind == StepKind::TintTo ? Mode::Copied : Mode::Quick;
    record.elapsed = entries_[index].synced = leaf->elapsed_;
    record.duration = leaf->duration_;
    if (tag.mode == Mode::Quick) makePlan(index);
}

void ActionManager::makePlan(size_t index) {
    Entry& entry = entries_[index];
    const StepPath& path = entry.path;
    if (path.linkCount != 1 || path.scaled || typeid(*path.links[0]) != typeid(Sequence)) return;
    auto* sequence = static_cast<Sequence*>(path.links[0]);
    bool repeats = false;
    if (Action* root = entry.action; root != sequence) {
        if (typeid(*root) != typeid(RepeatForever) || static_cast<RepeatForever*>(root)->inner_ != sequence)
            return;
        repeats = true;
    }
    const size_t count = sequence->parts_.size();
    if (count > kMaxPlanParts || sequence->currentPart_ != path.leaf || sequence->current_ >= count) return;
    PlanShape shape{};
    for (size_t k = 0; k < count; ++k) {
        FiniteTimeAction* part = sequence->parts_[k];
        if (!plannable(part)) return;
        auto* interval = static_cast<ActionInterval*>(part);
        // A part on another chain's path, or twice in this one, is stepped through the objects.
        if (interval != path.leaf && interval->pathUsers_ > 0) return;
        for (size_t j = 0; j < k; ++j) {
            if (sequence->parts_[j].get() == part) return;
        }
        PlanPart& planned = shape.parts[k];
        planned.duration = interval->duration_;
        planned.kind = interval->saveStep(planned.fixed);
        if (planned.kind == StepKind::Generic || planned.kind == StepKind::TintTo) return;
        // A started part holds its target's values where the next start writes its own: leave
        // them out, so that sprites running the same parts share one shape.
        for (unsigned v = 0; v < copied_steps::startValues(planned.kind); ++v) planned.fixed.v[v] = 0.0f;
    }
    shape.count = static_cast<uint8_t>(count);
    Plan plan{};
    plan.sequence = sequence;
    plan.base = static_cast<ActionInterval*>(sequence)->elapsed_;
    plan.synced = entry.synced;
    plan.shape = shareShape(shape);
    plan.current = static_cast<uint8_t>(sequence->current_);
    plan.repeats = repeats;
    for (unsigned k = 0; k < count; ++k) {
        if (planPart(plan, k) != path.leaf) ++planPart(plan, k)->pathUsers_;
    }
    uint32_t& id = planIds_[index];
    if (freePlans_.empty()) {
        id = static_cast<uint32_t>(plans_.size());
        plans_.push_back(plan);
    } else {
        id = freePlans_.back();
        freePlans_.pop_back();
        plans_[id] = plan;
    }
}

void ActionManager::dropPlan(size_t index) {
    uint32_t& id = planIds_[index];
    if (id == kNoPlan) return;
    const Plan& plan = plans_[id];
    PlanShape& shape = shapes_[plan.shape];
    for (unsigned k = 0; k < shape.count; ++k) {
        if (planPart(plan, k) != entries_[index].path.leaf) --planPart(plan, k)->pathUsers_;
    }
    if (--shape.users == 0) freeShapes_.push_back(plan.shape);
    freePlans_.push_back(id);
    id = kNoPlan;
}

ActionInterval* ActionManager::planPart(const Plan& plan, unsigned k) {
    return static_cast<ActionInterval*>(plan.sequence->parts_[k].get());
}

uint32_t ActionManager::shareShape(const PlanShape& shape) {
    const auto same = [&shape](const PlanShape& other) {
        if (other.count != shape.count) return false;
        for (unsigned k = 0; k < shape.count; ++k) {
            const PlanPart& a = shape.parts[k];
            const PlanPart& b = other.parts[k];
            // Bit for bit: a shared shape must start every part exactly as its own would.
            if (a.kind != b.kind || std::memcmp(&a.duration, &b.duration, sizeof a.duration) != 0 ||
                std::memcmp(a.fixed.v, b.fixed.v, sizeof a.fixed.v) != 0)
                return false;
        }
        return true;
    };
    if (lastShape_ != kNoPlan && shapes_[lastShape_].users > 0 && same(shapes_[lastShape_])) {
        ++shapes_[lastShape_].users;
        return lastShape_;
    }
    if (freeShapes_.empty()) {
        lastShape_ = static_cast<uint32_t>(shapes_.size());
        shapes_.push_back(shape);
    } else {
        lastShape_ = freeShapes_.back();
        freeShapes_.pop_back();
        shapes_[lastShape_] = shape;
    }
    shapes_[lastShape_].users = 1;
    return lastShape_;
}

void ActionManager::kill(size_t index) {
    dropPath(index);
    tags_[index].mode = Mode::Dead;
    ++dead_;
    --records_[index].target->actionCount_;
    Action* action = entries_[index].action;
    entries_[index].action = nullptr;
    releasing_.push_back(action);
    action->managed_ = false;
    ++stopping_;
    action->stop();
    --stopping_;
}

void ActionManager::settle(bool afterPass) {
    if (stepping_ || stopping_ > 0) return;
    if (!releasing_.empty()) {
        // A release may free a node or call-back that stops more actions: those go on a list of their own.
        std::vector<Action*> batch;
        batch.swap(releasing_);
        for (Action* action : batch) action->release();
        batch.clear();
        if (releasing_.empty()) releasing_.swap(batch);  // keep the storage
    }
    // Once a frame a sweep costs one walk of the list; on every removal it would cost one each.
    if (afterPass ? dead_ > 0 : dead_ > kSweepAt && dead_ * 4 > records_.size()) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->managed_) return;
    if (const size_t i = find(action); i != kNone) kill(i);
    settle();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!target || target->actionCount_ == 0) return;
    unsigned left = target->actionCount_;
    for (size_t i = firstOf(target); i < records_.size() && left > 0; ++i) {
        if (tags_[i].mode == Mode::Dead || records_[i].target != target) continue;
        if (entries_[i].action->getTag() == tag) {
            kill(i);
            break;
        }
        --left;
    }
    settle();
}

void ActionManager::holdActions(const Node* target, bool hold) {
    if (!target || target->actionCount_ == 0) return;
    unsigned left = target->actionCount_;
    for (size_t i = firstOf(target); i < records_.size() && left > 0; ++i) {
        if (tags_[i].mode == Mode::Dead || records_[i].target != target) continue;
        tags_[i].held = hold;
        --left;
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target || target->actionCount_ == 0) return;
    // Re-read each turn: a stop() may start another action on the target.
    for (size_t i = firstOf(target); i < records_.size() && target->actionCount_ > 0; ++i) {
        if (tags_[i].mode != Mode::Dead && records_[i].target == target) kill(i);
    }
    settle();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!target || target->actionCount_ == 0) return nullptr;
    unsigned left = target->actionCount_;
    for (size_t i = firstOf(target); i < records_.size() && left > 0; ++i) {
        if (tags_[i].mode == Mode::Dead || records_[i].target != target) continue;
        --left;
        if (entries_[i].action->getTag() != tag) continue;
        // The caller may read or change the chain: hand it over up to date and step its objects from now on.
        store(i);
        const_cast<Tag&>(tags_[i]).mode = Mode::Objects;
        return entries_[i].action;
    }
    return nullptr;
}

void ActionManager::clear() {
    ++stopping_;  // nothing is swept or released while this loop runs
    for (size_t i = 0; i < records_.size(); ++i) {
        if (tags_[i].mode != Mode::Dead) kill(i);
    }
    --stopping_;
    records_.clear();
    tags_.clear();
    entries_.clear();
    serials_.clear();
    planIds_.clear();
    dead_ = 0;
    settle();
}

unsigned ActionManager::actionCount() const {
    return static_cast<unsigned>(
        std::count_if(tags_.begin(), tags_.end(), [](const Tag& t) { return t.mode != Mode::Dead; }));
}

void ActionManager::compact() {
    const size_t count = records_.size();
    size_t kept = 0;
    while (kept < count && tags_[kept].mode != Mode::Dead) ++kept;
    for (size_t i = kept; i < count; ++i) {
        if (tags_[i].mode == Mode::Dead) continue;
        records_[kept] = records_[i];
        tags_[kept] = tags_[i];
        entries_[kept] = entries_[i];
        planIds_[kept] = planIds_[i];
        serials_[kept++] = serials_[i];
    }
    records_.resize(kept);
    tags_.resize(kept);
    entries_.resize(kept);
    serials_.resize(kept);
    planIds_.resize(kept);
    dead_ = 0;
}

bool ActionManager::stepLeaf(const StepPath& path, double dt) {
    ActionInterval* leaf = path.leaf;
    // Ended through a part shared with another chain: take the full step.
    if (leaf->done_) return false;
    double leafDt = dt;
    for (unsigned k = 0; k < path.linkCount; ++k) {
        if (path.scales[k]) leafDt = static_cast<const Speed*>(path.links[k])->scale(leafDt);
    }
    const double elapsed = leaf->elapsed_ + leafDt;
    // The step that ends the leaf may end or restart the chain above it.
    if (!(elapsed + Action::kTimeTolerance < leaf->duration_)) return false;
    // What each composite's own step would have done before handing the time down.
    for (unsigned k = 0; k < path.linkCount; ++k) {
        if (path.scales[k])
            dt = static_cast<const Speed*>(path.links[k])->scale(dt);
        else
            static_cast<ActionInterval*>(path.links[k])->elapsed_ += dt;
    }
    leaf->elapsed_ = elapsed;
    leaf->update(elapsed / leaf->duration_);
    return true;
}

// One quick record's step; false when its leaf would end in it, which the full step takes.
[[gnu::always_inline]] inline bool ActionManager::stepRecord(Record& record, Tag tag, double dt) {
    if (tag.held) return true;
    const double elapsed = record.elapsed + dt;
    if (!(elapsed + Action::kTimeTolerance < record.duration)) return false;
    record.elapsed = elapsed;
    // The same arithmetic as the leaf's own update(), on the copies.
    copied_steps::apply(tag.kind, record.target, record.state, elapsed / record.duration);
    return true;
}

// A part change compiled for its two kinds: the ending part's last step (none from Generic: the
// sequence started again with no part running), then the next part's start and first step.
template <StepKind From, StepKind To>
bool ActionManager::changePart(Record& record, const PlanPart& part, double left) {
    copied_steps::apply<From>(record.target, record.state, 1.0);
    record.state = part.fixed;
    copied_steps::begin<To>(record.target, record.state);
    record.elapsed = left;
    record.duration = part.duration;
    copied_steps::apply<To>(record.target, record.state, left / part.duration);
    return true;
}

// The part changes by kind ended and kind started.
struct PartChanges {
    static constexpr unsigned kKinds = copied_steps::kKinds;
    using Change = ActionManager::PartChange;
    template <size_t From, size_t... To>
    static constexpr std::array<Change, kKinds> from(std::index_sequence<To...>) {
        return {&ActionManager::changePart<static_cast<StepKind>(From), static_cast<StepKind>(To)>...};
    }
    template <size_t... From>
    static constexpr std::array<std::array<Change, kKinds>, kKinds> all(std::index_sequence<From...>) {
        return {from<From>(std::make_index_sequence<kKinds>())...};
    }
};

namespace {
constexpr auto kPartChanges = PartChanges::all(std::make_index_sequence<PartChanges::kKinds>());
}  // namespace

[[gnu::noinline]] bool ActionManager::advancePlan(size_t i, double dt) {
    Record& record = records_[i];
    Plan& plan = plans_[planIds_[i]];
    const PlanShape& shape = shapes_[plan.shape];
    double left = dt;
    double sequenceElapsed = dt;
    unsigned next = 0;
    const bool ends = !plan.pending;  // else the sequence's step starts its first part now
    if (ends) {
        // ActionInterval::step() ending the part, then Sequence::step() moving on.
        left = std::max(0.0, record.elapsed + dt - record.duration);
        sequenceElapsed = plan.base + (record.elapsed - plan.synced) + dt;
        next = plan.current + 1u;
        if (next == shape.count) {
            if (!plan.repeats) return false;  // the sequence ends, and with it the action
            next = 0;
            if (!(left > 0.0)) {
                // RepeatForever::step() starts the sequence again; its first part starts next step.
                copied_steps::apply(tags_[i].kind, record.target, record.state, 1.0);
                record.elapsed = record.duration = 0.0;
                plan.pending = plan.moved = true;
                return true;
            }
            sequenceElapsed = left;  // started again and stepped by what was left
        }
    }
    const PlanPart& part = shape.parts[next];
    if (!(left + Action::kTimeTolerance < part.duration)) return false;  // the next part ends too
    StepKind& kind = tags_[i].kind;
    const StepKind ending = ends ? kind : StepKind::Generic;
    kind = part.kind;
    plan.synced = left;
    plan.base = sequenceElapsed;
    plan.current = static_cast<uint8_t>(next);
    plan.pending = false;
    plan.moved = true;
    // Last, so that nothing here waits for it.
    return kPartChanges[static_cast<unsigned>(ending)][static_cast<unsigned>(part.kind)](record, part, left);
}

// Starts on a cache line: with the same instructions, where the linker happened to put it moved a
// frame of 1,000 sprites by up to 7 % from one build to the next.
template <bool Prefetch>
[[gnu::aligned(64)]] size_t ActionManager::stepQuick(size_t from, size_t count, double dt) {
    static_assert(sizeof(void*) != 8 || sizeof(Record) == 48, "read for every running action, every frame");
    static_assert(sizeof(Plan) <= 32, "fetched as one line ahead of a part change");
    // Nothing here calls out (advancePlan() neither), so the list cannot change under the loop.
    Record* const records = records_.data();
    const Tag* const tags = tags_.data();
    const uint32_t* const planIds = planIds_.data();
    // A quick record whose leaf ends: a planned sequence moves on here, anything else stops the loop.
    const auto step = [&](size_t i) {
        return tags[i].mode == Mode::Quick && (stepRecord(records[i], tags[i], dt) ||
                                               (planIds[i] != kNoPlan && advancePlan(i, dt)));
    };
    size_t i = from;
    if constexpr (Prefetch) {
        // The targets lie scattered on the heap: ask for one far enough ahead to arrive in time
        // (24 records was too near once the nodes sat on huge pages: 100,000 sprites took 35 %
        // longer a frame than with 48).
        constexpr size_t kAhead = 48;
        // A planned record whose part ends in this step moves on from its plan: fetch that too
        // (when every sprite's part ends together, the plans missed the cache one by one).
        const Plan* const plans = plans_.data();
        const double reach = dt + Action::kTimeTolerance;  // a hint: the step's own sum may round otherwise
        // Below this the plans stay in the shared cache, and the test costs more than it saves.
        const bool fetchPlans = count >= kFetchPlansFrom;
        for (const size_t ahead = count > kAhead ? count - kAhead : 0; i < ahead; ++i) {
            const Record& coming = records[i + kAhead];
            __builtin_prefetch(coming.target, 1);
            if (fetchPlans && coming.elapsed + reach >= coming.duration) [[unlikely]] {
                if (const uint32_t plan = planIds[i + kAhead]; plan != kNoPlan) __builtin_prefetch(&plans[plan], 1);
            }
            if (!step(i)) return i;
        }
    }
    for (; i < count; ++i) {
        if (!step(i)) return i;
    }
    return i;
}

void ActionManager::stepOther(size_t i, double dt) {
    Record& record = records_[i];
    const Mode mode = tags_[i].mode;
    if (mode == Mode::Dead || tags_[i].held) return;
    if (mode == Mode::Copied || mode == Mode::Quick) {
        const double elapsed = record.elapsed + dt;
        if (mode == Mode::Copied && elapsed + Action::kTimeTolerance < record.duration) {
            // A tint: the only copied kind that is not quick.
            record.elapsed = elapsed;
            const double t = elapsed / record.duration;
            const float* v = record.state.v;
            const auto channel = [v, t](int c) {
                return interpolate::mix(static_cast<uint8_t>(v[c]), static_cast<uint8_t>(v[c + 3]), t);
            };
            record.target->setColor({channel(0), channel(1), channel(2)});
            return;
        }
        // This step ends the leaf (a planned sequence that could move on from the copies did so in
        // stepQuick()): hand the chain its state and take the full step.
        store(i);
        tags_[i].mode = Mode::Objects;
    } else if (const StepPath& path = entries_[i].path; ActionInterval* leaf = path.leaf) {
        if (!path.scaled) {
            // stepLeaf() without time scaling, kept here.
            const double elapsed = leaf->elapsed_ + dt;
            if (!leaf->done_ && elapsed + Action::kTimeTolerance < leaf->duration_) {
                for (unsigned k = 0; k < path.linkCount; ++k)
                    static_cast<ActionInterval*>(path.links[k])->elapsed_ += dt;
                leaf->elapsed_ = elapsed;
                leaf->update(elapsed / leaf->duration_);
                return;
            }
        } else if (stepLeaf(path, dt)) {
            return;
        }
    }
    // No retains here: a stopped action is released only after the pass,
    // call-backs hold their node themselves, and a node that dies mid-step kills its
    // entries, which every composite notices before touching its target again.
    entries_[i].action->step(dt);
    if (tags_[i].mode == Mode::Dead) return;  // the step may have grown the lists
    if (entries_[i].action->isDone())
        kill(i);
    else
        findPath(i);
}

template <bool Prefetch>
void ActionManager::stepAll(size_t count, double dt) {
    for (size_t i = stepQuick<Prefetch>(0, count, dt); i < count; i = stepQuick<Prefetch>(i + 1, count, dt))
        stepOther(i, dt);
}

void ActionManager::update(double dt) {
    stepping_ = true;
    // Records added during the pass wait for the next frame.
    const size_t count = records_.size();
    if (count > kPrefetchFrom)
        stepAll<true>(count, dt);
    else
        stepAll<false>(count, dt);
    stepping_ = false;
    settle(true);
}

}  // namespace engine
