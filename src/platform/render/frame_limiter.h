#pragma once
// The pace of a window's frames when the display does not set it: sleeps from
// the end of one frame to the next frame's deadline, so a game sitting on a
// level draws 60 frames a second instead of as many as the machine can, and
// leaves the rest of the machine alone.
//
// Deadlines fall on a fixed grid, start + k · period, so sleeping a little long
// now and then never drifts the pace. A frame that runs late (a level being
// built, a busy machine) does not sleep; once a frame is more than a whole
// period behind, the grid starts again from it rather than hurrying the next
// frames through to catch up. Input is not held back: the loop reads events at
// the start of every frame, and a tap made while it sleeps is in that reading.

#include <chrono>

namespace swish {

class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // At most `framesPerSecond` frames a second; 0 or less: no limit.
    explicit FrameLimiter(double framesPerSecond);

    bool limits() const { return period_.count() > 0; }
    Clock::duration period() const { return period_; }

    // When the frame after the one that ended at `now` may start (now itself
    // when it need not wait). Moves the grid on; call once per frame.
    Clock::time_point NextStart(Clock::time_point now);
    // Sleeps until NextStart(now). Call once a frame has been shown.
    void Wait();
    // Forgets the grid (after a pause): the next frame starts a new one.
    void Restart() { started_ = false; }

private:
    Clock::duration period_{0};
    Clock::time_point next_{};
    bool started_ = false;
};

}  // namespace swish
