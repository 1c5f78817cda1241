#include "engine/render/SdlBackend.h"

#include <cmath>
#include <cstring>

namespace engine {
namespace {

SDL_BlendMode sdlBlend(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlBackend::SdlBackend(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // The software rasteriser samples nearest texels whatever is asked; keep
    // its output the reference for the goldens and filter only on the GPU.
    software_ = info.name && std::strcmp(info.name, "software") == 0;
    linearFiltering_ = !software_;
}

SdlBackend::~SdlBackend() {
    if (designTarget_) SDL_DestroyTexture(designTarget_);
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
}

void SdlBackend::dropReleasedTextures() {
    for (uint64_t id : released_.drain()) {
        auto it = textures_.find(id);
        if (it == textures_.end()) continue;
        SDL_DestroyTexture(it->second);
        textures_.erase(it);
    }
}

SDL_Texture* SdlBackend::upload(const TextureHandle& handle) {
    if (!handle) return nullptr;
    auto it = textures_.find(handle.id);
    if (it != textures_.end()) return it->second;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, handle.surface);
    if (!texture) return nullptr;
    if (linearFiltering_) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    textures_.emplace(handle.id, texture);
    return texture;
}

void SdlBackend::render(const DrawList& list, Color4B background) {
    dropReleasedTextures();
    // The host may fit the picture into a part of the output, with bars
    // around it; nothing is drawn on the bars.
    SDL_Rect out{};
    if (outputRect_) {
        out = *outputRect_;
    } else {
        SDL_GetRendererOutputSize(renderer_, &out.w, &out.h);
    }
    const int designW = static_cast<int>(std::lround(designSize_.width));
    const int designH = static_cast<int>(std::lround(designSize_.height));
    // SDL's software rasteriser can fault on geometry drawn at some scales
    // (1.5 among them): it draws at the design size, which is exact, and the
    // picture is then scaled as a whole.
    if (software_ && (out.w != designW || out.h != designH)) {
        if (!designTarget_) {
            designTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                              designW, designH);
        }
        if (designTarget_ && SDL_SetRenderTarget(renderer_, designTarget_) == 0) {
            draw(list, background, SDL_Rect{0, 0, designW, designH});
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
            SDL_RenderClear(renderer_);
            SDL_RenderCopy(renderer_, designTarget_, nullptr, &out);
            return;
        }
    }
    draw(list, background, out);
}

void SdlBackend::draw(const DrawList& list, Color4B background, SDL_Rect out) {
    const int width = out.w, height = out.h;
    const float ox = static_cast<float>(out.x), oy = static_cast<float>(out.y);
    const float sx = static_cast<float>(width) / designSize_.width;
    const float sy = static_cast<float>(height) / designSize_.height;
    const float top = designSize_.height;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    SDL_RenderClear(renderer_);

    const auto& vertices = list.vertices();
    converted_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        converted_[i] = {{ox + v.position.x * sx, oy + (top - v.position.y) * sy},
                         {v.color.r, v.color.g, v.color.b, v.color.a},
                         {v.uv.x, v.uv.y}};
    }

    const std::optional<Rect>* currentScissor = nullptr;
    bool clippedAway = false;
    for (const DrawList::Batch& batch : list.batches()) {
        if (!currentScissor || *currentScissor != batch.scissor) {
            currentScissor = &batch.scissor;
            clippedAway = false;
            if (batch.scissor) {
                const Rect& r = *batch.scissor;
                int x0 = static_cast<int>(std::lround(r.getMinX() * sx));
                int x1 = static_cast<int>(std::lround(r.getMaxX() * sx));
                int y0 = static_cast<int>(std::lround((top - r.getMaxY()) * sy));
                int y1 = static_cast<int>(std::lround((top - r.getMinY()) * sy));
                SDL_Rect clip{out.x + x0, out.y + y0, x1 - x0, y1 - y0};
                // SDL treats an empty clip rectangle as "no clipping".
                clippedAway = clip.w <= 0 || clip.h <= 0 || !SDL_IntersectRect(&clip, &out, &clip);
                if (!clippedAway) SDL_RenderSetClipRect(renderer_, &clip);
            } else {
                SDL_RenderSetClipRect(renderer_, &out);
            }
        }
        if (clippedAway) continue;
        SDL_Texture* texture = upload(batch.texture);
        if (batch.texture && !texture) continue;
        if (texture) {
            SDL_SetTextureBlendMode(texture, sdlBlend(batch.blend));
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batch.blend));
        }
        SDL_RenderGeometry(renderer_, texture, converted_.data(), static_cast<int>(converted_.size()),
                           list.indices().data() + batch.firstIndex, static_cast<int>(batch.indexCount));
    }
}

}  // namespace engine
