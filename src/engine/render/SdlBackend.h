#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureReleaseSink.h"

namespace engine {

// Draws a DrawList with an SDL_Renderer: every batch is one SDL_RenderGeometry
// call. The design area is stretched to the renderer's output on each axis.
class SdlBackend {
public:
    explicit SdlBackend(SDL_Renderer* renderer);  // not owned; must outlive this
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void setDesignSize(Size size) { designSize_ = size; }
    Size designSize() const { return designSize_; }

    // Clears to `background` and draws the list. Does not present.
    void render(const DrawList& list, Color4B background = {0, 0, 0, 255});

    SDL_Renderer* renderer() const { return renderer_; }
    size_t uploadedTextureCount() const { return textures_.size(); }

private:
    SDL_Texture* upload(const TextureHandle& texture);
    void dropReleasedTextures();

    SDL_Renderer* renderer_;
    bool linearFiltering_;
    Size designSize_{800, 480};
    std::vector<SDL_Vertex> converted_;
    std::unordered_map<uint64_t, SDL_Texture*> textures_;
    TextureReleaseSink released_;
};

}  // namespace engine
