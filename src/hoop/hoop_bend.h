#pragma once
// src/hoop/hoop_bend.h: makes a hoop part wobble when a ball hits it.
//
// Sits on the part that balls hit ("Model"); its parent ("HoopPivot") carries
// the animator with the "Bend" trigger clip that does the wobble.

#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class Animator;

class HoopBend : public Behaviour {
public:
    void VisitRefs(RefVisitor& v) override { v(a); }

protected:
    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    Ref<Animator> a;  // the parent's animator, taken at start
};

}  // namespace swish
