#pragma once
// A component with game logic: the engine calls its hooks in the frame order.
//
// Frame order: Awake (once, when first active) → Start (once, before the first
// update) → FixedUpdate per physics step, then that step's trigger and collision
// events → Update → routines and delayed calls → LateUpdate. See Engine::Frame.

#include <functional>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/routine.h"

namespace swish {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    Behaviour() = default;
    // A clone starts afresh: no routines, no pending calls, not yet started.
    Behaviour(const Behaviour& other)
        : Component(other), enabled(other.enabled), runsWhilePaused(other.runsWhilePaused) {}

    bool enabled = true;
    // Goes on while the match is paused (a panel over play, the advert card):
    // such a behaviour times itself with deltaTime, which keeps running while
    // game time stands still. Everything else waits.
    bool runsWhilePaused = false;
    bool isActiveAndEnabled() const { return enabled && gameObject() && gameObject()->activeInHierarchy(); }

    // Runs the routine now up to its first wait; the engine resumes it later.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();
    // Calls `call` in the routine step of the first frame at least `delay` seconds from now.
    void Invoke(std::function<void()> call, float delay);
    void CancelInvoke() { delayed_.clear(); }
    bool IsInvoking() const { return !delayed_.empty(); }

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class BehaviourHooks;
    struct DelayedCall {
        double dueAt;
        std::function<void()> call;
    };
    void RunRoutines(long long frame, double time);

    std::vector<Routine> routines_;
    std::vector<DelayedCall> delayed_;
    bool awoken_ = false;
    bool started_ = false;
};

// The engine rooms' door to the protected hooks (physics delivers events through it).
class BehaviourHooks {
public:
    static void TriggerEnter(Behaviour& b, Collider& other) { b.OnTriggerEnter(other); }
    static void CollisionEnter(Behaviour& b, const Collision& c) { b.OnCollisionEnter(c); }
    static bool started(const Behaviour& b) { return b.started_; }
};

}  // namespace swish
