#pragma once

#include <SDL.h>

#include <string>

namespace engine {

// Writes the renderer's current output (before present) as a PNG.
bool saveRendererPng(SDL_Renderer* renderer, const std::string& path);
// Copies the renderer's current output into a new ARGB8888 surface.
SDL_Surface* readRendererPixels(SDL_Renderer* renderer);

}  // namespace engine
