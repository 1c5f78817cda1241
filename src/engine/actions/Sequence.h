#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Array;

// Runs its parts one after another. A part starts only when the sequence
// reaches it; time left over by a finishing part carries into the next.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped; an empty list gives nullptr.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const Array* actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create({first, second});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    bool findStepPath(StepPath& path) override;
    void update(double t) override;
    Sequence* clone() const override;

private:
    friend class ActionManager;  // steps a sequence of common intervals from part to part itself
    static Sequence* make(std::vector<RefPtr<FiniteTimeAction>> parts);

    std::vector<RefPtr<FiniteTimeAction>> parts_;
    size_t current_ = 0;
    FiniteTimeAction* currentPart_ = nullptr;  // parts_[current_] once started, else nullptr
};

// Starts all its parts together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const Array* actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create({first, second});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    // Several parts move at once: no single path.
    bool findStepPath(StepPath&) override { return false; }
    void update(double t) override;
    Spawn* clone() const override;

private:
    static Spawn* make(std::vector<RefPtr<FiniteTimeAction>> parts);

    std::vector<RefPtr<FiniteTimeAction>> parts_;
};

}  // namespace engine
