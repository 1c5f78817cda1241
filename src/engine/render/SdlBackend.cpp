/*
 * Draws a draw list through an SDL renderer, converting design space with y upward to pixels with
 * y downward. With SDL's software renderer and rasterize_ set, it draws at design size on a canvas
 * in memory: textured triangles are rasterised here, rectangles and flat colour are left to SDL,
 * and the finished picture is copied to the output. Otherwise SDL draws all the geometry. Uploaded
 * textures are cached by id and belong to uploadRenderer_, so a change of renderer empties the
 * caches. Because two parties write to the canvas, SDL's queued work must be flushed before its
 * pixels are touched directly.
 */
#include "engine/render/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/TriangleRasterizer.h"

namespace engine {
namespace {

SDL_BlendMode sdlBlend(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool sameColour(SDL_Color a, SDL_Color b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Whether SDL's software renderer, meeting triangle `cur` right after `prev`
// in one SDL_RenderGeometry call, takes the two for an axis-aligned
// rectangle in one colour and copies (or fills) it instead of drawing
// triangles. The same tests in the same order, so that those pairs can be
// left to SDL and everything else drawn here with the same result.
bool sdlTakesForRectangle(const SDL_Vertex* v, const int prev[3], const int cur[3]) {
    int shared = 0;
    // Corners are matched by index, not by position: 0 1 2 and 0 2 3 share two, while the same
    // rectangle built from six separate vertices shares none and is drawn as triangles.
    for (int j = 0; j < 3; ++j) shared += prev[j] == cur[0] || prev[j] == cur[1] || prev[j] == cur[2];
    if (shared != 2) return false;
    const int k0 = cur[0], k1 = cur[1], k2 = cur[2];
    const float x0 = v[k0].position.x, y0 = v[k0].position.y;
    const float x1 = v[k1].position.x, y1 = v[k1].position.y;
    const float x2 = v[k2].position.x, y2 = v[k2].position.y;
    int a, b;  // the top-left and the bottom-right corner
    // Looks for the corner that is smallest in both x and y, and below for the one largest in
    // both. A slanted triangle may have no such corner; then some vertex is picked and the tests
    // further down decide.
    if (x0 <= x1 && y0 <= y1) {
        a = (x0 <= x2 && y0 <= y2) ? k0 : k2;
    } else {
        a = (x1 <= x2 && y1 <= y2) ? k1 : k2;
    }
    if (x0 >= x1 && y0 >= y1) {
        b = (x0 >= x2 && y0 >= y2) ? k0 : k2;
    } else {
        b = (x1 >= x2 && y1 >= y2) ? k1 : k2;
    }
    const auto third = [&](const int t[3]) {
        if (t[0] != a && t[0] != b) return t[0];
        if (t[1] != a && t[1] != b) return t[1];
        return t[2];
    };
    const int c = third(cur), c2 = third(prev);
    const auto rightAngled = [&](int k) {
        // The remaining corner must share one coordinate with each end of the diagonal: for (0, 0)
        // and (4, 3) that is (4, 0) or (0, 3).
        const SDL_FPoint &pa = v[a].position, &pb = v[b].position, &pc = v[k].position;
        return (pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x);
    };
    if (!rightAngled(c) || !rightAngled(c2)) return false;
    return sameColour(v[a].color, v[b].color) && sameColour(v[a].color, v[c].color) &&
           sameColour(v[a].color, v[c2].color);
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
    // Textures go before the canvas renderer that may have made them, and that renderer before the
    // surface it draws into. renderer_ itself is not destroyed here.
    dropTextures();
    if (designTarget_) SDL_DestroyTexture(designTarget_);
    if (canvasTexture_) SDL_DestroyTexture(canvasTexture_);
    if (canvasRenderer_) SDL_DestroyRenderer(canvasRenderer_);
    if (canvas_) SDL_FreeSurface(canvas_);
}

void SdlBackend::dropTextures() {
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
    textures_.clear();
    for (auto& [id, copy] : texelCopies_) SDL_FreeSurface(copy);
    texelCopies_.clear();
    premultiplied_.clear();
}

void SdlBackend::dropReleasedTextures() {
    // An id can be in any of the three caches independently, so each one is searched.
    for (uint64_t id : released_.drain()) {
        if (auto it = textures_.find(id); it != textures_.end()) {
            SDL_DestroyTexture(it->second);
            textures_.erase(it);
        }
        if (auto it = texelCopies_.find(id); it != texelCopies_.end()) {
            SDL_FreeSurface(it->second);
            texelCopies_.erase(it);
        }
        premultiplied_.erase(id);
    }
}

// The texture is made for uploadRenderer_, which render() must have set to the renderer about to
// draw. A failed upload isn't cached and is tried again at the next use.
SDL_Texture* SdlBackend::upload(const TextureHandle& handle) {
    if (!handle) return nullptr;
    auto it = textures_.find(handle.id);
    if (it != textures_.end()) return it->second;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(uploadRenderer_, handle.surface);
    if (!texture) return nullptr;
    if (linearFiltering_) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    textures_.emplace(handle.id, texture);
    return texture;
}

// The texels the rasteriser reads: the same values SDL's texture holds.
// Null where they cannot be had exactly (a colour-keyed picture), which
// leaves the batch to SDL.
const SDL_Surface* SdlBackend::texelsOf(const TextureHandle& handle) {
    SDL_Surface* surface = handle.surface;
    if (SDL_HasColorKey(surface)) return nullptr;
    // A surface already in the right layout is read in place, without a copy.
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface)) return surface;
    if (auto it = texelCopies_.find(handle.id); it != texelCopies_.end()) return it->second;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (copy && !SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) {
        // SDL reads a picture without alpha as opaque.
        for (int y = 0; y < copy->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(copy->pixels) + y * copy->pitch);
            for (int x = 0; x < copy->w; ++x) row[x] |= 0xFF000000u;
        }
    }
    // A failed conversion is stored as null as well, so it isn't repeated for each batch.
    texelCopies_.emplace(handle.id, copy);
    return copy;
}

bool SdlBackend::prepareCanvas(int width, int height) {
    if (canvas_ && canvas_->w == width && canvas_->h == height) return true;
    // Cached textures made by the old canvas renderer must go before it is destroyed, or the map
    // would keep dangling pointers.
    if (uploadRenderer_ == canvasRenderer_) dropTextures();
    if (canvasTexture_) SDL_DestroyTexture(canvasTexture_);
    if (canvasRenderer_) SDL_DestroyRenderer(canvasRenderer_);
    if (canvas_) SDL_FreeSurface(canvas_);
    canvasTexture_ = nullptr;
    canvasRenderer_ = nullptr;
    canvas_ = nullptr;
    if (width <= 0 || height <= 0) return false;
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas_) canvasRenderer_ = SDL_CreateSoftwareRenderer(canvas_);
    // The texture belongs to renderer_ rather than the canvas renderer, because it carries the
    // finished picture to the output.
    if (canvasRenderer_)
        canvasTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           width, height);
    return canvasTexture_ != nullptr;
}

