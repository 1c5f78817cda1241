#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureReleaseSink.h"

namespace engine {

// Draws a DrawList with an SDL_Renderer: every batch is one SDL_RenderGeometry
// call. The design area is stretched to the renderer's output on each axis,
// or to a part of it the host chooses (the rest stays background).
class SdlBackend {
public:
    explicit SdlBackend(SDL_Renderer* renderer);  // not owned; must outlive this
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void setDesignSize(Size size) { designSize_ = size; }
    Size designSize() const { return designSize_; }
    // Where in the output the design area goes, in output pixels; nothing
    // drawn leaves it. Unset: the whole output.
    void setOutputRect(std::optional<SDL_Rect> rect) { outputRect_ = rect; }

    // Clears to `background` and draws the list. Does not present.
    void render(const DrawList& list, Color4B background = {0, 0, 0, 255});

    SDL_Renderer* renderer() const { return renderer_; }
    size_t uploadedTextureCount() const { return textures_.size(); }

private:
    SDL_Texture* upload(const TextureHandle& texture);
    void dropReleasedTextures();
    void draw(const DrawList& list, Color4B background, SDL_Rect out);

    SDL_Renderer* renderer_;
    bool linearFiltering_;
    bool software_;
    SDL_Texture* designTarget_ = nullptr;  // the software rasteriser's picture at the design size
    Size designSize_{800, 480};
    std::optional<SDL_Rect> outputRect_;
    std::vector<SDL_Vertex> converted_;
    std::unordered_map<uint64_t, SDL_Texture*> textures_;
    TextureReleaseSink released_;
};

}  // namespace engine
