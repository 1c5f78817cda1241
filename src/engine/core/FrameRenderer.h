#pragma once

namespace engine {

class Scene;

// Draws one frame of the running scene; the director calls it after the
// frame's logic, when one is set.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void renderFrame(Scene* scene) = 0;
};

}  // namespace engine
