/*
 * Compares a rendered picture with a stored PNG, and paints the small picture the render tests use
 * as a texture. A comparison loads the file, brings it to a known pixel layout, checks the size
 * and then counts the pixels that differ too much. When the update variable is set, the rendered
 * picture is written to the golden path and nothing is compared.
 */
#include "Golden.h"

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

namespace golden {
namespace {

// Built from the source directory, so the goldens are found whatever directory the tests run in.
std::string goldenPath(const std::string& name) {
    return std::string(KORDO_SOURCE_DIR) + "/tests/engine/render/golden/" + name + ".png";
}

}  // namespace

::testing::AssertionResult matches(const engine::OffscreenRenderer& out, const std::string& name,
                                   int tolerance, int strayPixels) {
    const std::string path = goldenPath(name);
    const char* update = std::getenv("KORDO_UPDATE_GOLDENS");
    // Only the exact value 1 rewrites; with anything else the comparison goes ahead.
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        if (!out.savePng(path)) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "rewrote " << path;
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return ::testing::AssertionFailure() << "no golden " << path << " (KORDO_UPDATE_GOLDENS=1 makes it)";
    // After this each pixel is one 32-bit word, so the shifts below work whatever layout the PNG
    // had.
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    const SDL_Surface* actual = out.surface();
    // The loop takes its bounds from the actual picture but also indexes the expected one, so the
    // sizes must agree first.
    if (expected->w != actual->w || expected->h != actual->h) {
        SDL_FreeSurface(expected);
        return ::testing::AssertionFailure() << name << ": size differs from the golden";
    }
    int stray = 0, worst = 0;
    for (int y = 0; y < actual->h; ++y) {
        for (int x = 0; x < actual->w; ++x) {
            engine::Color4B a = out.pixel(x, y);
            // The pitch is in bytes and may include padding, so a row is pitch / 4 words long and
            // not necessarily w.
            uint32_t e = static_cast<const uint32_t*>(expected->pixels)[y * expected->pitch / 4 + x];
            int er = (e >> 16) & 0xFF, eg = (e >> 8) & 0xFF, eb = e & 0xFF;
            // A pixel is judged by its worst colour channel. At tolerance 8, a difference of 8
            // passes and 9 counts as stray.
            int d = std::max({std::abs(a.r - er), std::abs(a.g - eg), std::abs(a.b - eb)});
            worst = std::max(worst, d);
            if (d > tolerance) ++stray;
        }
    }
    SDL_FreeSurface(expected);
    if (stray > strayPixels) {
        out.savePng(name + ".actual.png");
        return ::testing::AssertionFailure()
               << name << ": " << stray << " pixels off by more than " << tolerance << " (worst " << worst
               << "); see " << name << ".actual.png";
    }
    return ::testing::AssertionSuccess();
}

SDL_Surface* quadrantPicture(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    const int half = size / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            bool right = x >= half, bottom = y >= half;
            uint32_t c = !bottom ? (right ? SDL_MapRGBA(s->format, 0, 200, 0, 255)
                                          : SDL_MapRGBA(s->format, 220, 0, 0, 255))
                                 : (right ? SDL_MapRGBA(s->format, 255, 255, 255, 255)
                                          : SDL_MapRGBA(s->format, 0, 0, 230, 255));
            // The clear corner is a quarter of the side: at size 16 it covers the 4 x 4 pixels
            // from (12, 12) on.
            if (x >= size - size / 4 && y >= size - size / 4) c = SDL_MapRGBA(s->format, 0, 0, 0, 0);
            px[y * s->pitch / 4 + x] = c;
        }
    }
    return s;
}

}  // namespace golden
