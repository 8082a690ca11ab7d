#pragma once
// The game's one random stream. Every random choice of the game (aim points, waits,
// spins, colours) draws from it, so a run is a pure function of its seed and input.
// Each game has its own, kept in the engine context of the thread it runs on.

#include <cstdint>

#include "platform/math/random_stream.h"

namespace swish {

struct Random {
    // Restarts the game's stream from seed.
    static void InitState(std::uint64_t seed);
    // Uniform integer in [min, max), the upper bound excluded; min when max <= min.
    static int Range(int min, int max);
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform float in [0, 1], both ends included.
    static float value();
    // The stream itself (seeded with 1 until InitState is called).
    static RandomStream& stream();
};

}  // namespace swish
