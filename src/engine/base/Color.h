/*
 * Plain 8-bit colour values, with and without alpha, that compare channel by channel; both default
 * to white, the four-channel one at full opacity.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
    static constexpr Color3B red() { return {255, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

}  // namespace engine
