#pragma once

#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

namespace engine {
class Sprite;
}

// Counting number of the result screen: counts from 0 up to its target in about
// 20 frames (target frames when the target is 20 or less). Laid out like FenShu:
// the units digit at the node's origin, the number growing to the left.
class OverScore : public engine::Node {
public:
    static OverScore* create(int target);
    virtual bool init(int target);
    using engine::Node::init;
    void update(float dt) override;
    // Shows the current value.
    void updateScore();

    int target() const { return target_; }
    int current() const { return current_; }
    int digitCount() const { return count_; }
    int shownDigit(int position) const { return digits_[position]; }
    engine::Sprite* digitSprite(int position) const;

private:
    void addDigit(int position, int digit);

    int target_ = 0;
    int current_ = 0;
    int count_ = 0;
    engine::RefPtr<engine::Array> sprites_;
    engine::RefPtr<engine::Array> actions_;
    engine::RefPtr<engine::Array> frames_;
    int digits_[100] = {};
};
