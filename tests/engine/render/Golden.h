#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/render/OffscreenRenderer.h"

namespace golden {

// Compares what `out` holds with tests/engine/render/golden/<name>.png: every
// channel within `tolerance`, and at most `strayPixels` pixels beyond it (for
// edge pixels a different rasteriser version may place differently).
// KORDO_UPDATE_GOLDENS=1 rewrites the golden instead; a mismatch leaves
// <name>.actual.png in the working directory.
::testing::AssertionResult matches(const engine::OffscreenRenderer& out, const std::string& name,
                                   int tolerance = 8, int strayPixels = 8);

// A small test picture: four coloured quadrants (red top-left, green
// top-right, blue bottom-left, white bottom-right) and a transparent
// bottom-right corner, so anchor, flips, rotation and sub-rects show.
SDL_Surface* quadrantPicture(int size = 16);

}  // namespace golden
