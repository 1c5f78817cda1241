#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/WeakRef.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"

// Base of the mercenary's guns: what the gun sees (the night overlay's opacity), where its
// effects go and where it aims.
class DJ : public engine::Sprite {
public:
    // 255 is full darkness; below, the battlefield is lit.
    float darkness() const { return darkness_; }
    void setDarkness(float darkness) { darkness_ = darkness; }
    engine::Node* owner() const { return owner_.get(); }
    void setOwner(engine::Node* owner) { owner_ = owner; }
    engine::Point target() const { return target_; }

protected:
    DJ() : visible_(engine::Director::getInstance()->getVisibleSize()) {}

    float darkness_ = 0;
    engine::WeakRef<engine::Node> owner_;  // the battle layer or the camp's preview, not owned
    engine::Size visible_;
    engine::Point target_;
    int flag_ = 1;
};
