#pragma once

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class ProgressTimer;
class Texture2D;
}  // namespace engine

// The loading screen between screens: empties the texture cache, loads the
// next screen's textures in the background while a bar fills, and at 100 %
// hands over to the level map (IsMainMenu set) or into the battle.
class TexturnLoad : public engine::Layer {
public:
    static engine::Scene* scene();
    // Makes this the screen goToLoadingScreen() opens (done at start-up).
    static void installAsLoadingScreen();
    static TexturnLoad* create();
    bool init() override;

    // Requests every texture of the next screen and starts the per-frame update.
    void load_Tex();
    // One finished request, found or not.
    void load_back(engine::Texture2D* texture);
    void update(float dt) override;

    float progress() const { return progress_; }
    unsigned texturesRequested() const { return requested_; }
    unsigned texturesFinished() const { return finished_; }
    engine::ProgressTimer* bar() const { return bar_; }

    static constexpr float kMarkerStep = 8.13f;  // marker x per percent
    static constexpr float kBarY = 60.0f;

protected:
    TexturnLoad() = default;

private:
    engine::Size size_;
    float progress_ = 0.0f;
    float step_ = 0.0f;
    unsigned requested_ = 0;
    unsigned finished_ = 0;
    engine::ProgressTimer* bar_ = nullptr;
    engine::Sprite* marker_ = nullptr;
    bool leaving_ = false;
};
