#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

namespace engine {
class Sprite;
}

// Kill-streak banner: pops, fades, and reports when its time is over.
class ContinuousKill : public engine::Node {
public:
    static ContinuousKill* create(int count, engine::Point position);
    virtual bool init(int count, engine::Point position);
    using engine::Node::init;

    void createKillShow();
    void moveAndFade();
    void actionBack();

    int alive() const { return alive_; }
    int count() const { return count_; }
    // x of the streak number beside the title.
    static float numberX(int count);

private:
    int alive_ = 0;
    engine::Sprite* title_ = nullptr;  // child
    int count_ = 0;
    engine::Point position_;
};
