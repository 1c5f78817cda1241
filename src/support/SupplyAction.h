#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

namespace engine {
class Sprite;
}

// What an opened crate held: the item's picture grows, flies to the item's counter, and on
// arrival the item is booked (SupplyActionBack); then the pickup removes itself.
class SupplyAction : public engine::Node {
public:
    static SupplyAction* create(int kind, engine::Point point);
    using engine::Node::init;
    virtual bool init(int kind, engine::Point point);

    void createSupplySprite(int kind);
    void createSupplyAction();
    void SupplyActionBack();

    // Where the item's counter stands on this battlefield.
    static engine::Point counterFor(int kind);

    int kind() const { return kind_; }
    engine::Point target() const { return target_; }

private:
    engine::Sprite* item_ = nullptr;  // child
    engine::Point target_;
    int kind_ = 1;
};
