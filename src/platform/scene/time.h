#pragma once
// Game time, as the behaviours see it. Set by the engine's frame loop.

namespace swish {

class Engine;

class Time {
public:
    // Seconds since the last frame (0.02 inside FixedUpdate), clamped to 1/3 s.
    static float deltaTime() { return delta_; }
    // The physics step length.
    static constexpr float fixedDeltaTime() { return 0.02f; }
    // Game seconds since the engine started (advances by each frame's clamped time).
    static double time() { return time_; }
    // Frames completed since the engine started; the first frame is 1.
    static long long frameCount() { return frame_; }
    // Real seconds the last frame took, before clamping (for frame-rate readouts).
    static float unscaledDeltaTime() { return unscaled_; }

private:
    friend class Engine;
    static inline float delta_ = 0;
    static inline float unscaled_ = 0;
    static inline double time_ = 0;
    static inline long long frame_ = 0;
};

}  // namespace swish