void SdlBackend::flushSdl() {
    // The flag spares a flush when nothing has been queued since the last one.
    if (!sdlPending_) return;
    SDL_RenderFlush(canvasRenderer_);
    sdlPending_ = false;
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
    const auto showOnOutput = [&](SDL_Texture* picture) {
        // Clears the whole output, bars included, to the background colour, then stretches the
        // picture into its part. The clip is lifted first so that an earlier one can't cut the
        // copy.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, picture, nullptr, &out);
    };

    if (software_ && rasterize_ && prepareCanvas(designW, designH)) {
        // SDL textures work only with the renderer that created them, so a switch starts with
        // empty caches.
        if (uploadRenderer_ != canvasRenderer_) {
            dropTextures();
            uploadRenderer_ = canvasRenderer_;
        }
        draw(canvasRenderer_, list, background, SDL_Rect{0, 0, designW, designH});
        // The canvas pixels are read next, so whatever SDL still has queued must have reached
        // them.
        flushSdl();
        SDL_UpdateTexture(canvasTexture_, nullptr, canvas_->pixels, canvas_->pitch);
        // The picture replaces what is beneath it instead of being blended by its alpha.
        SDL_SetTextureBlendMode(canvasTexture_, SDL_BLENDMODE_NONE);
        showOnOutput(canvasTexture_);
        return;
    }

    if (uploadRenderer_ != renderer_) {
        dropTextures();
        uploadRenderer_ = renderer_;
    }
    // SDL's software rasteriser can fault on geometry drawn at some scales
    // (1.5 among them): it draws at the design size, which is exact, and the
    // picture is then scaled as a whole.
    if (software_ && (out.w != designW || out.h != designH)) {
        if (!designTarget_) {
            designTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                              designW, designH);
        }
        // If the target can't be made or selected, the list is drawn straight to the output below.
        if (designTarget_ && SDL_SetRenderTarget(renderer_, designTarget_) == 0) {
            draw(renderer_, list, background, SDL_Rect{0, 0, designW, designH});
            showOnOutput(designTarget_);
            return;
        }
    }
    draw(renderer_, list, background, out);
}

