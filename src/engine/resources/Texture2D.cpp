#include "engine/resources/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

SDL_Surface* Texture2D::decodeFile(const std::string& fullPath) {
    if (fullPath.empty()) return nullptr;
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) return nullptr;  // the texture cache says so, once per path
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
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
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = surface;
    width_ = surface ? surface->w : 0;
    height_ = surface ? surface->h : 0;
}

bool Texture2D::reload() {
    SDL_Surface* fresh = decodeFile(path_);
    if (!fresh) return false;  // keep the old pixels rather than none
    adopt(fresh);
    return true;
}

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
