/*
 * Draws into a surface in memory and hands the result back as a PNG or as single pixels. The
 * constructor builds surface, renderer and backend in that order, each on top of the one before,
 * and stops at the first failure, which leaves the later members null.
 */
#include "engine/render/OffscreenRenderer.h"

#include <SDL_image.h>

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return;
    backend_ = std::make_unique<SdlBackend>(renderer_);
}

OffscreenRenderer::~OffscreenRenderer() {
    // Teardown reverses construction: the backend destroys textures made with the renderer, and
    // the renderer draws into the surface.
    backend_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::render(const DrawList& list, Color4B background) {
    if (!backend_) return;
    backend_->render(list, background);
    // SDL queues its drawing; presenting carries it out, so the surface holds the frame
    // afterwards.
    SDL_RenderPresent(renderer_);
}

bool OffscreenRenderer::savePng(const std::string& path) const {
    return surface_ && IMG_SavePNG(surface_, path.c_str()) == 0;
}

Color4B OffscreenRenderer::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    // The pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
    // pixels.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    uint32_t value = reinterpret_cast<const uint32_t*>(row)[x];
    Color4B c;
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace engine
