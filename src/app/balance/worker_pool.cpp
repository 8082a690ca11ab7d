#include "app/balance/worker_pool.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "app/stop_signals.h"

namespace swish {

namespace {

// How often the calling thread looks for a stop signal while the workers play:
// a signal handler cannot wake it, so it wakes by itself.
constexpr auto kSignalLook = std::chrono::milliseconds(20);

// What the workers and the calling thread share, under one lock.
struct Board {
    std::mutex lock;
    std::condition_variable changed;  // a task ended, or the run failed
    int next = 0;                     // the next task to hand out
    int done = 0;
    bool stop = false;                // no worker takes another task
    std::string failure;              // the first failing task's message
};

// The worker's life: take the next task, do it, until none is left or the run stops.
void WorkerMain(int worker, int count, const WorkerPool::Task& task, Board& board) {
    while (true) {
        int number = 0;
        {
            std::lock_guard hold(board.lock);
            if (board.stop || board.next >= count) return;
            number = board.next++;
        }
        std::string failure;
        try {
            task(worker, number);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        std::lock_guard hold(board.lock);
        if (failure.empty()) {
            ++board.done;
        } else if (!board.stop) {
            board.failure = failure;
            board.stop = true;
        }
        board.changed.notify_one();
        if (board.stop) return;
    }
}

}  // namespace

bool WorkerPool::Run(int count, int jobs, const Task& task, std::string& error, const Progress& progress) {
    if (count <= 0) return true;
    jobs = std::max(1, std::min(jobs, count));
    Board board;
    std::vector<std::thread> workers;
    workers.reserve(size_t(jobs));
    for (int i = 0; i < jobs; ++i) workers.emplace_back(WorkerMain, i, count, std::cref(task), std::ref(board));

    bool stopped = false;
    int shown = 0;
    std::unique_lock hold(board.lock);
    while (board.done < count && !board.stop) {
        board.changed.wait_for(hold, kSignalLook);
        if (StopSignals::Requested()) {
            board.stop = stopped = true;
            break;
        }
        if (progress && board.done != shown && !board.stop) {
            shown = board.done;
            hold.unlock();  // the progress line never holds up a worker
            progress(shown);
            hold.lock();
        }
    }
    const bool finished = board.done == count;
    hold.unlock();
    for (std::thread& w : workers) w.join();
    if (progress && finished && shown != count) progress(count);

    if (stopped || (!finished && StopSignals::Requested())) {
        error = "stopped by a signal";
        return false;
    }
    if (!finished) {
        error = board.failure;
        return false;
    }
    return true;
}

}  // namespace swish
