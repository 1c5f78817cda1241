/*
 * Copies what a renderer has drawn into a surface and can write that to a PNG. Failure at a step
 * gives null or false, with the surface already freed.
 */
#include "engine/render/Screenshot.h"

#include <SDL_image.h>

namespace engine {

// The caller owns the returned surface and must free it.
SDL_Surface* readRendererPixels(SDL_Renderer* renderer) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0)
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // Reading keeps to the viewport: widen it to the whole output, bars included.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderSetViewport(renderer, nullptr);
    const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                           surface->pitch) == 0;
    // Put back whether or not the read worked, so that later drawing sees the viewport it had.
    SDL_RenderSetViewport(renderer, &viewport);
    if (!read) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

bool saveRendererPng(SDL_Renderer* renderer, const std::string& path) {
    SDL_Surface* surface = readRendererPixels(renderer);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
