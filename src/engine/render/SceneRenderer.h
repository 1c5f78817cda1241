#pragma once

#include <string>

#include "engine/core/FrameRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlBackend.h"

namespace engine {

class Node;

// The director's draw step: walks the running scene into a draw list and
// hands it to a backend.
class SceneRenderer : public FrameRenderer {
public:
    explicit SceneRenderer(SdlBackend& backend) : backend_(backend) {}

    void renderFrame(Scene* scene) override;
    // Draws without presenting, so the frame can still be read back.
    void drawOnly(Scene* scene);
    const DrawList& lastDrawList() const { return list_; }
    uint64_t framesDrawn() const { return frames_; }

private:
    SdlBackend& backend_;
    DrawList list_;
    uint64_t frames_ = 0;
};

// The draw list of a subtree as the draw pass sees it (design space).
void collectDrawList(Node* root, DrawList& list);

// Draws `scene` with the software renderer into a PNG of the given size.
bool saveSceneScreenshot(Scene* scene, const std::string& path, int width = 800, int height = 480);

}  // namespace engine
