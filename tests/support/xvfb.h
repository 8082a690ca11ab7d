#pragma once
// A private virtual X server for window tests: started when the environment has
// no display, so a test can open a real window on any machine with Xvfb.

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

// DISPLAY as it is when set; otherwise starts one Xvfb for the rest of this
// program (stopped at exit) and points DISPLAY at it. False with the reason when
// neither works.
bool EnsureDisplay(std::string& error);

}  // namespace testing
}  // namespace swish
