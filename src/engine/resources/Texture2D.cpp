/*
 * Decodes picture files into RGBA surfaces and wraps them in textures that own one surface
 * reference each. Files go through decodeFile, which can share surfaces by path from a table
 * guarded by a mutex. New pixels enter a texture through adopt, which first releases the
 * renderer's copy of the old ones.
 */
#include "engine/resources/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

struct DecodedImages {
    std::mutex mutex;
    bool keep = false;
    std::unordered_map<std::string, SDL_Surface*> byPath;  // each holds one reference
};

DecodedImages& decodedImages() {
    static DecodedImages images;
    return images;
}

SDL_Surface* decode(const std::string& fullPath) {
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) return nullptr;  // the texture cache says so, once per path
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

}  // namespace

SDL_Surface* Texture2D::decodeFile(const std::string& fullPath) {
    if (fullPath.empty()) return nullptr;
    DecodedImages& images = decodedImages();
    {
        std::lock_guard lock(images.mutex);
        if (!images.keep) return decode(fullPath);
        if (auto found = images.byPath.find(fullPath); found != images.byPath.end()) {
            // One more reference for the caller, who gives it back with SDL_FreeSurface; the table
            // keeps its own.
            ++found->second->refcount;
            return found->second;
        }
    }
    // The lock is not held here, so two threads may decode the same path at once; the emplace
    // below decides whose surface stays.
    SDL_Surface* rgba = decode(fullPath);
    if (!rgba) return nullptr;
    std::lock_guard lock(images.mutex);
    // Keeping may have been switched off during the decode; the caller then gets the only
    // reference.
    if (!images.keep) return rgba;
    auto [at, fresh] = images.byPath.emplace(fullPath, rgba);
    if (!fresh) {  // decoded meanwhile on another thread
        SDL_FreeSurface(rgba);
        rgba = at->second;
    }
    // A newly kept surface goes from one reference, now the table's, to two.
    ++rgba->refcount;
    return rgba;
}

void Texture2D::keepDecodedImages(bool keep) {
    DecodedImages& images = decodedImages();
    std::lock_guard lock(images.mutex);
    images.keep = keep;
    if (keep) return;
    // Gives up only the table's references; textures still using a surface keep it alive.
    for (auto& [path, surface] : images.byPath) SDL_FreeSurface(surface);
    images.byPath.clear();
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    return createWithSurface(decodeFile(fullPath), fullPath);
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface, const std::string& fullPath) {
    if (!surface) return nullptr;
    auto* texture = new Texture2D();
    texture->path_ = fullPath;
    texture->adopt(surface);
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    dropRendererData();
    if (surface_) SDL_FreeSurface(surface_);
}

void Texture2D::adopt(SDL_Surface* surface) {
    dropRendererData();
    // With kept images a reload can bring back the very surface already held. decodeFile has added
    // a reference for it by then, so this release does not destroy it.
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = surface;
    width_ = surface ? surface->w : 0;
    height_ = surface ? surface->h : 0;
}

bool Texture2D::reload() {
    // A texture made without a path gets nullptr here and keeps its pixels.
    SDL_Surface* fresh = decodeFile(path_);
    if (!fresh) return false;  // keep the old pixels rather than none
    adopt(fresh);
    return true;
}

// Releases what the slot held before, so data must not be the pointer already stored there.
void Texture2D::setRendererData(void* data, ReleaseRendererData release) {
    dropRendererData();
    rendererData_ = data;
    releaseRendererData_ = release;
}

void Texture2D::dropRendererData() {
    if (rendererData_ && releaseRendererData_) releaseRendererData_(rendererData_);
    rendererData_ = nullptr;
    releaseRendererData_ = nullptr;
}

}  // namespace engine
