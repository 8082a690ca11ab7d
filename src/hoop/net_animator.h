#pragma once
// src/hoop/net_animator.h: swings a net for half a second when something passes into it.
//
// Sits on the net's root beside its animator and its trigger. Any collider
// counts; an entry during a swing is ignored and does not extend it.

#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class Animator;

class NetAnimator : public Behaviour {
public:
    static constexpr float kSwingSeconds = 0.5f;

    Ref<Animator> animator;  // the net's own, taken at start
    bool wait = false;       // a swing is running
    float timer = 0.0f;      // seconds since the swing began

    void VisitRefs(RefVisitor& v) override { v(animator); }

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace swish
