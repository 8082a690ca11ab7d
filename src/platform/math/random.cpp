#include "platform/math/random.h"

namespace swish {

RandomStream& Random::stream() {
    static RandomStream gameStream;  // main thread only, like the rest of the game
    return gameStream;
}

void Random::InitState(std::uint64_t seed) { stream().Seed(seed); }

int Random::Range(int min, int max) { return stream().Range(min, max); }

float Random::Range(float min, float max) { return stream().Range(min, max); }

float Random::value() { return stream().value(); }

}  // namespace swish
