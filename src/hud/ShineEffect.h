#pragma once

#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

namespace engine {
class Sprite;
}

// A glint that sweeps across a shop picture and repeats.
class ShineEffect : public engine::Node {
public:
    // kind 1, 2 or 3 picks the sweep time and the period; distance is the sweep length.
    static ShineEffect* create(int kind, float distance);
    virtual bool init(int kind, float distance);
    using engine::Node::init;
    void shineUpdate(float dt);

    engine::Sprite* glint() const { return glint_; }
    float duration() const { return duration_; }
    float period() const { return period_; }

private:
    engine::Sprite* glint_ = nullptr;        // child
    engine::RefPtr<engine::Array> actions_;  // 0 the sweep, 1 the spin
    float duration_ = 0.0f;
    float period_ = 0.0f;
};