void SdlBackend::draw(SDL_Renderer* target, const DrawList& list, Color4B background, SDL_Rect out) {
    const bool onCanvas = target == canvasRenderer_;
    const int width = out.w, height = out.h;
    const float ox = static_cast<float>(out.x), oy = static_cast<float>(out.y);
    const float sx = static_cast<float>(width) / designSize_.width;
    const float sy = static_cast<float>(height) / designSize_.height;
    const float top = designSize_.height;
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target, background.r, background.g, background.b, background.a);
    SDL_RenderClear(target);
    // The clear above may still be queued, and on the canvas it has to land before any direct
    // pixel writes.
    sdlPending_ = onCanvas;

    const auto& vertices = list.vertices();
    // Batches index into one shared vertex array, so it is converted once for all of them.
    converted_.resize(vertices.size());
    // Judged over the whole list: a single vertex out of range keeps each batch of this frame away
    // from the rasteriser here.
    uvInRange_ = true;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        // For a 480 by 320 design on a 960 by 640 output at the origin, (10, 20) becomes (20,
        // 600).
        converted_[i] = {{ox + v.position.x * sx, oy + (top - v.position.y) * sy},
                         {v.color.r, v.color.g, v.color.b, v.color.a},
                         {v.uv.x, v.uv.y}};
        // SDL refuses every textured call on vertices whose uv leave 0..1.
        uvInRange_ = uvInRange_ && !(v.uv.x < 0 || v.uv.y < 0 || v.uv.x > 1 || v.uv.y > 1);
    }

    // Null until the first batch, which forces the clip to be set once even when that batch has no
    // scissor. Later it points into the list and saves repeated calls for equal scissors.
    const std::optional<Rect>* currentScissor = nullptr;
    bool clippedAway = false;
    SDL_Rect clip = out;
    for (const DrawList::Batch& batch : list.batches()) {
        if (!currentScissor || *currentScissor != batch.scissor) {
            currentScissor = &batch.scissor;
            clippedAway = false;
            if (batch.scissor) {
                const Rect& r = *batch.scissor;
                // Edges are rounded, not widths, so neighbouring rectangles meet without a gap: at
                // scale 1.5, 0 to 1 and 1 to 3 become 0 to 2 and 2 to 5.
                int x0 = static_cast<int>(std::lround(r.getMinX() * sx));
                int x1 = static_cast<int>(std::lround(r.getMaxX() * sx));
                // Flipping y exchanges the edges: the largest design y gives the top row.
                int y0 = static_cast<int>(std::lround((top - r.getMaxY()) * sy));
                int y1 = static_cast<int>(std::lround((top - r.getMinY()) * sy));
                clip = SDL_Rect{out.x + x0, out.y + y0, x1 - x0, y1 - y0};
                // SDL treats an empty clip rectangle as "no clipping".
                clippedAway = clip.w <= 0 || clip.h <= 0 || !SDL_IntersectRect(&clip, &out, &clip);
                if (!clippedAway) SDL_RenderSetClipRect(target, &clip);
            } else {
                // Without a scissor the clip is still the picture's area, which keeps geometry off
                // the bars.
                clip = out;
                SDL_RenderSetClipRect(target, &out);
            }
        }
        if (clippedAway) continue;
        SDL_Texture* texture = upload(batch.texture);
        // A null texture would make SDL draw flat colour, so a batch whose upload failed is
        // skipped.
        if (batch.texture && !texture) continue;
        // SDL takes the blend mode from the texture when there is one, otherwise from the
        // renderer's draw state.
        if (texture) {
            SDL_SetTextureBlendMode(texture, sdlBlend(batch.blend));
        } else {
            SDL_SetRenderDrawBlendMode(target, sdlBlend(batch.blend));
        }
        if (onCanvas && texture && uvInRange_) {
            if (const SDL_Surface* texels = texelsOf(batch.texture)) {
                drawTexturedBatch(list, batch, texture, texels, clip);
                continue;
            }
        }
        SDL_RenderGeometry(target, texture, converted_.data(), static_cast<int>(converted_.size()),
                           list.indices().data() + batch.firstIndex, static_cast<int>(batch.indexCount));
        // On the canvas this call may only have been queued, so the next direct write has to
        // flush.
        sdlPending_ = onCanvas;
    }
}

