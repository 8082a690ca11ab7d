#pragma once
// src/hoop/hoop_automation.h: a finished side's hoop rises away.
//
// Sits on the root of the player's hoop and of the bot's hoop. Once that side's
// thrower sets `Start_Automation`, the hoop lets go: its rim stops colliding,
// its body turns dynamic with gravity off and rotation frozen, its stand stays
// where it is, and an upward push every frame lifts it away until it is gone
// above height 100.

#include "platform/scene/behaviour.h"

namespace swish {

class GameObject;

class HoopAutomation : public Behaviour {
public:
    // A side's course is done: its hoop's click colliders leave the aim (back
    // to the default layer) and the hoop's HoopAutomation, if it has one, starts.
    static void Depart(GameObject& hoop);

    // The hoop is to rise away; set by its side's thrower, never cleared.
    bool Start_Automation = false;

    static constexpr float kLiftForce = 5.0f;      // newtons, world up, once per frame
    static constexpr float kRemoveHeight = 100.0f;  // world units

protected:
    void Update() override;

private:
    // One-time physics set-up of the departure.
    void SetRigidbody();
    // The frame's upward push.
    void AddForce();

    bool setRigid = true;  // the one-time set-up is still to do
};

}  // namespace swish
