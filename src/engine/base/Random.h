#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one uniform generator of the game. Seeded with a fixed value until
// someone seeds it (the game does so from the clock), so runs repeat.
class Random {
public:
    static Random& shared();

    void seed(uint32_t value) { engine_.seed(value); }
    // In [0, 1), never 1: 24 random bits scaled, so int(r * 100) stays below 100.
    float nextFloat() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }
    // Non-negative, 0 to 2^31 - 1.
    int nextInt() { return static_cast<int>(engine_() >> 1); }
    // Moves on as far as `count` draws of either kind would.
    void skip(unsigned long long count) { engine_.discard(count); }

private:
    std::mt19937 engine_;
};

inline float random01() { return Random::shared().nextFloat(); }
inline int randomInt() { return Random::shared().nextInt(); }
inline void seedRandom(uint32_t value) { Random::shared().seed(value); }

}  // namespace engine
