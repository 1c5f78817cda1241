#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

namespace engine {
class ParticleSystem;
}

// A flare: shot up above the screen, it ignites and sinks for 8 s, then dies down over 3 s.
// While it burns the battle layer lifts the night overlay (Game_Layer::flare_update).
class Flare_TX : public engine::Node {
public:
    static Flare_TX* create();
    bool init() override;

    void shoot_back();
    void flare_m_back();
    void flare_back();

    int alive() const { return alive_; }
    int lit() const { return lit_; }
    int fading() const { return fading_; }

private:
    engine::Size visible_;
    engine::ParticleSystem* light_ = nullptr;  // child once lit
    engine::ParticleSystem* trail_ = nullptr;  // child while rising
    int alive_ = 1;
    int lit_ = 0;
    int fading_ = 0;
};
