#pragma once

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// Root layer of the battle scene: the level's backdrop with its endless and random motion,
// holding the battle layer. Explosions shake it through entry 0 of layer_arr.
class Game_BG : public engine::Layer {
public:
    static engine::Scene* scene();
    static Game_BG* create();
    bool init() override;
    void update(float dt) override;

    void CreateBG(int kind);
    void CreateSeaBg();
    void CreateSkyBg();

    void someCartoon(float dt);
    void explosion();
    void explosionCallFunc();
    void fireBg();
    void fireBg1();
    void fireUpdate(float dt);
    void fireUpdate1(float dt);
    void airPlane(float dt);
    void skyRote(float dt);

    // A burst of backdrop tracers: how many, how many so far, and their path.
    struct Burst {
        int shots = 0;
        int done = 0;
        engine::Point start;
        engine::Point end;
    };
    engine::Sprite* background() const { return bg_; }
    engine::Sprite* passingPlane() const { return plane_; }
    engine::Sprite* currentExplosion() const { return explosion_; }
    const Burst& burst(int i) const { return bursts_[i]; }
    engine::Array* skyActions() const { return skyActions_; }

private:
    void addCoverSmoke(int kind);
    void startBurst(Burst& burst);
    void fireBurst(Burst& burst, void (Game_BG::*self)(float));

    engine::Size visible_;
    engine::Sprite* bg_ = nullptr;
    engine::RefPtr<engine::Array> skyActions_;
    engine::RefPtr<engine::Array> planeActions_;
    engine::Sprite* plane_ = nullptr;
    engine::Sprite* explosion_ = nullptr;
    Burst bursts_[2];
    bool stopHover_ = false;
};
