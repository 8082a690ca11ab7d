/*
 * Prints timed marks on stderr from whichever thread calls, once the environment has been looked
 * up on the first call.
 */
#include "app/start_trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace swish::StartTrace {

void Mark(const char* what) {
    using Clock = std::chrono::steady_clock;
    static const bool on = [] {
        const char* v = std::getenv("SWISH_START_TRACE");
        return v && *v;
    }();
    if (!on) return;
    static const Clock::time_point first = Clock::now();
    static std::mutex mutex;
    // Read before taking the lock, so waiting for another thread's line adds nothing to the time.
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - first).count();
    std::lock_guard<std::mutex> lock(mutex);
    std::fprintf(stderr, "start: %7.1f %s\n", ms, what);
}

}  // namespace swish::StartTrace
