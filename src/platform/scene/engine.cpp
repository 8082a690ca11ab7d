/*
 * Runs a game one frame at a time, with the context's clock as the state that hooks, behaviours
 * and routines share. Construction registers the engine in the current context, and Frame aborts
 * if another context is current. Frame sets the clock first, then samples input, wakes, steps,
 * updates, removes and draws in a fixed order. Time left over from the fixed steps stays in the
 * accumulator for later frames.
 */
#include "platform/scene/engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>


namespace swish {

namespace {

// Adds the time since the last lap to one phase; reads no clock without a target.
class PhaseClock {
public:
    explicit PhaseClock(FramePhaseTimes* times) : times_(times) {
        if (times_) last_ = std::chrono::steady_clock::now();
    }
    // Each lap also restarts the interval, so consecutive laps split the frame without gaps or
    // overlap.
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

Engine::Engine() : context_(EngineContext::Current()) {
    if (context_.engine) {
        std::fprintf(stderr, "swishline: only one engine may run at a time\n");
        std::abort();
    }
    context_.engine = this;
    context_.clock = GameClock{};
}

Engine::~Engine() {
    // The context still names this engine during Shutdown, so code run by it can reach
    // Engine::current().
    scenes_.Shutdown();
    context_.engine = nullptr;
}

Engine& Engine::current() {
    Engine* running = EngineContext::Current().engine;
    if (!running) {
        std::fprintf(stderr, "swishline: no engine is running\n");
        std::abort();
    }
    return *running;
}

bool Engine::exists() { return EngineContext::Current().engine != nullptr; }

void Engine::Frame(float frameSeconds) {
    if (&EngineContext::Current() != &context_) {
        // Its behaviours would read another game's clock, pointer and save.
        std::fprintf(stderr, "swishline: an engine ran a frame outside its own context\n");
        std::abort();
    }
    GameClock& clock = context_.clock;
    const float dt = std::clamp(frameSeconds, 0.0f, kMaxFrameTime);
    // Taking the flag also clears it, so a pause lasts only while someone renews it every frame.
    paused_ = std::exchange(pauseHeld_, false);
    clock.unscaledDeltaTime = frameSeconds;
    clock.frameCount += 1;
    if (!paused_) clock.time += double(dt);  // paused, game time stands still
    clock.deltaTime = dt;
    PhaseClock phases(phaseTimes);

    if (sampleInput) sampleInput();                        // 1
    if (advanceClocks) advanceClocks(dt);
    phases.Lap(&FramePhaseTimes::input);

    Scene& scene = scenes_.activeScene();
    scene.AwakeAndStartNew();                              // 2

    if (!paused_) accumulator_ += double(dt);              // 3
    // A frame of 0.05 s from an empty accumulator runs two steps and keeps about 0.01 s. The 1e-9
    // slack stops rounding from putting off a step that is due.
    while (accumulator_ >= double(kFixedStep) - 1e-9) {
        accumulator_ -= double(kFixedStep);
        clock.deltaTime = kFixedStep;
        scene.FixedUpdateAll();
        phases.Lap(&FramePhaseTimes::behaviours);
        scene.StepSystems(kFixedStep);
        phases.Lap(&FramePhaseTimes::physics);
    }
    clock.deltaTime = dt;

    scene.UpdateAll(paused_);                              // 4
    scene.RunRoutinesAll(clock.frameCount, clock.time, paused_);  // 5
    scene.LateUpdateAll(paused_);                          // 6
    phases.Lap(&FramePhaseTimes::behaviours);
    scene.RemoveDestroyed(clock.time);                     // 7
    scenes_.EndOfFrame();
    phases.Lap(&FramePhaseTimes::upkeep);

    if (draw) {                                            // 8
        // The scene is asked for again because EndOfFrame may have activated another one.
        draw(scenes_.activeScene());
        phases.Lap(&FramePhaseTimes::draw);
    }
}

}  // namespace swish
