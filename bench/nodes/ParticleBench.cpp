/*
 * Times one update of a particle emitter whose population has been built up beforehand, for limits
 * of 100 and 1,000 particles.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "engine/nodes/ParticleEmitter.h"

using engine::ParticleDefinition;
using engine::ParticleEmitter;

namespace {

// One frame of a full smoke system: the battle backdrop runs three of these at once.
void BM_ParticleFrame(benchmark::State& state) {
    ParticleDefinition d;
    d.maxParticles = static_cast<int>(state.range(0));
    d.life = 2;
    d.lifeVariance = 0.5f;
    // Emits a full population per mean lifetime: 100 particles over 2 s is 50 a second.
    d.emissionRate = d.maxParticles / d.life;
    d.angle = 90;
    d.angleVariance = 30;
    d.gravity.speed = 40;
    d.gravity.gravity = {5, 10};
    d.gravity.radialAcceleration = 3;
    d.startColor = {1, 1, 1, 1};
    d.startSize = 30;
    d.endSize = 60;
    // Fixed seed for repeatable runs; declared before the emitter, whose callback refers to it.
    std::mt19937 rng(1);
    ParticleEmitter emitter(d, [&] { return std::uniform_real_distribution<float>(0, 1)(rng); });
    // 300 frames are 5 s, twice the longest life of 2.5 s.
    for (int i = 0; i < 300; ++i) emitter.update(1 / 60.0f, {});  // full before timing
    for (auto _ : state) {
        emitter.update(1 / 60.0f, {});
        benchmark::DoNotOptimize(emitter.particles().data());
    }
    state.counters["particles"] = static_cast<double>(emitter.particles().size());
}
BENCHMARK(BM_ParticleFrame)->Arg(100)->Arg(1000);

}  // namespace
