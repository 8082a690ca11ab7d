#pragma once
// src/hoop/hoop_automation.h: a finished hoop's departure.
//
// Only the flag the throwers set so far; the rise and removal join this class
// with the hoop effects.

#include "platform/scene/behaviour.h"

namespace swish {

class HoopAutomation : public Behaviour {
public:
    bool Start_Automation = false;  // the hoop is to rise away; set once by its side's thrower, never cleared
};

}  // namespace swish
