#pragma once
// src/judging/number_automation.h: turns a pop-up's combo number towards the camera.
//
// Sits on an object inside the pop-up template. On its first active frame it
// turns to face the camera, upright and readable, and removes the whole pop-up
// (its parent) two seconds later.

#include "platform/scene/behaviour.h"

namespace swish {

class NumberAutomation : public Behaviour {
protected:
    void Start() override;
};

}  // namespace swish
