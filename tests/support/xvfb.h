#pragma once
// A private virtual X server for window tests. Every test program starts its
// own, whatever DISPLAY the caller has: a desktop's display may be locked,
// remote or slow to answer, and a test must pass the same from a desktop
// terminal, a bare shell and CI.

#include <string>
#include <sys/types.h>

namespace swish {
namespace testing {

class Xvfb {
public:
    Xvfb() = default;
    ~Xvfb() { Stop(); }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    // Starts Xvfb on a free display number (Xvfb picks it, so parallel tests
    // don't collide), waits until its socket accepts clients, and returns true;
    // false with the reason in `error`.
    bool Start(std::string& error, int width = 1280, int height = 1024);
    // Ends the server (SIGTERM, then waits for it).
    void Stop();
    bool running() const { return pid_ > 0; }
    // ":N", the value for DISPLAY.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Starts one Xvfb for the rest of this program (stopped at exit) and points
// DISPLAY at it, replacing whatever display the caller had (WAYLAND_DISPLAY is
// cleared too). Later calls keep the same server. False with the reason when
// it cannot start.
bool EnsureDisplay(std::string& error);

}  // namespace testing
}  // namespace swish
