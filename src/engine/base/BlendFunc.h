#pragma once

namespace engine {

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstColor, OneMinusDstColor, SrcColor };

// How a picture mixes with what lies under it.
struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    static constexpr BlendFunc normal() { return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}; }
    // Light adds up: flashes, glints, explosions.
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    constexpr bool operator==(const BlendFunc&) const = default;
};

}  // namespace engine
