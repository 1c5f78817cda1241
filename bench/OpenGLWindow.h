#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

// Runs `draw` with an accelerated OpenGL renderer on a hidden 800 x 480 window, or marks the
// benchmark skipped when there is no display (run under xvfb-run -a) or no OpenGL.
template <typename Draw>
void withOpenGLRenderer(benchmark::State& state, Draw&& draw) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return state.SkipWithError("no display (run under xvfb-run -a)");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 800, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer) {
        draw(renderer);
        SDL_DestroyRenderer(renderer);
    } else {
        state.SkipWithError("no OpenGL renderer");
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
