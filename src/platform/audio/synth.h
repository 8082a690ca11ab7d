#pragma once

// A small kit for synthesising sounds in code: noise, filters, envelopes,
// struck partials, a formant voice, plucked notes, and the step that turns a
// finished buffer into a clip. Which sounds a game has, and how each is built
// from these pieces, is the game's own business (its sound catalogue).
//
// Times are in seconds, frequencies in Hz, amplitudes linear. A sound is built
// by adding layers into one buffer of silence, then finished:
//
//     std::vector<float> s = Synth::Silence(0.3f);
//     Synth::AddThump(s, 0.0f, 180.0f, 90.0f, 0.03f, 0.8f, 0.002f, 0.06f);
//     Synth::AddNoiseBurst(s, 0xB0Bu, 0.0f, 2500.0f, 1.2f, 0.5f, 0.0005f, 0.004f);
//     AudioClipRef boom = Synth::Finish("Boom", std::move(s), 0.7f);
//
// Every piece is deterministic: noise comes from the seed it is given, so the
// same calls give the same samples on every run and every machine.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace swish::Synth {

inline constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
inline constexpr double kTwoPi = 6.283185307179586;
// Every partial and filter stays below this, well clear of the Nyquist frequency.
inline constexpr float kNyquistGuard = 0.45f * kRate;

// Frames in `seconds` (rounded to the nearest).
int Frames(float seconds);

// --- Envelopes ----------------------------------------------------------------

// Smoothstep: an S-shaped 0 → 1 ramp with zero slope at both ends (x clamped to [0, 1]).
float Smooth(float x);
// Rises smoothly from 0 at t0 to 1 at t1.
float Rise(float t, float t0, float t1);
// A struck envelope: smooth attack over `attack` seconds, then exponential decay with time constant tau.
float Hit(float t, float attack, float tau);

// --- Noise and filters --------------------------------------------------------

// Deterministic white noise in [-1, 1) (xorshift32); each layer has its own seed.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
    float Uniform() { return 0.5f * (Next() + 1.0f); }   // [0, 1)

private:
    std::uint32_t state_;
};

// A slow random wander in [-1, 1]: fresh random targets every `period` seconds, joined smoothly.
// Gives a voice its unsteady pitch and a flame its flicker. Read it at rising times.
class Wander {
public:
    Wander(std::uint32_t seed, float period) : noise_(seed), period_(period), a_(noise_.Next()), b_(noise_.Next()) {}
    float At(float t) {
        while (t >= static_cast<float>(next_) * period_) {
            a_ = b_;
            b_ = noise_.Next();
            ++next_;
        }
        const float u = (t - static_cast<float>(next_ - 1) * period_) / period_;
        return a_ + (b_ - a_) * Smooth(u);
    }

private:
    Noise noise_;
    float period_;
    float a_, b_;
    int next_ = 1;
};

// Second-order filter (the usual cookbook biquads), transposed direct form II. The frequency
// is kept within [20 Hz, kNyquistGuard], the quality at 0.1 or more. It is written
// whole in this header: a filter set to a fixed frequency has its coefficients worked out by
// the compiler, so a sound's samples come out the same to the last bit wherever its maker lives.
class Biquad {
public:
    // Band-pass with 0 dB at the centre.
    void SetBandPass(float hz, float q) {
        const Coefficients c = Prepare(hz, q);
        Set(c.alpha, 0.0f, -c.alpha, 1.0f + c.alpha, -2.0f * c.cosw, 1.0f - c.alpha);
    }
    void SetLowPass(float hz, float q) {
        const Coefficients c = Prepare(hz, q);
        const float b = (1.0f - c.cosw) * 0.5f;
        Set(b, 2.0f * b, b, 1.0f + c.alpha, -2.0f * c.cosw, 1.0f - c.alpha);
    }
    void SetHighPass(float hz, float q) {
        const Coefficients c = Prepare(hz, q);
        const float b = (1.0f + c.cosw) * 0.5f;
        Set(b, -2.0f * b, b, 1.0f + c.alpha, -2.0f * c.cosw, 1.0f - c.alpha);
    }
    float Process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    struct Coefficients {
        float cosw, alpha;
    };
    static Coefficients Prepare(float hz, float q) {
        hz = std::clamp(hz, 20.0f, kNyquistGuard);
        const float w = static_cast<float>(kTwoPi) * hz / kRate;
        return {std::cos(w), std::sin(w) / (2.0f * std::max(q, 0.1f))};
    }
    void Set(float b0, float b1, float b2, float a0, float a1, float a2) {
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = a1 / a0;
        a2_ = a2 / a0;
    }
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float z1_ = 0.0f, z2_ = 0.0f;
};

