// Window tests start their own X server whatever DISPLAY says: the suite's
// window tests, run with DISPLAY pointing at a live server and at one that
// takes connections and never answers (a locked or remote desktop), pass as
// they do from a bare shell.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/app_test_folder.h"
#include "support/xvfb.h"

namespace swish {
namespace {

using namespace std::chrono_literals;

// An X display that takes every connection and never says a word.
class SilentDisplay {
public:
    SilentDisplay() {
        std::filesystem::create_directories("/tmp/.X11-unix");
        for (int n = 700; n < 900 && fd_ < 0; ++n) {
            const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(path) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
            if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd, 64) == 0) {
                fd_ = fd;
                path_ = path;
                display_ = ":" + std::to_string(n);
            } else {
                close(fd);
            }
        }
    }
    ~SilentDisplay() {
        if (fd_ >= 0) close(fd_);
        if (!path_.empty()) unlink(path_.c_str());
    }
    const std::string& display() const { return display_; }

private:
    int fd_ = -1;
    std::string path_, display_;
};

// Runs the window tests of the render room with this DISPLAY; their exit status.
int RunWindowTests(const std::string& display, const std::string& outFile) {
    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("WAYLAND_DISPLAY", "wayland-404", 1);
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        const std::string program = std::string(SWISH_BINARY_DIR) + "/test_platform_render";
        execl(program.c_str(), program.c_str(), "--gtest_filter=WindowTest.ScreenIs*:GlRendererTest.SkyFloor*",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // A child stuck on the caller's display is what this test is about: give it a minute, then end it.
    for (int waited = 0; waited < 6000; ++waited) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -2;
}

TEST(OwnDisplay, WindowTestsPassWhateverDisplayTheCallerHas) {
    testing::AppTestFolder folder;
    SilentDisplay silent;
    ASSERT_FALSE(silent.display().empty()) << "no free display number for the silent server";
    testing::Xvfb live;
    std::string error;
    ASSERT_TRUE(live.Start(error)) << error;
    for (const std::string& display : {silent.display(), live.display()}) {
        const std::string out = folder.Path("out");
        EXPECT_EQ(RunWindowTests(display, out), 0) << "DISPLAY=" << display << "\n" << testing::ReadText(out);
    }
}

}  // namespace
}  // namespace swish
