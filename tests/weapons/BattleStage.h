#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"
#include "engine/platform/NullAudioEngine.h"

class WJ;
class Aim;

namespace engine {
class Scene;
}

// A stand-in for the battle layer: it takes one finger and hands it to a gun and
// a reticle, and keeps the gun's target on the reticle every frame, as the battle
// layer's hit test does.
class StageLayer : public engine::Layer {
public:
    static StageLayer* create();
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    void update(float dt) override;

    WJ* gun = nullptr;
    Aim* aim = nullptr;
};

// A real scene run by the director with a manual clock: frames are stepped by
// hand, touches are synthesized in design coordinates, sounds go to the null backend.
class BattleStage : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void step(int frames = 1);
    void stepSeconds(double seconds);  // whole frames, rounded to the nearest
    void down(engine::Point p);
    void move(engine::Point p);
    void up(engine::Point p);

    // The gun and reticle of `size` as the battle layer sets them up.
    void equip(int size);

    template <typename T>
    int countChildren(engine::Node* parent, int zOrder = -100000) const;

    engine::Scene* scene = nullptr;
    StageLayer* layer = nullptr;
    engine::NullAudioEngine* audio = nullptr;
};

template <typename T>
int BattleStage::countChildren(engine::Node* parent, int zOrder) const {
    int n = 0;
    for (engine::Node* child : parent->getChildren())
        if (dynamic_cast<T*>(child) && (zOrder == -100000 || child->getZOrder() == zOrder)) ++n;
    return n;
}
