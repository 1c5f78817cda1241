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
#include "engine/render/TriangleRasterizer.h"

namespace engine {

// Draws a DrawList with an SDL_Renderer: every batch is one SDL_RenderGeometry
// call. The design area is stretched to the renderer's output on each axis,
// or to a part of it the host chooses (the rest stays background).
//
// On SDL's software renderer the picture is drawn at the design size on a
// canvas of its own and then copied to the output. Textured triangles are
// drawn there by engine::raster, which gives the same pixels as SDL's
// per-triangle path at a fraction of its cost; what SDL itself would draw
// as a rectangle copy, and flat colour, still go through SDL.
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

    // Off: the software renderer draws every batch through SDL_RenderGeometry
    // directly on its output (the reference the faster path is held to).
    void setSoftwareRasterizer(bool on) { rasterize_ = on; }

private:
    SDL_Texture* upload(const TextureHandle& texture);
    const SDL_Surface* texelsOf(const TextureHandle& texture);
    void dropReleasedTextures();
    void dropTextures();
    bool prepareCanvas(int width, int height);
    void draw(SDL_Renderer* target, const DrawList& list, Color4B background, SDL_Rect out);
    void drawTexturedBatch(const DrawList& list, const DrawList::Batch& batch, SDL_Texture* texture,
                           const SDL_Surface* texels, const SDL_Rect& clip);
    void flushSdl();

    SDL_Renderer* renderer_;
    bool linearFiltering_;
    bool software_;
    bool rasterize_ = true;
    SDL_Texture* designTarget_ = nullptr;  // the reference path's picture at the design size
    Size designSize_{800, 480};
    std::optional<SDL_Rect> outputRect_;
    std::vector<SDL_Vertex> converted_;

    // The software path: the picture at the design size, SDL's renderer on
    // it (which holds the uploaded textures), and its copy on the output.
    SDL_Surface* canvas_ = nullptr;
    SDL_Renderer* canvasRenderer_ = nullptr;
    SDL_Texture* canvasTexture_ = nullptr;
    SDL_Renderer* uploadRenderer_ = nullptr;  // the renderer the uploaded textures belong to
    bool sdlPending_ = false;                 // SDL has queued drawing not yet on the canvas
    bool uvInRange_ = true;
    raster::ModulatedTexels modulated_;

    std::unordered_map<uint64_t, SDL_Texture*> textures_;
    std::unordered_map<uint64_t, SDL_Surface*> texelCopies_;  // ARGB8888 copies of other formats
    static constexpr int kPremultipliedFrom = 128 * 128;      // texels
    std::unordered_map<uint64_t, std::vector<uint32_t>> premultiplied_;
    TextureReleaseSink released_;
};

}  // namespace engine
