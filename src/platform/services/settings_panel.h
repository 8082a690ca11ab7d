#pragma once
// src/platform/services/settings_panel.h: the services' settings screen: two
// switches, sound and haptics, and a button that closes the panel. Each flip
// of a switch goes straight to the services (which store it and tell the app).
//
// Made by LocalServices on its canvas; it removes itself when closed. While it
// is open the match stands still (it holds the engine's pause), and the back
// key closes it as its Done button does. Quit leaves the game: everything is
// already saved, each write being on disk when it returns.

#include <functional>

#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class Button;
class Toggle;

class SettingsPanel : public Behaviour {
public:
    static constexpr char kObjectName[] = "Kesto_Settings";
    static constexpr char kSoundName[] = "Sound";
    static constexpr char kHapticsName[] = "Haptics";
    static constexpr char kCloseName[] = "Close";
    static constexpr char kQuitName[] = "Quit";
    static constexpr char kSheetName[] = "Sheet";

    SettingsPanel() { runsWhilePaused = true; }

    Ref<Toggle> SoundToggle;
    Ref<Toggle> HapticsToggle;
    Ref<Button> CloseButton;
    Ref<Button> QuitButton;

    // Where the switches report to (set by the services).
    std::function<void(bool)> onSound;
    std::function<void(bool)> onHaptics;

    // Binds the controls to the operations below; called once by the maker.
    void Bind();
    // Shows the given states without reporting them.
    void Refresh(bool soundOn, bool hapticsOn);
    // Forgets where to report (the services are going away).
    void Unbind();

    bool isOpen() const { return !closed_; }
    // The close button.
    void Close();
    // The quit button: the game ends after this frame.
    void Quit();

    void VisitRefs(RefVisitor& v) override { v(SoundToggle, HapticsToggle, CloseButton, QuitButton); }

protected:
    void Update() override;

private:
    bool closed_ = false;
};

}  // namespace swish
