#pragma once

#include "engine/base/BlendFunc.h"
#include "engine/nodes/Node.h"

namespace engine {
class Sprite;
}

// The blood splash a dying soldier leaves: eight frames in 0.4 s, drawn additively, then gone.
class SoldierDieBlood : public engine::Node {
public:
    static SoldierDieBlood* create();
    bool init() override;
    void update(float dt) override;
    void CallBack();

    engine::Sprite* splash() const { return splash_; }

private:
    SoldierDieBlood() = default;

    engine::Sprite* splash_ = nullptr;  // the only child
    engine::BlendFunc blend_ = engine::BlendFunc::additive();
};
