#pragma once

// Sums the playing voices into one mono stream at AudioClip::kSampleRate.
//
// Two threads use it: the main thread starts and stops voices, the audio thread
// pulls samples with Mix(). One mutex guards the voice list; Mix() holds it for
// one buffer (a few hundred frames times a handful of voices), the main thread
// only for a list edit.
//
// The mixer's clock is the sample clock: a voice ends when Mix() has read its
// last sample. The game's "is playing" follows game time instead and lives in
// AudioDevice.

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace swish {

class Mixer {
public:
    // Output is mono: one float per frame.
    static constexpr int kChannels = 1;
    // A stopped voice fades out over this many frames (about 6 ms) instead of being cut.
    static constexpr int kStopFadeFrames = 256;

    // Starts `clip` from its first sample. volume is clamped to [0, 1].
    // Returns a voice id > 0, or 0 for a null or empty clip. Ids are unique across every mixer
    // of the process and never reused, so a stale id can never stop someone else's sound.
    int Play(AudioClipRef clip, float volume = 1.0f, bool loop = false);

    // Ends the voice now: IsPlaying turns false at once, and the sound fades over
    // kStopFadeFrames so a cut-off never clicks. Unknown or finished ids are ignored.
    void Stop(int voice);
    void StopAll();

    // True until Mix() has consumed the voice's last sample (never, when looping) or it is stopped.
    bool IsPlaying(int voice) const;

    // Changes a playing voice's volume (clamped to [0, 1]).
    void SetVolume(int voice, float volume);

    // Writes `frames` mono samples to `out` (overwrites, does not add) and advances every voice.
    // The sum is scaled by the master volume and softly limited to (-1, 1).
    // When muted the output is zeros but voices still advance, so they stay in step with the game.
    void Mix(float* out, int frames);

    // Advances every voice by `frames` exactly as Mix() would, without making the sound:
    // for runs where nobody listens.
    void Skip(int frames);

    void SetMasterVolume(float volume);   // clamped to [0, 1]
    float masterVolume() const;
    void SetMuted(bool muted);
    bool muted() const;

    // Voices being mixed: playing ones plus stopped ones still fading out.
    int voiceCount() const;
    // Total frames written by Mix() since construction; tells whether a sound card is pulling.
    std::int64_t mixedFrames() const;

    // The limiter applied to the sum: identity up to 0.8, then a tanh shoulder that
    // approaches 1 with a continuous slope (in float it touches 1 only for sums past ~4).
    // Public so tests can check its shape.
    static float SoftClip(float x);

private:
    struct Voice {
        int id = 0;
        AudioClipRef clip;
        float volume = 1.0f;
        bool loop = false;
        int position = 0;   // next frame to read
        int fadeLeft = -1;  // frames of stop fade still to play; -1 while playing normally
    };

    Voice* FindLocked(int voice);
    const Voice* FindLocked(int voice) const;

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    float masterVolume_ = 1.0f;
    bool muted_ = false;
    std::int64_t mixedFrames_ = 0;
};

}  // namespace swish
