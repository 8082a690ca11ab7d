#pragma once
// src/hud/vibration.h: the developer's haptics test panel.
//
// Pick a haptic kind in the dropdown (SetVib), feel it (Vibrate), or feel a
// plain vibration (VibrateFunction); the label names what was played. The
// dropdown's ten entries map to kinds by the table in SetVib.

#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"
#include "platform/services/haptics.h"

namespace swish {

class Dropdown;
class Text;

class Vibration : public Behaviour {
public:
    // ----- Scene settings -----
    Ref<GameObject> tester;      // the panel OpenClose shows and hides
    Ref<Dropdown> dropdown;      // ten entries, index 0 to 9
    Ref<Text> text;              // names what was played

    // ----- Bound to the panel's controls -----
    void VibrateFunction();      // a plain vibration
    void Vibrate();              // a haptic of the chosen kind, with no plain fallback
    void SetVib();               // the kind for the dropdown's index; outside 0..9 changes nothing
    void OpenClose();            // shows the panel if hidden, hides it if shown

    // The kind each dropdown entry plays.
    static constexpr HapticTypes kDropdownKinds[kHapticTypeCount] = {
        HapticTypes::None,        HapticTypes::MediumImpact, HapticTypes::Success,
        HapticTypes::SoftImpact,  HapticTypes::Failure,      HapticTypes::HeavyImpact,
        HapticTypes::LightImpact, HapticTypes::MediumImpact, HapticTypes::RigidImpact,
        HapticTypes::Selection,
    };

    HapticTypes kind() const { return hp; }

    void VisitRefs(RefVisitor& v) override { v(tester, dropdown, text); }

private:
    HapticTypes hp = HapticTypes::None;
};

}  // namespace swish
