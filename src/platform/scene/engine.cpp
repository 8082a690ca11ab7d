#include "platform/scene/engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/scene/time.h"

namespace swish {

namespace {
Engine* running = nullptr;

// Adds the time since the last lap to one phase; reads no clock without a target.
class PhaseClock {
public:
    explicit PhaseClock(FramePhaseTimes* times) : times_(times) {
        if (times_) last_ = std::chrono::steady_clock::now();
    }
    void Lap(double FramePhaseTimes::*phase) {
        if (!times_) return;
        const auto now = std::chrono::steady_clock::now();
        times_->*phase += std::chrono::duration<double>(now - last_).count();
        last_ = now;
    }

private:
    FramePhaseTimes* times_;
    std::chrono::steady_clock::time_point last_;
};
}  // namespace

Engine::Engine() {
    if (running) {
        std::fprintf(stderr, "swishline: only one engine may run at a time\n");
        std::abort();
    }
    running = this;
    Time::delta_ = 0;
    Time::unscaled_ = 0;
    Time::time_ = 0;
    Time::frame_ = 0;
}

Engine::~Engine() {
    scenes_.Shutdown();
    running = nullptr;
}

Engine& Engine::current() {
    if (!running) {
        std::fprintf(stderr, "swishline: no engine is running\n");
        std::abort();
    }
    return *running;
}

bool Engine::exists() { return running != nullptr; }

void Engine::Frame(float frameSeconds) {
    const float dt = std::clamp(frameSeconds, 0.0f, kMaxFrameTime);
    paused_ = std::exchange(pauseHeld_, false);
    Time::unscaled_ = frameSeconds;
    Time::frame_ += 1;
    if (!paused_) Time::time_ += double(dt);  // paused, game time stands still
    Time::delta_ = dt;
    PhaseClock clock(phaseTimes);

    if (sampleInput) sampleInput();                        // 1
    if (advanceClocks) advanceClocks(dt);
    clock.Lap(&FramePhaseTimes::input);

    Scene& scene = scenes_.activeScene();
    scene.AwakeAndStartNew();                              // 2

    if (!paused_) accumulator_ += double(dt);              // 3
    while (accumulator_ >= double(kFixedStep) - 1e-9) {
        accumulator_ -= double(kFixedStep);
        Time::delta_ = kFixedStep;
        scene.FixedUpdateAll();
        clock.Lap(&FramePhaseTimes::behaviours);
        scene.StepSystems(kFixedStep);
        clock.Lap(&FramePhaseTimes::physics);
    }
    Time::delta_ = dt;

    scene.UpdateAll(paused_);                              // 4
    scene.RunRoutinesAll(Time::frame_, Time::time_, paused_);  // 5
    scene.LateUpdateAll(paused_);                          // 6
    clock.Lap(&FramePhaseTimes::behaviours);
    scene.RemoveDestroyed(Time::time_);                    // 7
    scenes_.EndOfFrame();
    clock.Lap(&FramePhaseTimes::upkeep);

    if (draw) {                                            // 8
        draw(scenes_.activeScene());
        clock.Lap(&FramePhaseTimes::draw);
    }
}

}  // namespace swish
