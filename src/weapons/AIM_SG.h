#pragma once

#include "weapons/Aim.h"

namespace engine {
class Texture2D;
}

// Reticle of the shotgun: pulses while pressed; its spark is the shotgun's hit area.
class AIM_SG : public Aim {
public:
    static AIM_SG* createWithTexture(engine::Texture2D* texture);
    virtual bool initWithTexture(engine::Texture2D* texture);
    using Aim::initWithTexture;

    void update(float dt) override;
    void touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    engine::RefPtr<engine::Array> actions_;  // 0 the pulse, 1 the scale back
};
