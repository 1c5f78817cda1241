#pragma once

#include <cstdint>

struct SDL_Surface;

namespace engine {

// What a draw list refers to: the pixels plus an id that names these exact
// pixels. Ids are never reused, so a backend can key its uploaded copies by id
// without mistaking a new surface at a recycled address for an old one.
struct TextureHandle {
    SDL_Surface* surface = nullptr;
    uint64_t id = 0;

    explicit operator bool() const { return surface != nullptr; }
    bool operator==(const TextureHandle&) const = default;
};

// Ids for texture owners that keep their own surface (the texture cache).
// Announcing a release lets every backend free its uploaded copy.
uint64_t allocateTextureId();
void announceTextureRelease(uint64_t id);

// Owns a surface and its id. Replacing the pixels gives a new id.
class RenderTexture {
public:
    RenderTexture() = default;
    explicit RenderTexture(SDL_Surface* surface) { reset(surface); }
    ~RenderTexture() { reset(); }
    RenderTexture(RenderTexture&& other) noexcept;
    RenderTexture& operator=(RenderTexture&& other) noexcept;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    void reset(SDL_Surface* surface = nullptr);  // takes ownership
    TextureHandle handle() const { return handle_; }
    SDL_Surface* surface() const { return handle_.surface; }
    int width() const;
    int height() const;

private:
    TextureHandle handle_;
};

}  // namespace engine