void SdlBackend::drawTexturedBatch(const DrawList& list, const DrawList::Batch& batch, SDL_Texture* texture,
                                   const SDL_Surface* texels, const SDL_Rect& clip) {
    // The rasteriser counts its rows in pixels, hence the byte pitch divided by four.
    raster::Texels source{static_cast<const uint32_t*>(texels->pixels), texels->pitch / 4, texels->w,
                          texels->h};
    // Large pictures are kept premultiplied too: drawn plain they cover many
    // pixels, and then only the mix is left for each. (The copy has the
    // pitch of an unpadded picture, which 32-bit surfaces have.)
    if (texels->w * texels->h >= kPremultipliedFrom && texels->pitch == texels->w * 4) {
        // Built at the first use of an id and reused until the texture is released or the caches
        // are dropped.
        auto [it, added] = premultiplied_.try_emplace(batch.texture.id);
        if (added) raster::premultiply(source, it->second);
        source.premultiplied = it->second.data();
    }
    // Direct writes bypass SDL's clipping, so the clip rectangle is handed over as well.
    const raster::Target canvas{static_cast<uint32_t*>(canvas_->pixels), canvas_->pitch / 4, clip};
    const raster::Blend blend =
        batch.blend == BlendMode::Additive ? raster::Blend::Additive : raster::Blend::Normal;
    // For example, x = 10.7 is kept as 20, and u = 0.5 on a 33-texel-wide picture gives texel 16.
    const auto corner = [&](int k) {
        const SDL_Vertex& v = converted_[k];
        // As SDL keeps it: whole pixels, doubled; texel corners truncated.
        return raster::Corner{static_cast<int>(v.position.x) * 2, static_cast<int>(v.position.y) * 2,
                              static_cast<int>(v.tex_coord.x * static_cast<float>(texels->w)),
                              static_cast<int>(v.tex_coord.y * static_cast<float>(texels->h)), v.color};
    };
    modulated_.source = nullptr;  // the same address may hold other pixels by now
    const auto triangle = [&](const int k[3]) {
        // Earlier rectangles queued with SDL must be on the canvas first, or they would later
        // cover this triangle.
        flushSdl();
        raster::drawTexturedTriangle(source, canvas, blend, corner(k[0]), corner(k[1]), corner(k[2]),
                                     &modulated_);
    };
    const int* indices = list.indices().data() + batch.firstIndex;
    // Holds a triangle waiting to see whether the next one completes a rectangle; -1 in the first
    // place means none is waiting.
    int prev[3] = {-1, -1, -1};
    for (uint32_t i = 0; i + 2 < batch.indexCount; i += 3) {
        const int cur[3] = {indices[i], indices[i + 1], indices[i + 2]};
        if (prev[0] == -1) {
            std::copy(cur, cur + 3, prev);
            continue;
        }
        // A matching pair goes to SDL in one call and both are used up. With triangles A, B, C
        // where only B and C match, A is drawn alone, B waits, and then B and C go together.
        if (sdlTakesForRectangle(converted_.data(), prev, cur)) {
            const int pair[6] = {prev[0], prev[1], prev[2], cur[0], cur[1], cur[2]};
            SDL_RenderGeometry(canvasRenderer_, texture, converted_.data(),
                               static_cast<int>(converted_.size()), pair, 6);
            sdlPending_ = true;
            prev[0] = -1;
        } else {
            // The waiting triangle found no partner: it is drawn now, which keeps the list's
            // order, and the current one waits in its place.
            triangle(prev);
            std::copy(cur, cur + 3, prev);
        }
    }
    // The last triangle may still be waiting when the batch ends.
    if (prev[0] != -1) triangle(prev);
}

}  // namespace engine
