#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/SdlBackend.h"

namespace engine {

// SDL's software renderer drawing into a surface of its own: needs no
// display, and is what headless runs and the image tests draw with.
class OffscreenRenderer {
public:
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool valid() const { return renderer_ != nullptr; }
    SdlBackend& backend() { return *backend_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }  // ARGB8888, what was drawn last

    void render(const DrawList& list, Color4B background = {0, 0, 0, 255});
    bool savePng(const std::string& path) const;
    Color4B pixel(int x, int y) const;  // window pixels, origin top-left

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlBackend> backend_;
};

}  // namespace engine
