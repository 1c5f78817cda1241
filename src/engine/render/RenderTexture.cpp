/*
 * Gives out texture ids and ties each surface to the object that must free it. Moving hands over
 * surface and id together and leaves the source empty, so the surface is freed once.
 */
#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include <atomic>
#include <utility>

#include "engine/render/TextureReleaseSink.h"

namespace engine {

uint64_t allocateTextureId() {
    // Counting starts at 1, which keeps 0 for the empty handle. Relaxed ordering is enough because
    // only uniqueness matters.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

RenderTexture::RenderTexture(RenderTexture&& other) noexcept
    : handle_(std::exchange(other.handle_, TextureHandle{})) {}

RenderTexture& RenderTexture::operator=(RenderTexture&& other) noexcept {
    if (this != &other) {
        reset();
        handle_ = std::exchange(other.handle_, TextureHandle{});
    }
    return *this;
}

void RenderTexture::reset(SDL_Surface* surface) {
    if (handle_.surface) {
        // The old id has to be announced before the handle is overwritten below.
        announceTextureRelease(handle_.id);
        SDL_FreeSurface(handle_.surface);
    }
    handle_ = surface ? TextureHandle{surface, allocateTextureId()} : TextureHandle{};
}

int RenderTexture::width() const { return handle_.surface ? handle_.surface->w : 0; }
int RenderTexture::height() const { return handle_.surface ? handle_.surface->h : 0; }

}  // namespace engine
