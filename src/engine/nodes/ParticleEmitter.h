#pragma once

#include <functional>
#include <vector>

#include "engine/nodes/ParticleDefinition.h"

namespace engine {

// The particles of one system, stepped in time. Positions are in the
// system's own units, relative to the emitter; each particle also keeps the
// origin it was given at birth, so its owner can leave it where it was emitted.
// The times left to live are kept apart from the rest, index for index: unmoved, a step
// walks only those.
class ParticleEmitter {
public:
    struct Particle {
        Point position;  // relative to the emitter, in the system's units
        Point origin;    // what the owner passed at the particle's birth
        ParticleColor color, colorPerSecond;
        float size = 0, sizePerSecond = 0;
        float rotation = 0, rotationPerSecond = 0;  // degrees, clockwise
        // gravity mode
        Point direction;
        float radialAcceleration = 0, tangentialAcceleration = 0;
        // radius mode
        float angle = 0, anglePerSecond = 0;  // radians
        float radius = 0, radiusPerSecond = 0;
    };
    // Uniform in [0, 1).
    using RandomSource = std::function<float()>;
    // Moves the source on by that many draws, as cheaply as it can; without one, they are drawn.
    using RandomSkip = std::function<void(int)>;

    ParticleEmitter(ParticleDefinition definition, RandomSource random, RandomSkip skip = {});

    // Ages every particle by dt and emits new ones born at `origin`. Unmoved, the particles only
    // age: their places, colours and sizes stand still (a newborn takes the definition's values
    // without their variances), while births, deaths and the random draws come out as when they move.
    void update(float dt, Point origin, bool moved = true);
    // Emits no more; living particles run out.
    void stopEmitting();
    void restart();

    bool isEmitting() const { return emitting_; }
    // Nothing left to show and nothing more to come.
    bool isDone() const { return !emitting_ && particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds left to live, one for each of particles(), in the same order.
    const std::vector<float>& timesLeft() const { return timesLeft_; }
    const ParticleDefinition& definition() const { return definition_; }

private:
    void emitOne(Point origin);
    // A birth that is never shown: only its life is drawn to use, the rest only drawn.
    void emitUnmoved(Point origin);
    // How many draws a birth takes after its life.
    int drawsAfterLife() const;
    void step(Particle& p, float dt) const;
    void removeAt(size_t i);
    float spread() const { return random_() * 2.0f - 1.0f; }  // in [-1, 1)

    ParticleDefinition definition_;
    RandomSource random_;
    RandomSkip skip_;
    std::vector<Particle> particles_;
    std::vector<float> timesLeft_;
    bool emitting_ = true;
    float elapsed_ = 0;
    float emitDebt_ = 0;  // seconds of emission not yet turned into particles
    int drawsAfterLife_ = 0;
};

}  // namespace engine
