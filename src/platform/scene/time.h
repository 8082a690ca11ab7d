#pragma once
// Game time, as the behaviours see it. Set by the engine's frame loop, kept in
// the engine context of the calling thread.

#include "platform/context/engine_context.h"

namespace swish {

class Time {
public:
    // Seconds since the last frame (0.02 inside FixedUpdate), clamped to 1/3 s.
    static float deltaTime() { return clock().deltaTime; }
    // The physics step length.
    static constexpr float fixedDeltaTime() { return 0.02f; }
    // Game seconds since the engine started (advances by each frame's clamped time).
    static double time() { return clock().time; }
    // Frames completed since the engine started; the first frame is 1.
    static long long frameCount() { return clock().frameCount; }
    // Real seconds the last frame took, before clamping (for frame-rate readouts).
    static float unscaledDeltaTime() { return clock().unscaledDeltaTime; }

private:
    static const GameClock& clock() { return EngineContext::Current().clock; }
};

}  // namespace swish
