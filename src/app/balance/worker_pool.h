#pragma once
// Numbered tasks run in parallel in forked worker processes.
//
// The engine keeps process-wide state (the clock, the pointer, the random
// stream, the one running engine), so two games cannot share a process: each
// worker is a process of its own, forked from this one. Tasks are dealt in
// order to whichever worker has room: each holds the task it works on and the
// next one (until the last tasks, which go one at a time to whoever is free
// first), so no worker waits for this process between two tasks. Every result is
// kept under its task's number, so the results come back in task order however
// many workers ran them and whichever finished first.
//
//     std::vector<std::string> results;
//     std::string error;
//     WorkerPool::Run(100, 8, [](int worker, int task) { return std::to_string(task * task); },
//                     results, error, [](int done) { ... });

#include <functional>
#include <string>
#include <vector>

namespace swish {

class WorkerPool {
public:
    // Runs in a worker: task `task` on worker `worker` (0 … jobs − 1). The
    // result is one line of text (no newline). An exception fails the run
    // with its message.
    using Task = std::function<std::string(int worker, int task)>;
    // Runs in this process after each finished task, with the count done so far.
    using Progress = std::function<void(int done)>;

    // Runs tasks 0 … count − 1 over `jobs` worker processes (at most one per
    // task) and fills `results` in task order. False with `error` set when a
    // task threw, a worker died, no worker could be started or a stop signal
    // came (StopSignals); the workers are ended either way before it returns.
    static bool Run(int count, int jobs, const Task& task, std::vector<std::string>& results, std::string& error,
                    const Progress& progress = nullptr);
};

}  // namespace swish
