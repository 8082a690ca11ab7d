#include "xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace swish {
namespace testing {

bool Xvfb::Start(std::string& error, int width, int height) {
    Stop();
    int fds[2];
    if (pipe(fds) != 0) {
        error = "cannot make a pipe for Xvfb";
        return false;
    }
    const std::string fdArg = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        error = "cannot fork to start Xvfb";
        return false;
    }
    if (pid == 0) {
        // The child: quiet, and ended with the test program if that dies first.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        // -noreset: without it the server resets whenever its last client leaves,
        // and a window opened during the reset finds no display.
        execlp("Xvfb", "Xvfb", "-displayfd", fdArg.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", "+extension", "GLX", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    pid_ = pid;

    // Xvfb writes its display number once it is ready for clients.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char c;
        const ssize_t got = read(fds[0], &c, 1);
        if (got <= 0) break;  // it closed the pipe: it failed to start
        if (c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        Stop();
        error = "Xvfb did not start (is the xvfb package installed? scripts/install-deps installs it)";
        return false;
    }
    display_ = ":" + number;
    // The socket should exist already; give it a moment in any case.
    const std::string socket = "/tmp/.X11-unix/X" + number;
    struct stat st;
    for (int i = 0; i < 100 && stat(socket.c_str(), &st) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return true;
}

void Xvfb::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    display_.clear();
}

namespace {
std::unique_ptr<Xvfb> shared;
void StopShared() { shared.reset(); }
}  // namespace

bool EnsureDisplay(std::string& error) {
    unsetenv("WAYLAND_DISPLAY");
    if (shared && shared->running()) {
        setenv("DISPLAY", shared->display().c_str(), 1);  // a test may have changed it meanwhile
        return true;
    }
    shared = std::make_unique<Xvfb>();
    if (!shared->Start(error)) {
        shared.reset();
        return false;
    }
    setenv("DISPLAY", shared->display().c_str(), 1);
    static bool registered = false;
    if (!registered) {
        std::atexit(StopShared);
        registered = true;
    }
    return true;
}

}  // namespace testing
}  // namespace swish
