#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/WeakRef.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"

// Base of the strike objects (air-raid shells, nuclear bombs): the layer their effects go
// to and the flags their keepers read.
class BS : public engine::Sprite {
public:
    int alive() const { return alive_; }
    engine::Node* layer() const { return layer_.get(); }
    void setLayer(engine::Node* layer) { layer_ = layer; }
    // The shell's depth scale g; 0 for a bomb.
    float depthScale() const { return scale_; }

protected:
    BS() : visible_(engine::Director::getInstance()->getVisibleSize()) {}

    engine::Size visible_;
    int alive_ = 1;                        // 0 once finished; the owner's keeper removes it
    engine::WeakRef<engine::Node> layer_;  // the battle layer or a shop preview, not owned
    float scale_ = 0;
    int flag_ = 0;
};
