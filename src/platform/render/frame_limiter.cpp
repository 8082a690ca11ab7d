#include "platform/render/frame_limiter.h"

#include <thread>

namespace swish {

FrameLimiter::FrameLimiter(double framesPerSecond) {
    if (framesPerSecond > 0.0)
        period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
}

FrameLimiter::Clock::time_point FrameLimiter::NextStart(Clock::time_point now) {
    if (!limits()) return now;
    if (!started_) {
        // The first frame of a grid has just ended: the grid starts from it.
        started_ = true;
        next_ = now + period_;
        return next_;
    }
    next_ += period_;  // the deadline after the one the ending frame started at
    if (now <= next_) return next_;
    if (now - next_ > period_) next_ = now;  // more than a whole period behind: a new grid from here
    return now;
}

void FrameLimiter::Wait() {
    if (!limits()) return;
    const Clock::time_point start = NextStart(Clock::now());
    if (start > Clock::now()) std::this_thread::sleep_until(start);
}

}  // namespace swish
