#pragma once

#include "engine/nodes/Node.h"

namespace engine {
class ProgressTimer;
}

// Counting bar: count as a share of total. The result screen's kind fills up
// over about 20 frames; the mission and achievement kinds show their share at once.
class OverBlood : public engine::Node {
public:
    // kind 0 result screen, 1 daily missions, 2 achievements.
    static OverBlood* create(int total, int count, int kind);
    virtual bool init(int total, int count, int kind);
    using engine::Node::init;
    void update(float dt) override;

    float percentShown() const { return shown_; }
    float targetPercent() const { return target_; }
    engine::ProgressTimer* bar() const { return bar_; }

private:
    engine::ProgressTimer* bar_ = nullptr;  // child
    int total_ = 0;
    int count_ = 0;
    float shown_ = 0;
    float target_ = 0;
};
