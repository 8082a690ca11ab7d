/*
 * Each awaitable records its wait in the routine's promise when it suspends, and Ready later tests
 * that record against the frame and game time it is given.
 */
#include "platform/scene/routine.h"

#include "platform/scene/time.h"

namespace swish {

bool Routine::Ready(long long frame, double time) const {
    // Also covers an empty handle, which has no promise to read.
    if (done()) return false;
    const RoutineWait& w = handle_.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::None: return true;
        // Suspended in frame 7, it is ready from 8, never again within 7.
        case RoutineWait::Kind::NextFrame: return frame > w.frame;
        case RoutineWait::Kind::Seconds: return time >= w.resumeAt;
        case RoutineWait::Kind::Until: return (*w.until)();
    }
    return true;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w.kind = RoutineWait::Kind::NextFrame;
    w.frame = Time::frameCount();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w.kind = RoutineWait::Kind::Seconds;
    // Small slack so that a wait of exactly n frames is not pushed to n + 1 by rounding.
    w.resumeAt = Time::time() + double(seconds) - 1e-6;
}

void Until::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    w.kind = RoutineWait::Kind::Until;
    // The shared pointer now owns the predicate and frees it.
    w.until.reset(predicate_);
}

}  // namespace swish
