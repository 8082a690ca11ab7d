#pragma once
// src/platform/services/gamepad_haptics.h: haptics on the desktop. A connected
// game controller rumbles; without one every call does nothing.
//
// A pad counts as a device with haptics: each preset kind is a short rumble of
// its own strength and length, so the fall-back to a plain vibration never
// applies. The first connected controller is used; a pad plugged in later is
// picked up at the next call (SDL notices it while the app pumps its events).

#include <cstdint>

#include "platform/services/haptics.h"

struct _SDL_GameController;

namespace swish {

class GamepadHaptics final : public Haptics {
public:
    // With `lookForPads` false (a headless run: nobody holds a pad) no controller
    // is ever opened, and the start does not wait for the controller subsystem.
    explicit GamepadHaptics(bool lookForPads = true);
    ~GamepadHaptics() override;
    GamepadHaptics(const GamepadHaptics&) = delete;
    GamepadHaptics& operator=(const GamepadHaptics&) = delete;

    // True while a controller is open.
    bool padConnected();

    // One rumble: strengths of the low- and high-frequency motors (0 to 0xFFFF) and its length.
    struct Rumble {
        std::uint16_t low;
        std::uint16_t high;
        std::uint32_t milliseconds;
    };
    // The rumble a preset kind plays (None: all zero) and the plain vibration's.
    static Rumble RumbleFor(HapticTypes type);
    static constexpr Rumble kPlainVibration{0xFFFF, 0xFFFF, 400};

protected:
    void PlayVibration() override;
    void PlayHaptic(HapticTypes type, bool defaultToRegularVibrate) override;

private:
    void Play(const Rumble& r);
    // Opens the first controller if none is open (or the open one was unplugged).
    _SDL_GameController* Pad();

    _SDL_GameController* pad_ = nullptr;
    bool startedSubsystem_ = false;   // we called SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER)
};

}  // namespace swish
