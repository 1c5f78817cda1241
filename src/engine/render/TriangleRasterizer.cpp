#include "engine/render/TriangleRasterizer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::raster {
namespace {

// (b - a) x (c - a), in half pixels as SDL computes it.
int cross(const Corner& a, const Corner& b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Whether the edge a-b is a top or left edge, which owns the pixel centres on it.
bool topLeft(const Corner& a, const Corner& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int32_t floorDiv32(int32_t a, int32_t b) {  // b > 0
    int32_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int32_t ceilDiv32(int32_t a, int32_t b) { return -floorDiv32(-a, b); }

// A step of n in n / den as whole quotients and a remainder in 0..den-1,
// so that along a row the quotient is kept without dividing.
struct Step {
    int64_t whole, rest;
};

Step split(int64_t step, int64_t den) {
    const int64_t whole = floorDiv(step, den);
    return {whole, step - whole * den};
}

struct Edge {
    int row;   // edge value at the row's first pixel
    int step;  // per pixel to the right
    int down;  // per row
    int bias;  // -1 where the edge does not own its pixel centres
};

struct Triangle {
    Edge e[3];
    int area;
    int s2s0x, s2s1x, s2s0y, s2s1y;
    int s2AreaX, s2AreaY;  // SDL keeps these products in an int
    bool texelsInside;     // every coordinate between the corners' is a texel, no product overflowed
    SDL_Color c[3];
};

// floor(x / 255) for x up to 255 * 255, as SDL's integer blending divides.
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// The same for two such values kept in the low bytes of 16-bit lanes.
inline uint32_t div255Pair(uint32_t x) {
    return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// SDL's straight-alpha arithmetic: modulate by the corner colour, multiply
// the colour by its alpha, then mix (or add) with what is there; red and
// blue, and green and alpha, go through it in pairs.
template <bool kModColour, bool kModAlpha, Blend kBlend>
inline void blendPixel(uint32_t texel, uint32_t& pixel, unsigned mr, unsigned mg, unsigned mb, unsigned ma) {
    uint32_t sa = texel >> 24;
    if constexpr (kModAlpha) sa = div255(sa * ma);
    // Nothing of a fully transparent texel reaches the picture in either blend.
    if (sa == 0) return;
    uint32_t rb, g;
    if constexpr (kModColour) {
        rb = (div255(((texel >> 16) & 0xFF) * mr) << 16) | div255((texel & 0xFF) * mb);
        g = div255(((texel >> 8) & 0xFF) * mg);
    } else {
        rb = texel & 0x00FF00FFu;
        g = (texel >> 8) & 0xFF;
    }
    if (sa == 255) {
        if constexpr (kBlend == Blend::Normal) {
            pixel = 0xFF000000u | (g << 8) | rb;
            return;
        }
    } else {
        rb = div255Pair(rb * sa);
        g = div255(g * sa);
    }
    const uint32_t d = pixel;
    if constexpr (kBlend == Blend::Normal) {
        const uint32_t keep = 255 - sa;
        const uint32_t outRb = div255Pair((d & 0x00FF00FFu) * keep) + rb;
        const uint32_t outAg = div255Pair(((d >> 8) & 0x00FF00FFu) * keep) + ((sa << 16) | g);
        pixel = (outAg << 8) | outRb;
    } else {
        uint32_t sumRb = rb + (d & 0x00FF00FFu);
        sumRb = (sumRb | (((sumRb & 0x01000100u) >> 8) * 0xFF)) & 0x00FF00FFu;
        const uint32_t sumG = std::min<uint32_t>(255, g + ((d >> 8) & 0xFF));
        pixel = (d & 0xFF000000u) | (sumG << 8) | sumRb;
    }
}

// A texel already modulated and multiplied by its alpha (what blendPixel
// makes of it before mixing), so that only the mix is left per pixel.
uint32_t premodulate(uint32_t texel, SDL_Color c) {
    const uint32_t sa = div255((texel >> 24) * c.a);
    uint32_t rb = (div255(((texel >> 16) & 0xFF) * c.r) << 16) | div255((texel & 0xFF) * c.b);
    uint32_t g = div255(((texel >> 8) & 0xFF) * c.g);
    if (sa < 255) {
        rb = div255Pair(rb * sa);
        g = div255(g * sa);
    }
    return (sa << 24) | rb | (g << 8);
}

template <Blend kBlend>
inline void blendPremodulated(uint32_t texel, uint32_t& pixel) {
    const uint32_t sa = texel >> 24;
    if (sa == 0) return;
    const uint32_t d = pixel;
    if constexpr (kBlend == Blend::Normal) {
        if (sa == 255) {
            pixel = texel;
            return;
        }
        const uint32_t keep = 255 - sa;
        const uint32_t outRb = div255Pair((d & 0x00FF00FFu) * keep) + (texel & 0x00FF00FFu);
        const uint32_t outAg = div255Pair(((d >> 8) & 0x00FF00FFu) * keep) + ((texel >> 8) & 0x00FF00FFu);
        pixel = (outAg << 8) | outRb;
    } else {
        uint32_t sumRb = (texel & 0x00FF00FFu) + (d & 0x00FF00FFu);
        sumRb = (sumRb | (((sumRb & 0x01000100u) >> 8) * 0xFF)) & 0x00FF00FFu;
        const uint32_t sumG = std::min<uint32_t>(255, ((texel >> 8) & 0xFF) + ((d >> 8) & 0xFF));
        pixel = (d & 0xFF000000u) | (sumG << 8) | sumRb;
    }
}

// Texel coordinates along a row: whole part and remainder of n / den.
struct RowWalk {
    int32_t u, ru, v, rv;
    int32_t dqU, drU, dqV, drV;
    int32_t den;
    void next() {
        // Without branches: where the remainder wraps follows no pattern.
        ru += drU;
        const int32_t carryU = ru >= den;
        u += dqU + carryU;
        ru -= den & -carryU;
        rv += drV;
        const int32_t carryV = rv >= den;
        v += dqV + carryV;
        rv -= den & -carryV;
    }
};

#if defined(__SSE2__)
// Premodulated texels mixed four pixels at a time. Each channel of the
// texel already holds what SDL adds (alpha included), so the mix is the
// same for all four: out = texel + floor(pixel * (255 - alpha) / 255), or a
// saturating add of the colour for the additive blend. Returns how many of
// the `count` pixels it drew; `walk` is left at the first one it did not.
template <Blend kBlend>
int64_t mixFour(const uint32_t* texels, int texelPitch, uint32_t* pixels, int64_t count, RowWalk& walk) {
    if (count < 8) return 0;
    // Lanes hold the walk at four neighbouring pixels, then step four at a time.
    alignas(16) int32_t u[4], ru[4], row[4], rv[4];
    RowWalk lane = walk;
    for (int k = 0; k < 4; ++k) {
        u[k] = lane.u;
        ru[k] = lane.ru;
        row[k] = lane.v * texelPitch;
        rv[k] = lane.rv;
        lane.next();
    }
    const Step fourU = split(4 * (int64_t(walk.dqU) * walk.den + walk.drU), walk.den);
    const Step fourV = split(4 * (int64_t(walk.dqV) * walk.den + walk.drV), walk.den);
    const auto dqU = static_cast<int32_t>(fourU.whole), drU = static_cast<int32_t>(fourU.rest);
    const auto dqV = static_cast<int32_t>(fourV.whole), drV = static_cast<int32_t>(fourV.rest);
    __m128i vu = _mm_load_si128(reinterpret_cast<const __m128i*>(u));
    __m128i vru = _mm_load_si128(reinterpret_cast<const __m128i*>(ru));
    __m128i vrow = _mm_load_si128(reinterpret_cast<const __m128i*>(row));
    __m128i vrv = _mm_load_si128(reinterpret_cast<const __m128i*>(rv));
    const __m128i stepU = _mm_set1_epi32(dqU), restU = _mm_set1_epi32(drU);
    const __m128i stepRow = _mm_set1_epi32(dqV * texelPitch), restV = _mm_set1_epi32(drV);
    const __m128i den = _mm_set1_epi32(walk.den), below = _mm_set1_epi32(walk.den - 1);
    const __m128i pitch = _mm_set1_epi32(texelPitch);
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), full = _mm_set1_epi32(255);
    const __m128i colourOnly = _mm_set1_epi32(0x00FFFFFF);
    int64_t done = 0;
    for (; done + 4 <= count; done += 4) {
        alignas(16) int32_t at[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_add_epi32(vrow, vu));
        const __m128i texel = _mm_set_epi32(static_cast<int>(texels[at[3]]), static_cast<int>(texels[at[2]]),
                                            static_cast<int>(texels[at[1]]), static_cast<int>(texels[at[0]]));
        __m128i* out = reinterpret_cast<__m128i*>(pixels + done);
        const __m128i d = _mm_loadu_si128(out);
        if constexpr (kBlend == Blend::Normal) {
            const __m128i keep = _mm_sub_epi32(full, _mm_srli_epi32(texel, 24));
            const __m128i keepPairs = _mm_or_si128(keep, _mm_slli_epi32(keep, 16));
            const __m128i keepLo = _mm_unpacklo_epi32(keepPairs, keepPairs);
            const __m128i keepHi = _mm_unpackhi_epi32(keepPairs, keepPairs);
            const auto scaled = [&](__m128i channels, __m128i by) {
                const __m128i x = _mm_mullo_epi16(channels, by);
                return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
            };
            const __m128i lo =
                _mm_add_epi16(scaled(_mm_unpacklo_epi8(d, zero), keepLo), _mm_unpacklo_epi8(texel, zero));
            const __m128i hi =
                _mm_add_epi16(scaled(_mm_unpackhi_epi8(d, zero), keepHi), _mm_unpackhi_epi8(texel, zero));
            _mm_storeu_si128(out, _mm_packus_epi16(lo, hi));
        } else {
            _mm_storeu_si128(out, _mm_adds_epu8(d, _mm_and_si128(texel, colourOnly)));
        }
        vru = _mm_add_epi32(vru, restU);
        const __m128i carryU = _mm_cmpgt_epi32(vru, below);
        vu = _mm_sub_epi32(_mm_add_epi32(vu, stepU), carryU);
        vru = _mm_sub_epi32(vru, _mm_and_si128(den, carryU));
        vrv = _mm_add_epi32(vrv, restV);
        const __m128i carryV = _mm_cmpgt_epi32(vrv, below);
        vrow = _mm_add_epi32(_mm_add_epi32(vrow, stepRow), _mm_and_si128(pitch, carryV));
        vrv = _mm_sub_epi32(vrv, _mm_and_si128(den, carryV));
    }
    // Hand the first lane back to the pixel-at-a-time walk.
    walk.u = _mm_cvtsi128_si32(vu);
    walk.ru = _mm_cvtsi128_si32(vru);
    walk.v = _mm_cvtsi128_si32(vrow) / texelPitch;
    walk.rv = _mm_cvtsi128_si32(vrv);
    return done;
}
#endif

enum class Texel : uint8_t { Plain, ModColour, ModAlpha, ModBoth, Premodulated };

template <Texel kTexel, Blend kBlend>
inline void shade(uint32_t texel, uint32_t& pixel, unsigned mr, unsigned mg, unsigned mb, unsigned ma) {
    if constexpr (kTexel == Texel::Premodulated) {
        blendPremodulated<kBlend>(texel, pixel);
    } else {
        constexpr bool colour = kTexel == Texel::ModColour || kTexel == Texel::ModBoth;
        constexpr bool alpha = kTexel == Texel::ModAlpha || kTexel == Texel::ModBoth;
        blendPixel<colour, alpha, kBlend>(texel, pixel, mr, mg, mb, ma);
    }
}

template <Texel kTexel, bool kUniform, Blend kBlend>
void fill(const Texels& texels, const Target& target, Triangle t, SDL_Rect box) {
    const int64_t area = t.area;
    const int64_t stepU = int64_t(t.e[0].step) * t.s2s0x + int64_t(t.e[1].step) * t.s2s1x;
    const int64_t stepV = int64_t(t.e[0].step) * t.s2s0y + int64_t(t.e[1].step) * t.s2s1y;
    const Step perU = split(stepU, area), perV = split(stepV, area);
    // Stepped in 32 bits wherever that is exact (all but huge triangles).
    const bool narrow = t.texelsInside && area < (int64_t(1) << 30) && std::abs(perU.whole) < (1 << 20) &&
                        std::abs(perV.whole) < (1 << 20);
    const auto dqU = static_cast<int32_t>(perU.whole), drU = static_cast<int32_t>(perU.rest);
    const auto dqV = static_cast<int32_t>(perV.whole), drV = static_cast<int32_t>(perV.rest);
    const int32_t maxU = texels.width - 1, maxV = texels.height - 1;
    const uint32_t* const texelBase = texels.pixels;
    const int texelPitch = texels.pitch;
    unsigned mr = t.c[0].r, mg = t.c[0].g, mb = t.c[0].b, ma = t.c[0].a;
    uint32_t* row = target.pixels + int64_t(box.y) * target.pitch + box.x;
    for (int y = 0; y < box.h; ++y, row += target.pitch) {
        // The run of pixels inside all three edges.
        int lo = 0, hi = box.w - 1;
        for (const Edge& e : t.e) {
            const int c = e.row + e.bias;
            if (e.step > 0) {
                lo = std::max(lo, ceilDiv32(-c, e.step));
            } else if (e.step < 0) {
                hi = std::min(hi, floorDiv32(c, -e.step));
            } else if (c < 0) {
                hi = -1;
            }
        }
        if (lo <= hi) {
            const int64_t w0 = t.e[0].row + int64_t(t.e[0].step) * lo,
                          w1 = t.e[1].row + int64_t(t.e[1].step) * lo;
            const int64_t nu = w0 * t.s2s0x + w1 * t.s2s1x + t.s2AreaX;
            const int64_t nv = w0 * t.s2s0y + w1 * t.s2s1y + t.s2AreaY;
            const int64_t span = hi - lo;
            uint32_t* pixel = row + lo;
            if (kUniform && narrow && nu >= 0 && nv >= 0 && nu + stepU * span >= 0 &&
                nv + stepV * span >= 0) {
                RowWalk walk{static_cast<int32_t>(nu / area),
                             static_cast<int32_t>(nu % area),
                             static_cast<int32_t>(nv / area),
                             static_cast<int32_t>(nv % area),
                             dqU,
                             drU,
                             dqV,
                             drV,
                             static_cast<int32_t>(area)};
                int64_t x = 0;
#if defined(__SSE2__)
                if constexpr (kTexel == Texel::Premodulated)
                    x = mixFour<kBlend>(texelBase, texelPitch, pixel, span + 1, walk);
#endif
                for (; x <= span; ++x) {
                    shade<kTexel, kBlend>(texelBase[walk.v * texelPitch + walk.u], pixel[x], mr, mg, mb, ma);
                    walk.next();
                }
            } else {
                // Corners in more than one colour, texel corners past the
                // texture or SDL's own int products overflowing: divide for
                // every pixel as SDL does (but never read past the texture).
                for (int x = lo; x <= hi; ++x) {
                    const int64_t a0 = t.e[0].row + int64_t(t.e[0].step) * x;
                    const int64_t a1 = t.e[1].row + int64_t(t.e[1].step) * x;
                    const int64_t u =
                        std::clamp<int64_t>((a0 * t.s2s0x + a1 * t.s2s1x + t.s2AreaX) / area, 0, maxU);
                    const int64_t v =
                        std::clamp<int64_t>((a0 * t.s2s0y + a1 * t.s2s1y + t.s2AreaY) / area, 0, maxV);
                    if constexpr (!kUniform) {
                        const int64_t a2 = t.e[2].row + int64_t(t.e[2].step) * x;
                        mr = unsigned((a0 * t.c[0].r + a1 * t.c[1].r + a2 * t.c[2].r) / area);
                        mg = unsigned((a0 * t.c[0].g + a1 * t.c[1].g + a2 * t.c[2].g) / area);
                        mb = unsigned((a0 * t.c[0].b + a1 * t.c[1].b + a2 * t.c[2].b) / area);
                        ma = unsigned((a0 * t.c[0].a + a1 * t.c[1].a + a2 * t.c[2].a) / area);
                    }
                    shade<kTexel, kBlend>(texelBase[v * texelPitch + u], row[x], mr, mg, mb, ma);
                }
            }
        }
        for (Edge& e : t.e) e.row += e.down;
    }
}

template <Texel kTexel, bool kUniform>
void fillBlend(Blend blend, const Texels& texels, const Target& target, const Triangle& t, SDL_Rect box) {
    if (blend == Blend::Additive) {
        fill<kTexel, kUniform, Blend::Additive>(texels, target, t, box);
    } else {
        fill<kTexel, kUniform, Blend::Normal>(texels, target, t, box);
    }
}

}  // namespace

void premultiply(const Texels& texels, std::vector<uint32_t>& out) {
    out.resize(size_t(texels.width) * texels.height);
    for (int y = 0; y < texels.height; ++y) {
        for (int x = 0; x < texels.width; ++x)
            out[size_t(y) * texels.width + x] =
                premodulate(texels.pixels[y * texels.pitch + x], {255, 255, 255, 255});
    }
}

void drawTexturedTriangle(const Texels& texels, const Target& target, Blend blend, Corner c0, Corner c1,
                          Corner c2, ModulatedTexels* cache) {
    if (!texels.pixels || !target.pixels || texels.width <= 0 || texels.height <= 0) return;
    int area = cross(c0, c1, c2.x, c2.y);
    if (area == 0) return;

    // The bounding box in whole pixels, cut to the clip rectangle.
    const int minX = std::min({c0.x, c1.x, c2.x}), maxX = std::max({c0.x, c1.x, c2.x});
    const int minY = std::min({c0.y, c1.y, c2.y}), maxY = std::max({c0.y, c1.y, c2.y});
    const int bx = minX >> 1, by = minY >> 1, bw = (maxX - minX) >> 1, bh = (maxY - minY) >> 1;
    if (bw <= 0 || bh <= 0) return;
    const SDL_Rect& clip = target.clip;
    const int x0 = std::max(bx, clip.x), x1 = std::min(bx + bw, clip.x + clip.w);
    const int y0 = std::max(by, clip.y), y1 = std::min(by + bh, clip.y + clip.h);
    if (x1 <= x0 || y1 <= y0) return;

    // Texel corners on the far edge step back by one, so that the last
    // texel is reached only at the far edge itself.
    Corner* corners[3] = {&c0, &c1, &c2};
    const int minU = std::min({c0.u, c1.u, c2.u}), maxU = std::max({c0.u, c1.u, c2.u});
    const int minV = std::min({c0.v, c1.v, c2.v}), maxV = std::max({c0.v, c1.v, c2.v});
    for (Corner* c : corners) {
        if (maxU > minU && c->u == maxU) --c->u;
        if (maxV > minV && c->v == maxV) --c->v;
    }

    const bool uniform = same(c0.color, c1.color) && same(c1.color, c2.color);
    bool modColour = false, modAlpha = false;
    for (const Corner* c : corners) {
        modColour = modColour || c->color.r != 255 || c->color.g != 255 || c->color.b != 255;
        modAlpha = modAlpha || c->color.a != 255;
    }

    const bool clockwise = area > 0;
    area = std::abs(area);
    const int sign = clockwise ? 1 : -1;
    // Edge values at the centre of the first pixel, in half pixels.
    const int px = (x0 << 1) + 1, py = (y0 << 1) + 1;
    Triangle t{};
    t.e[0] = {sign * cross(c1, c2, px, py), sign * ((c1.y - c2.y) << 1), sign * ((c2.x - c1.x) << 1),
              topLeft(c1, c2, clockwise) ? 0 : -1};
    t.e[1] = {sign * cross(c2, c0, px, py), sign * ((c2.y - c0.y) << 1), sign * ((c0.x - c2.x) << 1),
              topLeft(c2, c0, clockwise) ? 0 : -1};
    t.e[2] = {sign * cross(c0, c1, px, py), sign * ((c0.y - c1.y) << 1), sign * ((c1.x - c0.x) << 1),
              topLeft(c0, c1, clockwise) ? 0 : -1};
    t.area = area;
    t.s2s0x = c0.u - c2.u;
    t.s2s1x = c1.u - c2.u;
    t.s2s0y = c0.v - c2.v;
    t.s2s1y = c1.v - c2.v;
    t.s2AreaX = static_cast<int>(static_cast<uint32_t>(c2.u) * static_cast<uint32_t>(area));
    t.s2AreaY = static_cast<int>(static_cast<uint32_t>(c2.v) * static_cast<uint32_t>(area));
    t.c[0] = c0.color;
    t.c[1] = c1.color;
    t.c[2] = c2.color;
    // The far texel edge lies past the last texel only where the texture
    // is crossed by no texel at all.
    t.texelsInside = int64_t(c2.u) * area == t.s2AreaX && int64_t(c2.v) * area == t.s2AreaY;
    for (const Corner* c : corners) {
        t.texelsInside =
            t.texelsInside && c->u >= 0 && c->v >= 0 && c->u < texels.width && c->v < texels.height;
    }

    const SDL_Rect box{x0, y0, x1 - x0, y1 - y0};
    if (!uniform) {
        fillBlend<Texel::ModBoth, false>(blend, texels, target, t, box);
    } else if (cache && (modColour || modAlpha) &&
               int64_t(texels.width) * texels.height * 2 <= int64_t(box.w) * box.h) {
        // Fewer texels than pixels: modulate the texture once instead of every pixel.
        if (cache->source != texels.pixels || !same(cache->colour, c0.color)) {
            cache->pixels.resize(size_t(texels.width) * texels.height);
            for (int y = 0; y < texels.height; ++y) {
                for (int x = 0; x < texels.width; ++x)
                    cache->pixels[size_t(y) * texels.width + x] =
                        premodulate(texels.pixels[y * texels.pitch + x], c0.color);
            }
            cache->source = texels.pixels;
            cache->colour = c0.color;
        }
        const Texels modulated{cache->pixels.data(), texels.width, texels.width, texels.height};
        fillBlend<Texel::Premodulated, true>(blend, modulated, target, t, box);
    } else if (!modColour && !modAlpha && texels.premultiplied) {
        const Texels premultiplied{texels.premultiplied, texels.pitch, texels.width, texels.height};
        fillBlend<Texel::Premodulated, true>(blend, premultiplied, target, t, box);
    } else if (modColour && modAlpha) {
        fillBlend<Texel::ModBoth, true>(blend, texels, target, t, box);
    } else if (modColour) {
        fillBlend<Texel::ModColour, true>(blend, texels, target, t, box);
    } else if (modAlpha) {
        fillBlend<Texel::ModAlpha, true>(blend, texels, target, t, box);
    } else {
        fillBlend<Texel::Plain, true>(blend, texels, target, t, box);
    }
}

}  // namespace engine::raster
