#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

// Colour with float channels in [0, 1], as particle files give them.
struct ParticleColor {
    float r = 0, g = 0, b = 0, a = 0;
};

// What a particle file describes (the common plist format of particle
// editors): how many particles live at once, how they are born, move,
// change colour and size, and how they are blended.
struct ParticleDefinition {
    enum class Mode { Gravity = 0, Radius = 1 };
    // Sizes and radii of this value mean "the end equals the start".
    static constexpr float kSameAsStart = -1.0f;
    static constexpr float kEndless = -1.0f;
    // The largest pool a file may ask for; a larger one is taken as this
    // (editors' files hold a few hundred, and every particle costs each frame).
    static constexpr int kMostParticles = 10000;

    int maxParticles = 0;
    float duration = kEndless;  // seconds of emission
    float emissionRate = 0;     // particles per second
    float life = 0, lifeVariance = 0;
    float angle = 0, angleVariance = 0;  // degrees, counter-clockwise from +x
    Point sourcePosition, sourcePositionVariance;
    ParticleColor startColor, startColorVariance, endColor, endColorVariance;
    float startSize = 0, startSizeVariance = 0, endSize = kSameAsStart, endSizeVariance = 0;
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    int blendSource = 770, blendDestination = 771;  // GL factors: source alpha, one minus source alpha
    Mode mode = Mode::Gravity;

    struct Gravity {
        Point gravity;
        float speed = 0, speedVariance = 0;
        float radialAcceleration = 0, radialAccelerationVariance = 0;
        float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
        bool rotationIsDirection = false;
    } gravity;
    struct Radius {
        float startRadius = 0, startRadiusVariance = 0;
        float endRadius = kSameAsStart, endRadiusVariance = 0;
        float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // degrees
    } radius;

    // Resource path of the particle image, relative to the resource root.
    std::string texturePath;

    // The destination factor ONE makes particles add up into light.
    bool isAdditive() const { return blendDestination == 1; }

    // Parses a particle plist; `plistPath` is the file's resource path, so the
    // texture named inside it is found beside it. Nothing for text that is not
    // such a plist.
    static std::optional<ParticleDefinition> fromPlist(const std::string& xml, const std::string& plistPath);
};

}  // namespace engine
