#pragma once
// A component with game logic: the engine calls its hooks in the frame order.
//
// Frame order: Awake (once, when first active) → Start (once, before the first
// update) → FixedUpdate per physics step, then that step's trigger and collision
// events → Update → routines and delayed calls → LateUpdate. See Engine::Frame.
//
// Most behaviours have nothing to do in some of the per-frame passes (a button
// has no FixedUpdate, a score label no LateUpdate). The empty hooks of this
// class note, the first time they run, that the behaviour's class left them
// alone, and the scene leaves the behaviour out of that pass from then on. So
// the per-frame hooks are private here: a class overrides them, and never
// calls them on this class. A behaviour with nothing to do for a while (a sound
// that is not playing) rests from a pass until it is told to take part again,
// and one on an inactive object is left out until the object is active again.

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
    // (It is of the same class, so it has the same hooks.)
    Behaviour(const Behaviour& other)
        : Component(other), enabled(other.enabled), runsWhilePaused(other.runsWhilePaused),
          emptyHooks_(other.emptyHooks_) {}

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

    // The per-frame hooks, as bits (which ones a behaviour's class left empty).
    enum Hook : unsigned char { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    // Whether this behaviour's class is known to leave `hook` empty.
    bool leavesEmpty(Hook hook) const { return (emptyHooks_ & hook) != 0; }

protected:
    // Leaves the `hook` pass, from the end of the pass running now, until TakePart.
    void RestFrom(Hook hook) { restingHooks_ |= hook; }
    // Takes part in the `hook` pass again (in the pass running now, if this
    // behaviour comes after the one being run, as if it had never left).
    void TakePart(Hook hook);

    virtual void Awake() {}
    virtual void Start() {}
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
    Behaviour* AsBehaviour() override { return this; }
    virtual void Update() { emptyHooks_ |= kUpdate; }
    virtual void FixedUpdate() { emptyHooks_ |= kFixedUpdate; }
    virtual void LateUpdate() { emptyHooks_ |= kLateUpdate; }
    void RunRoutines(long long frame, double time);
    bool waits() const { return !routines_.empty() || !delayed_.empty(); }
    // A routine or a delayed call was just added: the scene's routine step must visit us.
    void NoteWaiting();

    std::vector<Routine> routines_;
    std::vector<DelayedCall> delayed_;
    long long order_ = 0;  // place in the scene's creation order (set when it joins the scene)
    unsigned char emptyHooks_ = 0;
    unsigned char restingHooks_ = 0;  // the hooks it rests from, until it takes part again
    unsigned char listedIn_ = 0;      // the passes whose lists hold it
    bool awoken_ = false;
    bool started_ = false;
    bool listedAsWaiting_ = false;  // in the scene's list of behaviours with routines or calls
};

// The engine rooms' door to the protected hooks (physics delivers events through it).
class BehaviourHooks {
public:
    static void TriggerEnter(Behaviour& b, Collider& other) { b.OnTriggerEnter(other); }
    static void CollisionEnter(Behaviour& b, const Collision& c) { b.OnCollisionEnter(c); }
    static bool started(const Behaviour& b) { return b.started_; }
};

}  // namespace swish
