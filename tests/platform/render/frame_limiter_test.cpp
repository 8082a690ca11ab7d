// The frame limiter's deadlines: a fixed grid from the first frame, no sleep
// for a late frame, a fresh grid once a frame is more than a period behind.
#include "platform/render/frame_limiter.h"

#include <gtest/gtest.h>

#include <vector>

namespace swish {
namespace {

using Clock = FrameLimiter::Clock;

// A time point `ms` milliseconds after an arbitrary origin.
Clock::time_point At(double ms) {
    return Clock::time_point{} + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
}

double Ms(Clock::time_point t) { return std::chrono::duration<double, std::milli>(t - Clock::time_point{}).count(); }

TEST(FrameLimiter, DeadlinesFollowTheGridWhateverEachFrameTakes) {
    // 50 frames a second: a 20 ms grid from the end of the first frame, at 1000 ms.
    // Each row: when a frame ends, and when the next one may start.
    struct Step {
        double endsAt, nextStarts;
    };
    const Step steps[] = {
        {1000.0, 1020.0},  // the first frame: one period on
        {1025.0, 1040.0},  // a 5 ms frame
        {1058.5, 1060.0},  // an 18.5 ms frame: the deadline still falls on the grid
        {1071.0, 1080.0},  // sleeping a little long never shifts it
        {1093.0, 1100.0},
        {1125.0, 1125.0},  // a 25 ms frame ends past its deadline: the next starts at once…
        {1130.0, 1140.0},  // …and the one after it is back on the grid
    };
    FrameLimiter limiter(50.0);
    ASSERT_TRUE(limiter.limits());
    for (const Step& s : steps) EXPECT_NEAR(Ms(limiter.NextStart(At(s.endsAt))), s.nextStarts, 1e-3) << s.endsAt;
}

TEST(FrameLimiter, ALateFrameDoesNotSleepAndAVeryLateOneStartsANewGrid) {
    FrameLimiter limiter(50.0);
    EXPECT_NEAR(Ms(limiter.NextStart(At(0.0))), 20.0, 1e-3);
    // Ends 10 ms past its deadline of 40: the next frame starts at once, the grid stays.
    EXPECT_NEAR(Ms(limiter.NextStart(At(50.0))), 50.0, 1e-3);
    EXPECT_NEAR(Ms(limiter.NextStart(At(52.0))), 60.0, 1e-3);
    // A frame that builds a level ends 140 ms late: no burst of short frames after it,
    // a new grid from its end.
    EXPECT_NEAR(Ms(limiter.NextStart(At(220.0))), 220.0, 1e-3);
    EXPECT_NEAR(Ms(limiter.NextStart(At(225.0))), 240.0, 1e-3);
    EXPECT_NEAR(Ms(limiter.NextStart(At(245.0))), 260.0, 1e-3);
}

TEST(FrameLimiter, RestartBeginsAFreshGridAfterAPause) {
    FrameLimiter limiter(60.0);
    limiter.NextStart(At(0.0));
    limiter.NextStart(At(10.0));
    limiter.Restart();
    // Back from a pause at 5 s: one period on, not a rush through the missed deadlines.
    EXPECT_NEAR(Ms(limiter.NextStart(At(5000.0))), 5000.0 + 1000.0 / 60.0, 1e-3);
}

TEST(FrameLimiter, NoCapNeverWaits) {
    for (double fps : {0.0, -30.0}) {
        FrameLimiter limiter(fps);
        EXPECT_FALSE(limiter.limits());
        for (double t : {0.0, 3.0, 3.5, 100.0}) EXPECT_EQ(limiter.NextStart(At(t)), At(t)) << fps;
    }
}

}  // namespace
}  // namespace swish
