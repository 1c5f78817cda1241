#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

// Seeded random play: each call gives the next QA console line for the game as
// it runs now. Buttons are found in the running scene, so every screen that
// exists is played without a list of screens. The lines replay the same run.
class Exerciser {
public:
    explicit Exerciser(uint32_t seed) : random_(seed) {}

    std::string nextEvent();

    // The lines that start a run of `seed`: the game's own generator, a fixed
    // calendar day and the start-up.
    static std::vector<std::string> preamble(uint32_t seed);
    // What must hold after every event; empty when it does, else what is wrong.
    static std::string brokenInvariant();
    // Centres of every enabled, visible button of the running scene, in design units.
    static std::vector<engine::Point> buttonsOnScreen();

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    float between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
    std::string pointOnScreen();
    std::string wildPoint();

    std::mt19937 random_;
    std::vector<std::string> queued_;  // the rest of a drag or a held press
    bool fingerDown_ = false;
};

// Adds `exercise SEED EVENTS [LOG]` and `replay FILE` to the QA console.
void addExerciserCommands();
