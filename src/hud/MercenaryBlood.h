/*
 * Declares a health bar node that refreshes itself once init has scheduled its update.
 */
#pragma once

#include "engine/nodes/Node.h"

namespace engine {
class ProgressTimer;
}

// The mercenary's health bar; follows MERCENARY_BLOOD every frame.
class MercenaryBlood : public engine::Node {
public:
    static MercenaryBlood* create();
    bool init() override;
    void update(float dt) override;

    void createProgress();
    void transformBlood();

    float percentage() const { return percent_; }
    engine::ProgressTimer* bar() const { return bar_; }

private:
    engine::ProgressTimer* bar_ = nullptr;  // child
    // The MERCENARY_BLOOD last drawn; while it matches, update leaves the bar alone.
    float shownBlood_ = 0.0f;
    float percent_ = 0.0f;
    float fullScale_ = 100.0f;
};
