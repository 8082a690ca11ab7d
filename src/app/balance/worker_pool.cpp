#include "app/balance/worker_pool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>

#include "app/stop_signals.h"

namespace swish {

namespace {

// Messages on the pipes. To a worker: the task number (int32). From a worker:
// task number, status (0 done, 1 failed), length, then the text.
struct ResultHeader {
    std::int32_t task;
    std::int32_t status;
    std::int32_t length;
};

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// False at the end of the stream or on an error.
bool ReadAll(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// A worker holds up to this many tasks: the one it works on and the next, so
// that it never waits for this process between two tasks.
constexpr size_t kTasksAhead = 2;

struct Worker {
    pid_t pid = -1;
    int tasks = -1;          // write end: task numbers to the worker
    int results = -1;        // read end: results from the worker
    std::deque<int> queued;  // the tasks it holds, the one it works on first
};

// The worker's life: take a task, do it, send the result, until the pipe closes.
[[noreturn]] void WorkerMain(int worker, int tasks, int results, const WorkerPool::Task& task) {
    // A worker has nothing to keep: Ctrl-C (sent to the whole process group) or
    // the pool's own ending kills it where it stands.
    struct sigaction die {};
    die.sa_handler = SIG_DFL;
    sigaction(SIGINT, &die, nullptr);
    sigaction(SIGTERM, &die, nullptr);
    std::int32_t number = 0;
    while (ReadAll(tasks, &number, sizeof number)) {
        std::string text;
        std::int32_t status = 0;
        try {
            text = task(worker, number);
        } catch (const std::exception& e) {
            text = e.what();
            status = 1;
        } catch (...) {
            text = "unknown failure";
            status = 1;
        }
        const ResultHeader header{number, status, std::int32_t(text.size())};
        if (!WriteAll(results, &header, sizeof header) || !WriteAll(results, text.data(), text.size())) _exit(1);
    }
    _exit(0);  // no exit handlers, no flushing of buffers copied from the parent
}

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

std::string HowItEnded(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return "it vanished";
    if (WIFSIGNALED(status)) return std::string("killed by signal ") + std::to_string(WTERMSIG(status)) + " (" +
                                    strsignal(WTERMSIG(status)) + ")";
    if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
    return "it stopped";
}

// Ignores SIGPIPE while the pool runs: a dead worker's pipe must give an error, not end this process.
class IgnoreBrokenPipes {
public:
    IgnoreBrokenPipes() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &old_);
    }
    ~IgnoreBrokenPipes() { sigaction(SIGPIPE, &old_, nullptr); }

private:
    struct sigaction old_ {};
};

}  // namespace

bool WorkerPool::Run(int count, int jobs, const Task& task, std::vector<std::string>& results, std::string& error,
                     const Progress& progress) {
    results.assign(size_t(std::max(count, 0)), std::string());
    if (count <= 0) return true;
    jobs = std::max(1, std::min(jobs, count));
    IgnoreBrokenPipes ignore;
    std::fflush(nullptr);  // a worker must not inherit unwritten output

    std::vector<Worker> workers;
    auto endAll = [&] {
        for (Worker& w : workers) {
            CloseFd(w.tasks);
            CloseFd(w.results);
            if (w.pid > 0) {
                kill(w.pid, SIGKILL);
                waitpid(w.pid, nullptr, 0);
                w.pid = -1;
            }
        }
    };
    for (int i = 0; i < jobs; ++i) {
        int toWorker[2], fromWorker[2];
        if (pipe(toWorker) != 0) {
            error = std::string("cannot make a pipe for a worker: ") + std::strerror(errno);
            endAll();
            return false;
        }
        if (pipe(fromWorker) != 0) {
            error = std::string("cannot make a pipe for a worker: ") + std::strerror(errno);
            close(toWorker[0]);
            close(toWorker[1]);
            endAll();
            return false;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            error = std::string("cannot start a worker process: ") + std::strerror(errno);
            for (int fd : {toWorker[0], toWorker[1], fromWorker[0], fromWorker[1]}) close(fd);
            endAll();
            return false;
        }
        if (pid == 0) {
            // Only its own two pipe ends stay open, so that every other
            // worker sees the end of its task pipe when this process closes it.
            for (Worker& w : workers) {
                close(w.tasks);
                close(w.results);
            }
            close(toWorker[1]);
            close(fromWorker[0]);
            WorkerMain(i, toWorker[0], fromWorker[1], task);
        }
        close(toWorker[0]);
        close(fromWorker[1]);
        workers.push_back({pid, toWorker[1], fromWorker[0], {}});
    }

    // Every worker is kept supplied: a task to work on and, while there are more
    // tasks left than workers, the next one queued behind it (near the end a task
    // waits for the first free worker instead, so that nobody idles while another
    // still holds two).
    // A worker that cannot take a task has died: its results pipe closes, and
    // that tells which task it died on and how.
    int next = 0, done = 0;
    auto hand = [&](Worker& w) {
        while (next < count && w.tasks >= 0) {
            const size_t ahead = count - next > jobs ? kTasksAhead : 1;
            if (w.queued.size() >= ahead) return;
            const std::int32_t number = next++;
            w.queued.push_back(number);
            if (!WriteAll(w.tasks, &number, sizeof number)) CloseFd(w.tasks);
        }
        if (next >= count) CloseFd(w.tasks);  // nothing left: the worker ends after what it holds
    };
    bool ok = true;
    for (Worker& w : workers) hand(w);

    std::vector<pollfd> polls;
    while (ok && done < count) {
        if (StopSignals::Requested()) {
            error = "stopped by a signal";
            ok = false;
            break;
        }
        polls.clear();
        for (const Worker& w : workers)
            if (!w.queued.empty()) polls.push_back({w.results, POLLIN, 0});
        if (poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            error = std::string("waiting for the workers failed: ") + std::strerror(errno);
            ok = false;
            break;
        }
        for (const pollfd& p : polls) {
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker* w = nullptr;
            for (Worker& candidate : workers)
                if (candidate.results == p.fd) w = &candidate;
            ResultHeader header{};
            std::string text;
            bool read = ReadAll(w->results, &header, sizeof header) && header.length >= 0;
            if (read) {
                text.resize(size_t(header.length));
                read = ReadAll(w->results, text.data(), text.size());
            }
            if (StopSignals::Requested()) {
                error = "stopped by a signal";
                ok = false;
                break;
            }
            if (!read || w->queued.empty() || header.task != w->queued.front()) {
                const int lost = w->queued.empty() ? -1 : w->queued.front();
                CloseFd(w->tasks);
                CloseFd(w->results);
                error = "a worker process stopped during task " + std::to_string(lost) + ": " + HowItEnded(w->pid);
                w->pid = -1;
                ok = false;
                break;
            }
            if (header.status != 0) {
                error = text;
                ok = false;
                break;
            }
            results[size_t(header.task)] = std::move(text);
            w->queued.pop_front();
            ++done;
            if (progress) progress(done);
            hand(*w);
        }
    }
    if (ok) {
        // Every task is done and every task pipe closed: the workers end on their own.
        for (Worker& w : workers) {
            CloseFd(w.tasks);
            CloseFd(w.results);
            if (w.pid > 0) waitpid(w.pid, nullptr, 0);
            w.pid = -1;
        }
        return true;
    }
    endAll();
    return false;
}

}  // namespace swish
