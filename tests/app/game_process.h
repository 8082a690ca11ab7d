#pragma once
// The real `swishline` program started as a child process, the way a person
// starts it from a shell: its own arguments, an environment of its own (the
// save folder pointed at the test's folder), its output in files, and signals
// sent to it as Ctrl-C or `kill` would.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace swish::testing {

inline std::string GameProgram() { return std::string(SWISH_BINARY_DIR) + "/swishline"; }

class GameProcess {
public:
    // Starts `swishline <args>` with stdout and stderr going to `outFile` and
    // `errFile`, and these variables set (name, value; an empty value unsets).
    GameProcess(const std::vector<std::string>& args, const std::string& outFile, const std::string& errFile,
                const std::vector<std::pair<std::string, std::string>>& env = {}) {
        pid_ = fork();
        if (pid_ != 0) return;
        setpgid(0, 0);  // a group of its own, like a job in a shell: Ctrl-C reaches it and its workers
        for (const auto& [name, value] : env) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        std::vector<std::string> all{GameProgram()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ~GameProcess() {
        if (pid_ > 0 && !ended_) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return pid_; }
    // True while any process of its group (the program, its workers) is alive.
    bool GroupAlive() const { return kill(-pid_, 0) == 0; }

    // Ctrl-C in a terminal goes to the whole foreground group; `kill` to the process alone.
    void SendToGroup(int signal) const { kill(-pid_, signal); }
    void Send(int signal) const { kill(pid_, signal); }

    // Waits at most `limit` for the program to end; its wait status, or -1
    // when it was still running (it is then killed).
    int Wait(std::chrono::milliseconds limit, std::chrono::milliseconds* took = nullptr) {
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < limit) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                if (took)
                    *took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                  start);
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    }

    // The exit code of a program that exited (-1 when it died of a signal or did not end).
    static int ExitCode(int status) { return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
};

// Waits until `done()` holds, looking every 10 ms, for at most `limit`.
template <class Condition>
bool WaitFor(Condition done, std::chrono::milliseconds limit) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::steady_clock::now() - start > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace swish::testing
