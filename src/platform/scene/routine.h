#pragma once
// Routines: C++20 coroutines that a behaviour runs across frames.
//
//     Routine Rebuild(float time) {
//         co_await WaitForSeconds{time};
//         InstantiateBall();
//     }
//     StartCoroutine(Rebuild(timeToRebuild));
//
// A routine runs at once up to its first co_await; the engine resumes it in the
// routine step of the frame in which its wait is over. It belongs to the
// behaviour that started it and dies with it.

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace swish {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, Until };
    Kind kind = Kind::None;
    long long frame = 0;       // NextFrame: the frame in which it suspended
    double resumeAt = 0;       // Seconds: game time at which it may resume
    std::shared_ptr<std::function<bool()>> until;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return bool(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // True when the wait is over at this frame and time.
    bool Ready(long long frame, double time) const;
    void Resume() { if (!done()) handle_.resume(); }
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

private:
    Handle handle_;
};

// co_await NextFrame{}: resume in the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await WaitForSeconds{t}: resume in the first frame whose game time has
// passed t seconds from now.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await Until{pred}: resume in the first routine step in which pred() holds.
//
// The predicate lives on the heap and is handed to the routine when it
// suspends, so the awaitable itself is trivially destructible: g++ 12 may run a
// co_await temporary's destructor again when a suspended routine is destroyed.
class Until {
public:
    template <class Predicate>
    Until(Predicate&& predicate) : predicate_(new std::function<bool()>(std::forward<Predicate>(predicate))) {}
    Until(const Until&) = delete;
    Until& operator=(const Until&) = delete;

    bool await_ready() const {
        if (!(*predicate_)()) return false;
        delete predicate_;  // not suspending: nobody else will own it
        return true;
    }
    void await_suspend(Routine::Handle h) const;  // the routine takes the predicate
    void await_resume() const noexcept {}

private:
    std::function<bool()>* predicate_;
};

}  // namespace swish
