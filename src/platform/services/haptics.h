#pragma once
// src/platform/services/haptics.h: short vibrations of the device.
//
//     Haptics::current().Haptic(HapticTypes::MediumImpact);   // a basket
//     Haptics::current().Vibrate();                            // a plain buzz
//
// One backend runs at a time in each game (engine context): the app installs it
// with Use() (on the desktop a connected gamepad rumbles; tests install a
// RecordingHaptics). With none installed, calls do nothing. While haptics are switched off in the settings
// screen (SetEnabled(false)) nothing reaches the backend.

namespace swish {

// The ten preset kinds of haptic.
enum class HapticTypes {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None,
};
inline constexpr int kHapticTypeCount = 10;

// The kind's name as the test panel shows it: "Selection", "MediumImpact", "None"…
const char* HapticName(HapticTypes type);

class Haptics {
public:
    virtual ~Haptics() = default;

    // A plain vibration of the device.
    void Vibrate();
    // A haptic of a preset kind. On a device without haptics, `defaultToRegularVibrate`
    // asks for a plain vibration instead; otherwise nothing happens there. Kind None
    // is a request like any other and plays nothing.
    void Haptic(HapticTypes type, bool defaultToRegularVibrate = false);

    // Off: every call is dropped (the player's setting).
    void SetEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }

    // The installed backend, or a silent one when there is none.
    static Haptics& current();
    // Installs `haptics` (the caller keeps ownership); nullptr goes back to silence.
    static void Use(Haptics* haptics);

protected:
    // The device's side; reached only while enabled.
    virtual void PlayVibration() = 0;
    virtual void PlayHaptic(HapticTypes type, bool defaultToRegularVibrate) = 0;

private:
    bool enabled_ = true;
};

}  // namespace swish