// --- Layers -------------------------------------------------------------------

// A buffer of `seconds` of silence to add layers into.
std::vector<float> Silence(float seconds);

// One damped sinusoidal partial: frequency, amplitude, decay time constant.
struct Mode {
    float hz;
    float amp;
    float tau;
};

// Adds struck partials starting at `start`; each rings with its own decay. Partials too high
// for the sample rate are left out rather than folded back as aliases.
void AddModes(std::vector<float>& out, float start, float attack, const std::vector<Mode>& modes);

// A sine whose pitch falls from hzStart towards hzEnd (time constant drop): the "boom" of a
// struck body, whose pitch sags as the impact relaxes.
void AddThump(std::vector<float>& out, float start, float hzStart, float hzEnd, float drop, float amp,
              float attack, float tau);

// A burst of band-passed noise: clicks, slaps, taps, stop consonants.
void AddNoiseBurst(std::vector<float>& out, std::uint32_t seed, float start, float hz, float q, float amp,
                   float attack, float tau);

// Band-passed noise with a smooth swell-and-fade from `start` to `end`: fricatives (s) and
// breathy releases.
void AddHiss(std::vector<float>& out, std::uint32_t seed, float start, float end, float hz, float q, float amp,
             float attack, float release);

// A bright plucked-brass note: sawtooth-like harmonics whose upper partials die away first,
// so each note starts with a shine and mellows; a soft release after `length` seconds.
void AddNote(std::vector<float>& out, float start, float hz, float length, float amp);

// A tiny metallic glint: three inharmonic partials, very short.
void AddGlint(std::vector<float>& out, float start, float hz, float amp);

// Crackle: sparse random pops between `start` and `end`, about `perSecond` of them, each a tiny
// ringing click (burning wood, fuse sparks); `envelope` maps the way through (0..1) to a level.
void AddCrackle(std::vector<float>& out, std::uint32_t seed, float start, float end, float perSecond, float hz,
                float amp, float (*envelope)(float u));

// --- Formant voice ------------------------------------------------------------
//
// A voiced sound is a pulse train at the pitch f0 whose harmonics are shaped by
// the resonances of the vocal tract (the formants F1..F4); the vowel is the
// pattern of formant frequencies, so gliding them between targets speaks. The
// tract is modelled as a cascade of four resonators, which gives each vowel its
// natural formant levels by itself. Harmonics are added directly (no aliasing,
// and any formant path is stable), and a little breath noise shaped by the same
// formants is mixed in. The same voice, with no breath and narrower formants,
// makes a muted horn.

struct VoiceKey {
    float t;                   // seconds from the voice's start
    float f1, f2, f3, f4;      // formant frequencies, Hz
    float amp;                 // loudness of the voicing, 0..1 (RMS relative to a full vowel)
    float breath;              // breath noise relative to voicing
    float open;                // 0..1: lips and nose; low muffles the highs (a "w", a nasal hum)
};

struct PitchKey {
    float t;
    float hz;
};

struct VoiceSettings {
    float tilt = 0.7f;                                    // source harmonic k weighs k^-tilt (a shout is bright)
    std::array<float, 4> bandwidth{130, 150, 200, 280};   // formant bandwidths, Hz (wide: an open, loud voice)
    float vibratoHz = 5.5f;
    float vibrato = 0.012f;                               // vibrato depth, fraction of f0
    float jitter = 0.015f;                                // slow pitch wander, fraction of f0
    float breathBase = 1.0f;                              // scales every key's breath
    std::uint32_t seed = 1;
};

// Speaks from `start` until the last key: formants and loudness glide between `keys`, the
// pitch between `pitch` (both in rising time, each at least one key).
void AddVoice(std::vector<float>& out, float start, const std::vector<VoiceKey>& keys,
              const std::vector<PitchKey>& pitch, const VoiceSettings& v);

// --- Finishing ----------------------------------------------------------------

// Makes the finished buffer into a clip: removes any DC offset, fades the first millisecond in
// and the last `fadeOut` seconds out with raised-cosine ramps (so starting, stopping and looping
// never click), and scales the peak to `peak`.
AudioClipRef Finish(const char* name, std::vector<float> s, float peak, float fadeOut = 0.012f);

}  // namespace swish::Synth
