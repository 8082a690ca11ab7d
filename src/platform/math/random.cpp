/*
 * Forwards each static call to the random stream of the current engine context, so integer and
 * float draws advance one shared sequence.
 */
#include "platform/math/random.h"

#include "platform/context/engine_context.h"

namespace swish {

RandomStream& Random::stream() { return EngineContext::Current().random; }

void Random::InitState(std::uint64_t seed) { stream().Seed(seed); }

int Random::Range(int min, int max) { return stream().Range(min, max); }

float Random::Range(float min, float max) { return stream().Range(min, max); }

float Random::value() { return stream().value(); }

}  // namespace swish
