#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs the inner action `times` times (up to 4294967295), restarting it from
// the node's state each round; several short rounds may pass in one step.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* inner, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    bool findStepPath(StepPath& path) override;
    void update(double t) override;
    Repeat* clone() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    uint64_t finished_ = 0;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    bool findStepPath(StepPath& path) override { return inner_->findStepPath(path); }
    RepeatForever* clone() const override;
    ActionInterval* getInnerAction() const { return inner_; }

private:
    friend class ActionManager;
    RefPtr<ActionInterval> inner_;
};

// Steps the inner action by dt times a factor; an infinite factor ends it at once.
class Speed : public Action {
public:
    static Speed* create(Action* inner, float speed);
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    bool findStepPath(StepPath& path) override {
        return path.addLink(this, true) && inner_->findStepPath(path);
    }
    Speed* clone() const override;
    float getSpeed() const { return speed_; }
    // The time the inner action gets for dt.
    double scale(double dt) const { return dt > 0.0 ? dt * static_cast<double>(speed_) : 0.0; }
    void setSpeed(float speed) { speed_ = speed; }
    Action* getInnerAction() const { return inner_; }

private:
    RefPtr<Action> inner_;
    float speed_ = 1.0f;
};

}  // namespace engine
