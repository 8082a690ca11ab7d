#pragma once

// The game's view of the sound output. Two backends: SdlAudioDevice (a sound card,
// or silence when none opens) and HeadlessAudioDevice (no device at all); the game
// cannot tell which one runs.
//
// Game clock rule: whether a voice "is playing" is decided by game time, not by how
// many samples a sound card has eaten. The engine calls Advance(dt) once per frame
// with the frame time; a one-shot voice plays for exactly its clip's length of
// advanced time, a looping one until stopped. So a headless run, a silent fallback
// and a real window all agree, frame for frame.
//
// Wiring (the app does this once): create one device, then
//     engine.advanceClocks = [&audio](float dt) { audio.Advance(dt); };
// The newest living device of the game (its engine context) is AudioDevice::current();
// sound sources reach it there.
//
// Threads: every call here is for the main thread. Only the mixer is shared with the
// audio thread, and it guards itself.

#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"

namespace swish {

class AudioDevice {
public:
    // A one-shot voice counts as finished once its advanced time is within this many
    // seconds of the clip length, so summing frame times in floating point cannot add a frame.
    static constexpr double kEndTolerance = 1e-6;

    // A new device becomes current(); when it dies, the one current before it is again.
    AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    virtual ~AudioDevice();

    // The device sound sources play on, or nullptr when none exists (then nothing sounds
    // and nothing is playing).
    static AudioDevice* current();

    // Starts `clip` from its beginning at the current game time. volume is clamped to [0, 1].
    // Returns a voice id > 0, or 0 for a null or empty clip (which never plays).
    int Play(AudioClipRef clip, float volume = 1.0f, bool loop = false);

    // Ends a voice at once; unknown and finished ids are ignored.
    void Stop(int voice);
    void StopAll();

    // True while the voice's advanced game time is shorter than its clip (always, when looping),
    // until it is stopped.
    bool IsPlaying(int voice) const;

    // Changes a playing voice's volume (clamped to [0, 1]).
    void SetVolume(int voice, float volume);

    // Moves the game clock on by `seconds` (negative counts as 0). Call once per frame.
    void Advance(float seconds);

    // Seconds of game time advanced since construction.
    double time() const { return time_; }

    // Voices that are playing by the game clock.
    int playingCount() const { return static_cast<int>(voices_.size()); }

    // Whole-output controls, used by the settings panel's sound switch.
    void SetMasterVolume(float volume) { mixer_.SetMasterVolume(volume); }
    float masterVolume() const { return mixer_.masterVolume(); }
    void SetMuted(bool muted) { mixer_.SetMuted(muted); }
    bool muted() const { return mixer_.muted(); }

    // True when a sound card pulls samples from the mixer. When false, Advance() drains the
    // mixer itself so its voices end in step with the game clock.
    virtual bool outputOpen() const = 0;

    // A short human-readable description of the backend, for logs ("headless", "sdl: pulseaudio").
    virtual const char* backendName() const = 0;

    // The run is ending: a sound card may start closing now, alongside whatever else
    // closes (a window), instead of in the destructor. Nothing sounds from then on;
    // the game clock goes on as without a card.
    virtual void BeginClosing() {}

    // The mixer the output pulls from (the SDL callback reads it on the audio thread).
    Mixer& mixer() { return mixer_; }

private:
    struct Voice {
        int id = 0;
        double elapsed = 0.0;   // seconds of game time since Play
        double length = 0.0;    // clip length in seconds
        bool loop = false;
    };

    void DrainMixer(float seconds);

    Mixer mixer_;
    AudioDevice* previous_ = nullptr;   // current() before this one was made
    std::vector<Voice> voices_;
    double time_ = 0.0;
    double drainCarry_ = 0.0;   // fraction of a frame left over by DrainMixer
};

}  // namespace swish
