#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Node;
class Sequence;

// Steps every running action once a frame, in the order they were started.
// An action started during the pass takes its first step in the next frame.
//
// Each running action has one record in a contiguous list. While no part of
// its chain ends, a frame only moves the interval at the bottom of the chain:
// for the common kinds the record holds that interval's moving values and
// the composites' clocks, and the frame is a switch over those copies that
// writes straight into the target. The action objects are brought up to date
// before anything else reads them: when the interval is about to end (the
// full step through the chain follows), when the action is stopped or looked
// up, and when another running chain shares a part of the path.
//
// A sequence made only of such intervals (alone, or repeated for ever) has a
// plan: each part's kind, length and fixed values. When a part ends, the
// frame ends it and starts the next from the copies and the plan, as the
// sequence's own step would; the sequence's objects are brought up to date
// with the rest of the chain.
class ActionManager {
public:
    void update(double dt);

    // Running an action that already runs starts it anew.
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    // A node's pause (hold) and resume: its actions stop and go on from where they were.
    void holdActions(const Node* target, bool hold);
    Action* getActionByTag(int tag, const Node* target) const;
    void clear();
    unsigned actionCount() const;

private:
    enum class Mode : uint8_t {
        Dead,     // stopped (its action released, or about to be), waiting to be compacted away
        Objects,  // the chain is stepped through its own actions
        Copied,   // the record's copies hold the chain's state
        Quick,    // copied, and a step of this kind calls nothing
    };
    // What the common frame reads, kept small and together: 48 bytes, with the kind and mode
    // beside it in tags_.
    struct Record {
        Node* target;
        double elapsed;   // the leaf's, while copied
        double duration;  // the leaf's
        StepState state;  // the leaf's moving values, while copied
    };
    struct Tag {
        StepKind kind;
        Mode mode;
        bool held;  // the target's pause, told by holdActions(): the frame need not read the target for it
    };
    // The rest of an entry, read when the chain changes.
    struct Entry {
        Action* action;  // retained; null once stopped and released
        // The leaf's elapsed when the composites' clocks were last brought up to date: while copied
        // they lag by the record's elapsed - synced and get it as one sum, since their elapsed time
        // is only reported, never used to step.
        double synced;  // while planned, the plan's own
        StepPath path;  // no leaf: take the full step
    };
    // Sequences longer than this are stepped part to part through their own step().
    static constexpr unsigned kMaxPlanParts = 6;
    static constexpr uint32_t kNoPlan = 0xffffffffu;
    // One part as its start reads it: what saveStep() gives before a start; the start fills in the rest.
    struct PlanPart {
        double duration;
        StepState fixed;
        StepKind kind;
    };
    // The parts of a planned sequence. Sprites of one kind run sequences of the same parts, so
    // their plans share one shape: a part change then reads a shape that stays in the cache.
    struct PlanShape {
        PlanPart parts[kMaxPlanParts];
        uint8_t count;
        uint32_t users;  // plans using it; 0: free for the next new shape
    };
    // A copied chain whose path is one sequence of common intervals, the root or repeated for ever
    // by it. While the record is copied the plan is the truth for which part runs and for the
    // sequence's elapsed time (base + the record's elapsed - synced). The path's leaf is the
    // sequence's part `current` once the objects are brought up to date (store()). It is all a
    // part change reads and writes of its own, in half a line, found through planIds_ beside the
    // records: the entry is not touched.
    struct Plan {
        Sequence* sequence;
        double base;
        double synced;   // the entry's, while planned
        uint32_t shape;  // into shapes_
        uint8_t current;
        bool repeats;  // the root repeats the sequence for ever
        bool pending;  // the last part ended with no time left: the first starts in the next step
        bool moved;    // a part ended since the objects were brought up to date
    };

    // Steps the path's leaf through its objects unless this step would end it.
    static bool stepLeaf(const StepPath& path, double dt);
    void findPath(size_t index);
    // Gives the record a plan when its chain is such a sequence.
    void makePlan(size_t index);
    void dropPlan(size_t index);
    // The step in which the planned record's part ends, taken from the copies; false when it must
    // go through the chain's objects (the next part ends in the same step, or the sequence does).
    bool advancePlan(size_t index, double dt);
    // Writes the copies back into the chain's actions.
    void store(size_t index) const;
    void dropPath(size_t index);
    // Another chain runs through `part`: every chain through it goes back to its objects.
    void stopCopying(const Action* part);
    void kill(size_t index);
    // The first record that may belong to `target`: its records all lie at or past it.
    size_t firstOf(const Node* target) const;
    // The live record running `action`, or kNone.
    size_t find(const Action* action) const;
    // Outside the pass: releases what was stopped, then sweeps the dead away when they are many, or
    // any at all after a pass.
    void settle(bool afterPass = false);
    // Steps quick records from `from` on, up to `count`, while no leaf ends; returns where it stopped.
    // Prefetch: the records and their targets no longer stay in the cache from frame to frame.
    template <bool Prefetch>
    size_t stepQuick(size_t from, size_t count, double dt);
    // The pass over the first `count` records.
    template <bool Prefetch>
    void stepAll(size_t count, double dt);
    static bool stepRecord(Record& record, Tag tag, double dt);
    // A planned part change for an ending and a starting kind (see PartChanges).
    template <StepKind From, StepKind To>
    static bool changePart(Record& record, const PlanPart& part, double left);  // true
    using PartChange = bool (*)(Record&, const PlanPart&, double);
    friend struct PartChanges;
    // The sequence's part k, as an interval (every planned part is one).
    static ActionInterval* planPart(const Plan& plan, unsigned k);
    // A shape equal to `shape`, shared when one was made just before, else a new one.
    uint32_t shareShape(const PlanShape& shape);
    // Steps any other record, or one whose leaf ends in this step.
    void stepOther(size_t index, double dt);
    void compact();

    // Past this many records, a frame's records and targets no longer fit in a core's own cache.
    static constexpr size_t kPrefetchFrom = 2048;
    // Past this many, the plans no longer stay in the shared cache either.
    static constexpr size_t kFetchPlansFrom = 32768;

    std::vector<Record> records_;
    std::vector<Tag> tags_;       // beside records_
    std::vector<Entry> entries_;  // beside records_
    // Beside records_: each record's number in start order, so rising; a node keeps the number of
    // its first record, which finds its records without a scan from the start.
    std::vector<uint64_t> serials_;
    std::vector<uint32_t> planIds_;  // beside records_: into plans_, or kNoPlan
    uint64_t nextSerial_ = 0;
    std::vector<Plan> plans_;
    std::vector<uint32_t> freePlans_;  // plans_ kept for the next planned chain
    std::vector<PlanShape> shapes_;
    std::vector<uint32_t> freeShapes_;
    uint32_t lastShape_ = kNoPlan;  // the shape made or shared last
    std::vector<Action*> releasing_;  // stopped, released after the pass or the call that stopped them
    size_t dead_ = 0;
    unsigned stopping_ = 0;  // inside an action's stop(), which may call back in
    bool stepping_ = false;
};

}  // namespace engine
