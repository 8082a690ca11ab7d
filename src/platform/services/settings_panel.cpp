#include "platform/services/settings_panel.h"

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"

namespace swish {

void SettingsPanel::Bind() {
    // The listeners go through the panel, so a clone or an unbound panel never
    // reaches services that have gone.
    if (SoundToggle) SoundToggle->onValueChanged.AddListener([this](bool on) { if (onSound) onSound(on); });
    if (HapticsToggle) HapticsToggle->onValueChanged.AddListener([this](bool on) { if (onHaptics) onHaptics(on); });
    if (CloseButton) CloseButton->onClick.AddListener([this] { Close(); });
    if (QuitButton) QuitButton->onClick.AddListener([this] { Quit(); });
}

void SettingsPanel::Update() {
    if (closed_) return;
    if (Input::GetBackButtonDown()) {
        Close();
        return;
    }
    Engine::current().HoldPause();  // the match waits while the panel is up
}

void SettingsPanel::Refresh(bool soundOn, bool hapticsOn) {
    if (SoundToggle) SoundToggle->SetIsOnWithoutNotify(soundOn);
    if (HapticsToggle) HapticsToggle->SetIsOnWithoutNotify(hapticsOn);
}

void SettingsPanel::Unbind() {
    onSound = nullptr;
    onHaptics = nullptr;
}

void SettingsPanel::Quit() {
    Close();
    Engine::current().RequestQuit();
}

void SettingsPanel::Close() {
    if (closed_) return;
    closed_ = true;
    Destroy(gameObject());
}

}  // namespace swish
