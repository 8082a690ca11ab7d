#include "app/stop_signals.h"

#include <signal.h>

#include <atomic>

#include "platform/render/window.h"

namespace swish::StopSignals {

namespace {

// Set by the handler, read by every thread that plays (the balance workers
// too): a lock-free atomic is safe in both places.
std::atomic<int> arrived{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnSignal(int signal) {
    if (arrived != 0) {
        // Asked twice: whatever the loop is doing, it is not stopping. Die of the signal.
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigaction(signal, &fallback, nullptr);
        raise(signal);
        return;
    }
    arrived = signal;
}

}  // namespace

void Install() {
    Window::LeaveStopSignalsToTheProgram();
    struct sigaction stop {};
    stop.sa_handler = OnSignal;
    sigemptyset(&stop.sa_mask);
    stop.sa_flags = 0;  // no SA_RESTART: a wait in poll() or a read returns, and its loop looks
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
}

bool Requested() { return arrived != 0; }

int ExitStatus() {
    const int signal = arrived;
    return signal != 0 ? 128 + signal : 0;
}

}  // namespace swish::StopSignals
