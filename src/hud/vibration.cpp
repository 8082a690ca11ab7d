/*
 * SetVib only stores the chosen kind in hp and Vibrate plays it later; until a valid choice is
 * made, hp stays None.
 */
#include "hud/vibration.h"

#include "platform/ui/dropdown.h"
#include "platform/ui/text.h"

namespace swish {

void Vibration::VibrateFunction() {
    Haptics::current().Vibrate();
    if (text) text->text = "Vibrate Function";
}

void Vibration::Vibrate() {
    Haptics::current().Haptic(hp, false);
    if (text) text->text = HapticName(hp);
}

void Vibration::SetVib() {
    if (!dropdown) return;
    const int index = dropdown->value();
    // Without this check, the table read below could run out of bounds.
    if (index < 0 || index >= kHapticTypeCount) return;
    hp = kDropdownKinds[index];
}

void Vibration::OpenClose() {
    if (tester) tester->SetActive(!tester->activeSelf());
}

}  // namespace swish
