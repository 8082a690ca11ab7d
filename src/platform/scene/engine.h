#pragma once
// The frame loop. One Engine runs at a time in an engine context (see
// platform/context/engine_context.h), and its frames run on the thread where
// that context is current; behaviours reach it through the static facades
// (Time, Scenes, GameObject::Find…).
//
// One frame, in order:
//  1. sample input                       (sampleInput hook)
//  2. Awake and Start of new behaviours
//  3. physics: while the accumulator holds 0.02 s, every FixedUpdate, one
//     physics step, that step's trigger and collision events
//  4. Update of every active behaviour, in creation order
//  5. routines whose wait is over; delayed calls that are due
//  6. LateUpdate
//  7. removal of destroyed objects; activation of a released scene
//  8. draw                               (draw hook)
//
// A paused frame (some behaviour held the pause in the frame before) keeps
// sampling input, waking new behaviours, removing, activating and drawing, but
// runs no physics and only the behaviours that run while paused; game time
// stands still, so nothing jumps when play resumes.

#include <functional>
#include <vector>

#include "platform/context/engine_context.h"
#include "platform/scene/scene_manager.h"

namespace swish {

// Wall-clock seconds spent in each part of the frame, summed over the frames
// run while Engine::phaseTimes points at one (--bench). Nothing is measured,
// and no clock is read, while it is null.
struct FramePhaseTimes {
    double input = 0;       // 1: the input hook and the clocks hook
    double behaviours = 0;  // 2, 4, 5 and 6, and every FixedUpdate
    double physics = 0;     // 3: the physics steps with their trigger and collision events
    double upkeep = 0;      // 7: removal of destroyed objects, scene activation
    double draw = 0;        // 8: the draw hook
};

class Engine {
public:
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;
    static constexpr float kFixedStep = 0.02f;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine of this thread's context; aborts with a message when there is none.
    static Engine& current();
    static bool exists();

    SceneManager& scenes() { return scenes_; }
    Scene& activeScene() { return scenes_.activeScene(); }

    // Runs one frame of `frameSeconds` real seconds (clamped to 1/3 s).
    void Frame(float frameSeconds);

    // Pauses the next frame: called every frame by whatever covers play (the
    // settings panel, the advert card); play resumes in the first frame after
    // one in which nobody held it.
    void HoldPause() { pauseHeld_ = true; }
    // Whether the frame under way (or the last one) is paused.
    bool paused() const { return paused_; }

    // The player asked to leave the game (the settings panel's Quit): the loop
    // that runs the frames ends after this one, as on the window's close button.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Hooks of the backends (input, audio, drawing); empty in plain tests.
    std::function<void()> sampleInput;
    std::function<void(float dt)> advanceClocks;  // audio and other clocks, once per frame
    std::function<void(Scene&)> draw;

    // Where Frame adds its phase times; null (the default) measures nothing.
    FramePhaseTimes* phaseTimes = nullptr;

private:
    EngineContext& context_;  // the one current where the engine was made
    SceneManager scenes_;
    double accumulator_ = 0;
    bool pauseHeld_ = false;  // held during this frame: the next one is paused
    bool paused_ = false;
    bool quitRequested_ = false;
};

}  // namespace swish
