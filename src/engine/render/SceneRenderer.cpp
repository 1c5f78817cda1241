/*
 * Walks a scene into a draw list and passes it to a backend, either on screen or into an image
 * file.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/OffscreenRenderer.h"

namespace engine {

void collectDrawList(Node* root, DrawList& list) {
    list.clear();
    if (root) root->visit(list, AffineTransform::identity());
}

void SceneRenderer::drawOnly(Scene* scene) {
    collectDrawList(scene, list_);
    // Set for each frame, before the backend derives its scale from it.
    backend_.setDesignSize(Director::getInstance()->getVisibleSize());
    backend_.render(list_);
    ++frames_;
}

void SceneRenderer::renderFrame(Scene* scene) {
    drawOnly(scene);
    SDL_RenderPresent(backend_.renderer());
}

bool saveSceneScreenshot(Scene* scene, const std::string& path, int width, int height) {
    // Declared before the scene renderer, which keeps a reference to its backend.
    OffscreenRenderer out(width, height);
    if (!out.valid()) return false;
    SceneRenderer renderer(out.backend());
    renderer.renderFrame(scene);
    return out.savePng(path);
}

}  // namespace engine
