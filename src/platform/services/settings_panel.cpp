#include "platform/services/settings_panel.h"

#include "platform/ui/button.h"
#include "platform/ui/toggle.h"

namespace swish {

void SettingsPanel::Bind() {
    // The listeners go through the panel, so a clone or an unbound panel never
    // reaches services that have gone.
    if (SoundToggle) SoundToggle->onValueChanged.AddListener([this](bool on) { if (onSound) onSound(on); });
    if (HapticsToggle) HapticsToggle->onValueChanged.AddListener([this](bool on) { if (onHaptics) onHaptics(on); });
    if (CloseButton) CloseButton->onClick.AddListener([this] { Close(); });
}

void SettingsPanel::Refresh(bool soundOn, bool hapticsOn) {
    if (SoundToggle) SoundToggle->SetIsOnWithoutNotify(soundOn);
    if (HapticsToggle) HapticsToggle->SetIsOnWithoutNotify(hapticsOn);
}

void SettingsPanel::Unbind() {
    onSound = nullptr;
    onHaptics = nullptr;
}

void SettingsPanel::Close() {
    if (closed_) return;
    closed_ = true;
    Destroy(gameObject());
}

}  // namespace swish
