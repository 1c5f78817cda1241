#pragma once

#include <vector>

#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

namespace engine {
class Sprite;
}

// Digit counter. The node's position is the centre of the units digit; the
// number grows to the left. Values below 1 show a single 0.
class FenShu : public engine::Node {
public:
    // kind 0 shop/coin digits, 1 armour, 2 battle items, 3 shop counts, 4 kill streak.
    static FenShu* create(int kind, int value);
    virtual bool init(int kind, int value);
    using engine::Node::init;

    // The owner writes the value, then asks for the update; the value is consumed.
    void setValue(int value) { value_ = value; }
    int value() const { return value_; }
    void fenshuUpdate();
    // Writes and shows v only when it differs from what is shown.
    void show(int v);

    int shownValue() const { return shown_; }
    int digitCount() const { return count_; }
    int shownDigit(int position) const { return digits_[position]; }
    engine::Sprite* digitSprite(int position) const;
    float digitWidth() const { return width_; }

    // Digits of v, units first; a single 0 for v below 1. Leaves v at 0 when positive.
    static std::vector<int> digitsOf(int& v);

private:
    engine::Sprite* addDigit(int position, int digit);

    engine::RefPtr<engine::Array> sprites_;
    engine::RefPtr<engine::Array> actions_;
    engine::RefPtr<engine::Array> frames_;
    int value_ = 0;
    int count_ = 0;
    int digits_[100] = {};
    int shown_ = 0;
    float width_ = 0.0f;
};
