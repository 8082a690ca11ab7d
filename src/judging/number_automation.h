#pragma once
// src/judging/number_automation.h: turns a pop-up's combo number towards the camera.
//
// Sits on an object inside the pop-up template. On its first active frame it
// stands up along the line from the camera, turns half round about that line,
// and removes the whole pop-up (its parent) two seconds later.

#include "platform/scene/behaviour.h"

namespace swish {

class NumberAutomation : public Behaviour {
protected:
    void Start() override;
};

}  // namespace swish
