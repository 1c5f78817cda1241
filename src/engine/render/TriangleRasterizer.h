#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::raster {

// A corner as SDL's software renderer keeps it: position in half pixels
// (the float position truncated to whole pixels, then doubled), texel
// corner (the normalised coordinate times the texture size, truncated),
// straight colour.
struct Corner {
    int x = 0, y = 0;
    int u = 0, v = 0;
    SDL_Color color{255, 255, 255, 255};
};

// ARGB8888 texels (opaque pictures with alpha 255), pitch in pixels.
struct Texels {
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
    // Optional: the same texels as premultiply() leaves them, same pitch;
    // drawn in plain white they then only need mixing.
    const uint32_t* premultiplied = nullptr;
};

// Fills `out` with every texel's colour multiplied by its alpha as SDL's
// blending does it (width * height values, no padding).
void premultiply(const Texels& texels, std::vector<uint32_t>& out);

// ARGB8888 pixels to draw on, pitch in pixels; nothing outside `clip`
// (which must lie inside the target) is touched.
struct Target {
    uint32_t* pixels = nullptr;
    int pitch = 0;
    SDL_Rect clip{};
};

enum class Blend : uint8_t { Normal, Additive };

// A texture already multiplied by one corner colour, kept from one
// triangle to the next. Whoever holds it clears `source` whenever the
// pixels behind that pointer may have changed.
struct ModulatedTexels {
    const uint32_t* source = nullptr;
    SDL_Color colour{};
    std::vector<uint32_t> pixels;
};

// Draws one textured triangle with the same coverage, texel choice and
// blend arithmetic as SDL 2's software renderer draws SDL_RenderGeometry
// triangles (pixel centres, top-left fill rule, nearest texel with the
// far texel edge pulled in by one, straight-alpha blending in integers),
// so that pictures match it exactly; but spans are found per row and
// coordinates stepped, where SDL tests every pixel of the bounding box
// and divides for every pixel.
void drawTexturedTriangle(const Texels& texels, const Target& target, Blend blend, Corner c0, Corner c1,
                          Corner c2, ModulatedTexels* cache = nullptr);

}  // namespace engine::raster
