#pragma once

#include <algorithm>
#include <cstdint>

namespace engine::interpolate {

// The in-between values every interval computes; the action manager repeats
// the same steps, so both must round alike.
inline float lerp(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }
inline uint8_t toByte(double value) { return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0) + 0.5); }
inline uint8_t mix(uint8_t a, uint8_t b, double t) { return toByte(a + (b - a) * t); }

}  // namespace engine::interpolate
