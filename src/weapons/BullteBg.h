#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

namespace engine {
class Sprite;
}

// Tracer streak of the backdrop's distant fire fights: crosses from start to end in 1 s.
class BullteBg : public engine::Node {
public:
    static BullteBg* create(engine::Point start, engine::Point end);
    virtual bool init(engine::Point start, engine::Point end);
    using engine::Node::init;
    void MoveCallBack();

private:
    engine::Sprite* streak_ = nullptr;  // child
    engine::Point start_;
    engine::Point end_;
};
