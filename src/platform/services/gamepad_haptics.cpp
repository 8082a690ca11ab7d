/*
 * Turns haptic requests into controller rumbles through SDL. A request becomes a Rumble, from the
 * preset table or the plain constant, and Play() sends it to the pad that Pad() finds at that
 * moment. The pad handle is kept between calls and replaced once SDL reports it detached.
 */
#include "platform/services/gamepad_haptics.h"

#include <SDL.h>

namespace swish {

GamepadHaptics::GamepadHaptics(bool lookForPads) {
    // No controller subsystem is not an error: the desktop simply has no motor.
    startedSubsystem_ = lookForPads && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

GamepadHaptics::~GamepadHaptics() {
    if (pad_) SDL_GameControllerClose(pad_);
    // SDL counts subsystem starts, so this quits only to match a start that succeeded here.
    if (startedSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* GamepadHaptics::Pad() {
    // Covers both a run that looks for no pads and a failed subsystem start.
    if (!startedSubsystem_) return nullptr;
    if (pad_ && SDL_GameControllerGetAttached(pad_)) return pad_;
    if (pad_) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
    }
    // Joysticks without a controller mapping are skipped, and a failed open moves on to the next
    // index. With none opened, pad_ stays null and the next call scans again.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if ((pad_ = SDL_GameControllerOpen(i))) break;
    }
    return pad_;
}

bool GamepadHaptics::padConnected() { return Pad() != nullptr; }

GamepadHaptics::Rumble GamepadHaptics::RumbleFor(HapticTypes type) {
    // Taps are short and bright (the high motor), knocks heavier and longer
    // (the low motor); a phone's success and failure patterns become one pulse.
    switch (type) {
        case HapticTypes::Selection: return {0x0000, 0x3000, 20};
        case HapticTypes::Success: return {0x4000, 0x8000, 120};
        case HapticTypes::Warning: return {0x8000, 0x6000, 150};
        case HapticTypes::Failure: return {0xC000, 0x4000, 250};
        case HapticTypes::LightImpact: return {0x2000, 0x5000, 30};
        case HapticTypes::MediumImpact: return {0x5000, 0x8000, 45};
        case HapticTypes::HeavyImpact: return {0xA000, 0xA000, 60};
        case HapticTypes::RigidImpact: return {0x3000, 0xFFFF, 25};
        case HapticTypes::SoftImpact: return {0x6000, 0x2000, 60};
        case HapticTypes::None: return {0, 0, 0};
    }
    return {0, 0, 0};
}

void GamepadHaptics::Play(const Rumble& r) {
    // Kind None ends here, before any search for a pad.
    if (r.milliseconds == 0) return;
    if (SDL_GameController* pad = Pad()) SDL_GameControllerRumble(pad, r.low, r.high, r.milliseconds);
}

void GamepadHaptics::PlayVibration() { Play(kPlainVibration); }

void GamepadHaptics::PlayHaptic(HapticTypes type, bool) { Play(RumbleFor(type)); }

}  // namespace swish
