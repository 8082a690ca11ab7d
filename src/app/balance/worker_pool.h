#pragma once
// Numbered tasks run in parallel on worker threads.
//
// A task may run a whole game: a Runtime makes an engine context of its own
// current on the thread that builds it, so games on two workers never meet,
// while the art made in code is shared by all of them. Tasks are dealt in
// order to whichever worker is free first. A task writes its result where the
// caller keeps it under the task's number, so the results stand in task order
// however many workers ran them and whichever finished first.
//
//     std::vector<int> squares(100);
//     std::string error;
//     WorkerPool::Run(100, 8, [&](int worker, int task) { squares[task] = task * task; }, error,
//                     [](int done) { ... });

#include <functional>
#include <string>

namespace swish {

class WorkerPool {
public:
    // Runs on a worker thread: task `task` on worker `worker` (0 … jobs − 1).
    // An exception fails the run with its message.
    using Task = std::function<void(int worker, int task)>;
    // Runs on the calling thread as tasks finish, with the count done so far.
    using Progress = std::function<void(int done)>;

    // Runs tasks 0 … count − 1 over `jobs` worker threads (at most one per
    // task) and returns once every one has ended. False with `error` set when
    // a task threw or a stop signal came (StopSignals); then no worker starts
    // another task, and the run waits only for the tasks under way (a match
    // sees the signal too, and ends at its next frame).
    static bool Run(int count, int jobs, const Task& task, std::string& error, const Progress& progress = nullptr);
};

}  // namespace swish
