#pragma once

#include "weapons/Aim.h"

namespace engine {
class ProgressTimer;
class Texture2D;
}  // namespace engine

// Reticle of the rocket launchers: a bar inside it fills in one second, the launcher's rhythm.
class Aim_HJ : public Aim {
public:
    static Aim_HJ* createWithTexture(engine::Texture2D* texture);
    virtual bool initWithTexture(engine::Texture2D* texture);
    using Aim::initWithTexture;

    void update(float dt) override;
    void touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    void jindutiao(float dt);  // charge step

    engine::ProgressTimer* chargeBar() const { return bar_; }
    int charge() const { return charge_; }

private:
    engine::ProgressTimer* bar_ = nullptr;  // child while pressed
    int charge_ = 0;
};
