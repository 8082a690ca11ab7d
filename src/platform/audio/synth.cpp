#include "platform/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/math/mathf.h"

namespace swish::Synth {

namespace {

// ---------------------------------------------------------------------------
// A small kit of signal pieces. Times are in seconds, frequencies in Hz,
// amplitudes linear. Every clip is built by adding layers into one buffer.
// ---------------------------------------------------------------------------

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr double kTwoPi = 6.283185307179586;
constexpr float kNyquistGuard = 0.45f * kRate;   // keep every partial and filter below this

int Frames(float seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// Smoothstep: an S-shaped 0 → 1 ramp with zero slope at both ends.
float Smooth(float x) {
    x = Mathf::Clamp01(x);
    return x * x * (3.0f - 2.0f * x);
}

// Rises smoothly from 0 at t0 to 1 at t1.
float Rise(float t, float t0, float t1) { return Smooth((t - t0) / (t1 - t0)); }

// A struck envelope: smooth attack over `attack` seconds, then exponential decay with time constant tau.
float Hit(float t, float attack, float tau) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return Smooth(t / attack);
    return std::exp(-(t - attack) / tau);
}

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
// Gives a voice its unsteady pitch and a flame its flicker.
class Wander {
public:
    Wander(std::uint32_t seed, float period) : noise_(seed), period_(period), a_(noise_.Next()), b_(noise_.Next()) {}
    float At(float t) {
        while (t >= next_ * period_) {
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

// Second-order filter (the usual cookbook biquads), transposed direct form II.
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

// A buffer of `seconds` of silence to add layers into.
std::vector<float> Silence(float seconds) { return std::vector<float>(static_cast<size_t>(Frames(seconds)), 0.0f); }

// One damped sinusoidal partial: frequency, amplitude, decay time constant.
struct Mode {
    float hz;
    float amp;
    float tau;
};

// Adds struck partials starting at `start`; each rings with its own decay. Partials too high
// for the sample rate are left out rather than folded back as aliases.
void AddModes(std::vector<float>& out, float start, float attack, const std::vector<Mode>& modes) {
    const int first = Frames(start);
    const int attackFrames = std::max(Frames(attack), 1);
    for (const Mode& m : modes) {
        if (m.hz >= kNyquistGuard) continue;
        // The partial is a point turning on the unit circle, (cos, sin) of n·step, and after the
        // attack its envelope shrinks by a fixed factor per frame: exp(-1 / (tau · rate)).
        const double step = kTwoPi * m.hz / kRate;
        const double c = std::cos(step), sn = std::sin(step);
        const double shrink = std::exp(-1.0 / (static_cast<double>(m.tau) * kRate));
        double x = 1.0, y = 0.0, env = 1.0;
        for (int i = first; i < static_cast<int>(out.size()); ++i) {
            const int n = i - first;
            double level = env;
            if (n < attackFrames) level = Smooth(static_cast<float>(n) / static_cast<float>(attackFrames));
            else env *= shrink;
            if (env < 1e-5) break;
            out[i] += static_cast<float>(m.amp * level * y);
            const double nx = x * c - y * sn;
            y = x * sn + y * c;
            x = nx;
        }
    }
}

// A sine whose pitch falls from hzStart towards hzEnd (time constant drop): the "boom" of a
// struck body, whose pitch sags as the impact relaxes.
void AddThump(std::vector<float>& out, float start, float hzStart, float hzEnd, float drop, float amp,
              float attack, float tau) {
    double phase = 0.0;
    for (int i = Frames(start); i < static_cast<int>(out.size()); ++i) {
        const float t = static_cast<float>(i - Frames(start)) / kRate;
        const float env = Hit(t, attack, tau);
        if (t > attack && env < 1e-5f) break;
        const float hz = hzEnd + (hzStart - hzEnd) * std::exp(-t / drop);
        phase += kTwoPi * hz / kRate;
        out[i] += amp * env * static_cast<float>(std::sin(phase));
    }
}

// A burst of band-passed noise: clicks, slaps, taps, stop consonants.
void AddNoiseBurst(std::vector<float>& out, std::uint32_t seed, float start, float hz, float q, float amp,
                   float attack, float tau) {
    Noise noise(seed);
    Biquad band;
    band.SetBandPass(hz, q);
    for (int i = Frames(start); i < static_cast<int>(out.size()); ++i) {
        const float t = static_cast<float>(i - Frames(start)) / kRate;
        const float env = Hit(t, attack, tau);
        if (t > attack && env < 1e-5f) break;
        out[i] += amp * env * band.Process(noise.Next());
    }
}

// Makes the finished buffer into a clip: removes any DC offset, fades the first millisecond in
// and the last `fadeOut` seconds out with raised-cosine ramps (so starting, stopping and looping
// never click), and scales the peak to `peak`.
AudioClipRef Finish(const char* name, std::vector<float> s, float peak, float fadeOut = 0.012f) {
    // DC blocker: one pole at about 10 Hz, far below anything we play.
    float x1 = 0.0f, y1 = 0.0f;
    for (float& x : s) {
        const float y = x - x1 + 0.9986f * y1;
        x1 = x;
        y1 = y;
        x = y;
    }
    const int n = static_cast<int>(s.size());
    const int fadeIn = std::min(Frames(0.001f), n / 4);
    const int fadeOutFrames = std::min(Frames(fadeOut), n / 4);
    for (int i = 0; i < fadeIn; ++i)
        s[i] *= 0.5f - 0.5f * std::cos(static_cast<float>(kTwoPi) * 0.5f * static_cast<float>(i) / fadeIn);
    for (int i = 0; i < fadeOutFrames; ++i)
        s[n - 1 - i] *= 0.5f - 0.5f * std::cos(static_cast<float>(kTwoPi) * 0.5f * static_cast<float>(i) / fadeOutFrames);

    float top = 0.0f;
    for (float x : s) top = std::max(top, std::fabs(x));
    if (top > 0.0f)
        for (float& x : s) x *= peak / top;
    return std::make_shared<const AudioClip>(name, std::move(s));
}

// ---------------------------------------------------------------------------
// Formant voice. A voiced sound is a pulse train at the pitch f0 whose harmonics
// are shaped by the resonances of the vocal tract (the formants F1..F4); the
// vowel is the pattern of formant frequencies, so gliding them between targets
// speaks. The tract is modelled as a cascade of four resonators, which gives
// each vowel its natural formant levels by itself. Harmonics are added directly
// (no aliasing, and any formant path is stable), and a little breath noise
// shaped by the same formants is mixed in.
// ---------------------------------------------------------------------------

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

template <typename Key, typename Blend>
void Interpolate(const std::vector<Key>& keys, float t, Blend blend) {
    if (t <= keys.front().t) return blend(keys.front(), keys.front(), 0.0f);
    for (size_t i = 0; i + 1 < keys.size(); ++i)
        if (t < keys[i + 1].t) return blend(keys[i], keys[i + 1], Smooth((t - keys[i].t) / (keys[i + 1].t - keys[i].t)));
    return blend(keys.back(), keys.back(), 0.0f);
}

float Mix(float a, float b, float u) { return a + (b - a) * u; }

// The tract's gain at frequency hz: four resonators in cascade, each
// |H| = F^2 / sqrt((F^2 - f^2)^2 + (B f)^2) (unit gain at 0 Hz, F/B at its peak), times a
// gentle lift standing in for the formants above F4, and the lips' low-pass when closed.
float TractGain(float hz, const std::array<float, 4>& f, const std::array<float, 4>& bw, float open) {
    float g = 1.0f;
    for (int j = 0; j < 4; ++j) {
        const float ff = f[j] * f[j];
        const float d = ff - hz * hz;
        const float b = bw[j] * hz;
        g *= ff / std::sqrt(d * d + b * b);
    }
    const float r = hz / 2000.0f;
    g *= std::pow(1.0f + r * r, 0.6f);
    const float lips = hz / 500.0f;
    return g * (open + (1.0f - open) / (1.0f + lips * lips));
}

void AddVoice(std::vector<float>& out, float start, const std::vector<VoiceKey>& keys,
              const std::vector<PitchKey>& pitch, const VoiceSettings& v) {
    constexpr int kMaxHarmonics = 64;
    constexpr float kTopHz = 7500.0f;   // harmonics fade out between 6 and 7.5 kHz
    constexpr int kRefresh = 16;
    std::array<float, kMaxHarmonics + 1> tilt{};
    std::array<float, kMaxHarmonics + 1> weight{};
    int harmonics = 0;
    for (int k = 1; k <= kMaxHarmonics; ++k) tilt[k] = std::pow(static_cast<float>(k), -v.tilt);

    Noise noise(v.seed);
    Wander wander(v.seed * 7919u + 13u, 0.06f);
    std::array<Biquad, 3> breathBands;
    std::array<float, 3> breathGain{};
    const int first = Frames(start);
    const int count = std::min(Frames(keys.back().t), static_cast<int>(out.size()) - first);
    double phase = 0.0;

    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        std::array<float, 4> f{};
        float amp = 0.0f, breath = 0.0f, open = 1.0f;
        Interpolate(keys, t, [&](const VoiceKey& a, const VoiceKey& b, float u) {
            f = {Mix(a.f1, b.f1, u), Mix(a.f2, b.f2, u), Mix(a.f3, b.f3, u), Mix(a.f4, b.f4, u)};
            amp = Mix(a.amp, b.amp, u);
            breath = Mix(a.breath, b.breath, u);
            open = Mix(a.open, b.open, u);
        });
        float f0 = 0.0f;
        Interpolate(pitch, t, [&](const PitchKey& a, const PitchKey& b, float u) { f0 = Mix(a.hz, b.hz, u); });
        f0 *= 1.0f + v.vibrato * std::sin(static_cast<float>(kTwoPi) * v.vibratoHz * t) + v.jitter * wander.At(t);

        // Harmonic weights change slowly; they are worked out every kRefresh frames (0.36 ms).
        // Loudness is set by the keys, not by how the harmonics happen to fall on the formants
        // (which would make the level jump as the pitch glides): the weights are scaled to unit RMS.
        if (i % kRefresh == 0) {
            float power = 0.0f;
            harmonics = 0;
            for (int k = 1; k <= kMaxHarmonics && f0 * static_cast<float>(k) <= kTopHz; ++k) {
                const float hz = f0 * static_cast<float>(k);
                weight[k] = tilt[k] * (1.0f - Rise(hz, 6000.0f, kTopHz)) * TractGain(hz, f, v.bandwidth, open);
                power += 0.5f * weight[k] * weight[k];
                harmonics = k;
            }
            const float norm = 1.0f / std::sqrt(power + 1e-12f);
            for (int k = 1; k <= harmonics; ++k) weight[k] *= norm;
        }

        // Harmonics by the Chebyshev recurrence sin(kθ) = 2cosθ·sin((k-1)θ) − sin((k-2)θ).
        phase += static_cast<double>(f0) / kRate;
        phase -= std::floor(phase);
        const double theta = kTwoPi * phase;
        const double twoCos = 2.0 * std::cos(theta);
        double s1 = std::sin(theta), s0 = 0.0;
        float voiced = 0.0f;
        for (int k = 1; k <= harmonics; ++k) {
            voiced += static_cast<float>(s1) * weight[k];
            const double s2 = twoCos * s1 - s0;
            s0 = s1;
            s1 = s2;
        }

        // Breath through the first three formants at the tract's own relative levels; filters
        // retuned every 32 frames.
        if (i % 32 == 0) {
            const float g1 = TractGain(f[0], f, v.bandwidth, open);
            for (int j = 0; j < 3; ++j) {
                breathBands[j].SetBandPass(f[j], f[j] / v.bandwidth[j]);
                breathGain[j] = TractGain(f[j], f, v.bandwidth, open) / g1;
            }
        }
        const float n = noise.Next();
        float breathy = 0.0f;
        for (int j = 0; j < 3; ++j) breathy += breathGain[j] * breathBands[j].Process(n);

        out[first + i] += amp * (voiced + 8.0f * v.breathBase * breath * breathy);
    }
}

// Band-passed noise with a smooth swell-and-fade: fricatives (s) and breathy releases.
void AddHiss(std::vector<float>& out, std::uint32_t seed, float start, float end, float hz, float q, float amp,
             float attack, float release) {
    Noise noise(seed);
    Biquad band, high;
    band.SetBandPass(hz, q);
    high.SetHighPass(hz * 0.6f, 0.7f);
    for (int i = Frames(start); i < std::min(Frames(end), static_cast<int>(out.size())); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float env = Rise(t, start, start + attack) * (1.0f - Rise(t, end - release, end));
        out[i] += amp * env * high.Process(band.Process(noise.Next()));
    }
}

// The announcer: an excited adult voice around 200 Hz, bright, with a hint of breath.
VoiceSettings Announcer(std::uint32_t seed) {
    VoiceSettings v;
    v.tilt = 0.5f;   // a called-out voice is pressed and bright, more than a speaking one
    v.seed = seed;
    return v;
}

// ---------------------------------------------------------------------------
// Tonal pieces for the jingles.
// ---------------------------------------------------------------------------

// A bright plucked-brass note: sawtooth-like harmonics whose upper partials die away first,
// so each note starts with a shine and mellows; a soft release after `length` seconds.
void AddNote(std::vector<float>& out, float start, float hz, float length, float amp) {
    const int first = Frames(start);
    const int count = std::min(Frames(length + 0.25f), static_cast<int>(out.size()) - first);
    const int harmonics = std::min(10, static_cast<int>(kNyquistGuard / hz));
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float env = Hit(t, 0.006f, 0.9f) * (1.0f - 0.35f * Rise(t, 0.0f, 0.12f)) *
                          (1.0f - Rise(t, length, length + 0.25f));
        const float vib = 1.0f + 0.004f * Rise(t, 0.15f, 0.4f) * std::sin(static_cast<float>(kTwoPi) * 5.8f * t);
        phase += static_cast<double>(hz * vib) / kRate;
        phase -= std::floor(phase);
        // Harmonics by the recurrence sin(kθ) = 2cosθ·sin((k-1)θ) − sin((k-2)θ).
        const double theta = kTwoPi * phase;
        const double twoCos = 2.0 * std::cos(theta);
        double s1 = std::sin(theta), s0 = 0.0;
        // Harmonic k's shine decays as exp(-3 (k-1) t) = dim^(k-1).
        const float dim = std::exp(-3.0f * t);
        float shine = 1.0f;
        float s = 0.0f;
        for (int k = 1; k <= harmonics; ++k) {
            const float weight = (1.0f / static_cast<float>(k)) * (0.25f + 0.75f * shine);
            s += weight * static_cast<float>(s1);
            shine *= dim;
            const double s2 = twoCos * s1 - s0;
            s0 = s1;
            s1 = s2;
        }
        out[first + i] += amp * env * s;
    }
}

// A tiny metallic glint: three inharmonic partials, very short.
void AddGlint(std::vector<float>& out, float start, float hz, float amp) {
    AddModes(out, start, 0.001f, {{hz, amp, 0.09f}, {hz * 2.76f, amp * 0.4f, 0.05f}, {hz * 5.4f, amp * 0.2f, 0.025f}});
}

// Crackle: sparse random pops, each a tiny ringing click (burning wood, fuse sparks).
void AddCrackle(std::vector<float>& out, std::uint32_t seed, float start, float end, float perSecond, float hz,
                float amp, float (*envelope)(float u)) {
    Noise pick(seed);
    const int begin = Frames(start);
    const int finish = std::min(Frames(end), static_cast<int>(out.size()));
    const float chance = perSecond / kRate;
    for (int i = begin; i < finish; ++i) {
        if (pick.Uniform() >= chance) continue;
        const float u = static_cast<float>(i - begin) / static_cast<float>(finish - begin);
        const float level = amp * envelope(u) * (0.3f + 0.7f * pick.Uniform());
        const float freq = hz * (0.7f + 0.6f * pick.Uniform());
        const float start_s = static_cast<float>(i) / kRate;
        AddModes(out, start_s, 0.0004f, {{freq, level, 0.004f}, {freq * 1.7f, level * 0.5f, 0.002f}});
    }
}

}  // namespace

// Every clip's length in seconds, known before the clip is made (see OnFirstPlay).
constexpr float kSwishSeconds = 0.55f;
constexpr float kRimClangSeconds = 1.1f;
constexpr float kBoardThudSeconds = 0.4f;
constexpr float kFloorBounceSeconds = 0.3f;
constexpr float kBellSeconds = 1.6f;
constexpr float kCashRegisterSeconds = 1.2f;
constexpr float kCoinTickSeconds = 0.09f;
constexpr float kWinJingleSeconds = 1.9f;
constexpr float kLoseJingleSeconds = 2.1f;
constexpr float kFireballSeconds = 0.9f;
constexpr float kFuseHissSeconds = 0.6f;
constexpr float kButtonClickSeconds = 0.06f;
constexpr float kCheerWowSeconds = 0.7f;
constexpr float kCheerYeahSeconds = 0.6f;
constexpr float kCheerGreatSeconds = 0.64f;
constexpr float kCheerNiceSeconds = 0.64f;

// ---------------------------------------------------------------------------
// Ball and court
// ---------------------------------------------------------------------------

AudioClipRef Swish() {
    // The ball drops through the cords: a breathy "shhf" whose band slides down as the net
    // drags, roughened by the cords snapping past; the net swings back with a smaller second brush.
    const float length = kSwishSeconds;
    std::vector<float> s = Silence(length);
    Noise noise(0x5157u);
    Wander cords(0xC0DDu, 0.012f);
    Biquad body, bodyNarrow, air, low, top;
    low.SetBandPass(900.0f, 0.7f);
    air.SetBandPass(8000.0f, 0.9f);
    top.SetLowPass(11000.0f, 0.7f);
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const float t = static_cast<float>(i) / kRate;
        if (i % 16 == 0) {
            const float centre = 2400.0f + 2600.0f * std::exp(-t / 0.09f);
            body.SetBandPass(centre, 1.1f);
            bodyNarrow.SetBandPass(centre, 1.1f);
        }
        const float brush = Rise(t, 0.0f, 0.025f) * std::exp(-std::max(t - 0.03f, 0.0f) / 0.085f);
        const float swingBack = 0.35f * Rise(t, 0.14f, 0.19f) * std::exp(-std::max(t - 0.19f, 0.0f) / 0.09f);
        const float env = brush + swingBack;
        const float rough = 0.65f + 0.35f * cords.At(t);
        const float n = noise.Next();
        const float x = 1.6f * bodyNarrow.Process(body.Process(n)) + 0.3f * low.Process(n) + 0.25f * air.Process(n) * brush;
        s[i] = env * rough * top.Process(x);
    }
    return Finish("Swish", std::move(s), 0.85f, 0.05f);
}

AudioClipRef RimClang() {
    // A steel ring struck by the ball: the ring's bending modes (ratios of a thin ring, not
    // harmonic, which is what reads as metal), each doubled with a slightly detuned twin so it
    // shimmers; the ball's own dull thump and a short contact click underneath.
    const float length = kRimClangSeconds;
    const float f = 540.0f;
    std::vector<float> s = Silence(length);
    AddModes(s, 0.0f, 0.0015f,
             {{f, 0.55f, 0.38f},
              {f * 1.004f, 0.35f, 0.42f},
              {f * 1.47f, 0.18f, 0.22f},
              {f * 2.83f, 0.50f, 0.26f},
              {f * 2.837f, 0.28f, 0.3f},
              {f * 3.94f, 0.16f, 0.12f},
              {f * 5.42f, 0.32f, 0.14f},
              {f * 5.43f, 0.16f, 0.16f},
              {f * 8.77f, 0.14f, 0.07f},
              {f * 12.9f, 0.07f, 0.04f}});
    AddThump(s, 0.0f, 260.0f, 170.0f, 0.02f, 0.5f, 0.002f, 0.035f);
    AddNoiseBurst(s, 0xA1Au, 0.0f, 3500.0f, 1.2f, 0.9f, 0.0005f, 0.004f);
    return Finish("RimClang", std::move(s), 0.6f, 0.08f);
}

AudioClipRef BoardThud() {
    // The backboard is a big stiff panel: a low boom whose pitch sags, the panel's first modes,
    // and the bright slap of the ball's skin on it.
    const float length = kBoardThudSeconds;
    std::vector<float> s = Silence(length);
    AddThump(s, 0.0f, 160.0f, 88.0f, 0.03f, 1.0f, 0.002f, 0.075f);
    AddModes(s, 0.0f, 0.002f, {{232.0f, 0.35f, 0.06f}, {415.0f, 0.16f, 0.07f}, {730.0f, 0.08f, 0.04f}});
    AddNoiseBurst(s, 0xB0A2u, 0.0f, 1300.0f, 0.9f, 1.1f, 0.001f, 0.018f);
    AddNoiseBurst(s, 0xB0A3u, 0.0f, 300.0f, 0.8f, 0.8f, 0.002f, 0.03f);
    return Finish("BoardThud", std::move(s), 0.75f, 0.06f);
}

AudioClipRef FloorBounce() {
    // A basketball on hardwood: the hollow boom of the air inside falls quickly in pitch, the
    // shell gives a short "pong", the floor a dry click.
    const float length = kFloorBounceSeconds;
    std::vector<float> s = Silence(length);
    AddThump(s, 0.0f, 150.0f, 78.0f, 0.018f, 1.0f, 0.0015f, 0.07f);
    AddModes(s, 0.0f, 0.0015f, {{610.0f, 0.22f, 0.025f}, {1150.0f, 0.08f, 0.012f}});
    AddNoiseBurst(s, 0xF100u, 0.0f, 2200.0f, 0.7f, 0.7f, 0.0005f, 0.004f);
    AddNoiseBurst(s, 0xF101u, 0.0f, 180.0f, 0.7f, 0.9f, 0.001f, 0.02f);
    return Finish("FloorBounce", std::move(s), 0.75f, 0.05f);
}

// ---------------------------------------------------------------------------
// Rewards and shop
// ---------------------------------------------------------------------------

AudioClipRef Bell() {
    // A small bright bell: a clear prime with stretched upper partials (a cup-shaped bell's
    // ratios), detuned pairs for the slow beating of real bells, and a hard strike tick.
    const float length = kBellSeconds;
    const float f = 1318.5f;   // E6
    std::vector<float> s = Silence(length);
    AddModes(s, 0.0f, 0.001f,
             {{f, 0.6f, 0.75f},
              {f * 1.0022f, 0.35f, 0.8f},
              {f * 2.01f, 0.4f, 0.5f},
              {f * 2.76f, 0.32f, 0.38f},
              {f * 2.765f, 0.15f, 0.4f},
              {f * 4.07f, 0.2f, 0.22f},
              {f * 5.4f, 0.14f, 0.14f},
              {f * 6.8f, 0.08f, 0.08f},
              {f * 0.5f, 0.08f, 0.9f}});
    AddNoiseBurst(s, 0xBE11u, 0.0f, 6000.0f, 1.5f, 0.4f, 0.0005f, 0.003f);
    return Finish("Bell", std::move(s), 0.6f, 0.15f);
}

AudioClipRef CashRegister() {
    // "Cha": three quick key clacks, the drawer's slide and thunk. "Ching": the register's bell,
    // two bright inharmonic strikes a third apart, with a few coins settling in the tray.
    const float length = kCashRegisterSeconds;
    std::vector<float> s = Silence(length);
    const float keys[] = {0.0f, 0.035f, 0.07f};
    for (int k = 0; k < 3; ++k) {
        AddNoiseBurst(s, 0xCA50u + k, keys[k], 3000.0f + 400.0f * k, 1.5f, 3.0f, 0.0005f, 0.008f);
        AddModes(s, keys[k], 0.0005f, {{1900.0f + 150.0f * k, 0.25f, 0.012f}});
    }
    AddHiss(s, 0xD4A1u, 0.08f, 0.2f, 1800.0f, 1.0f, 1.2f, 0.04f, 0.05f);
    AddThump(s, 0.17f, 180.0f, 110.0f, 0.02f, 0.45f, 0.002f, 0.04f);
    const float ching = 0.18f;
    const float a = 2349.3f;   // D7
    const float b = 2960.0f;   // F#7
    AddModes(s, ching, 0.001f,
             {{a, 0.5f, 0.45f}, {a * 1.003f, 0.3f, 0.5f}, {a * 2.76f, 0.2f, 0.2f}, {a * 5.4f, 0.08f, 0.08f}});
    AddModes(s, ching + 0.012f, 0.001f,
             {{b, 0.42f, 0.4f}, {b * 1.0025f, 0.25f, 0.45f}, {b * 2.76f, 0.15f, 0.18f}});
    AddNoiseBurst(s, 0xC41Du, ching, 7000.0f, 1.5f, 0.3f, 0.0005f, 0.004f);
    const float coins[][2] = {{0.3f, 4200.0f}, {0.36f, 5100.0f}, {0.41f, 4650.0f}, {0.5f, 5500.0f}, {0.57f, 4900.0f}};
    for (const auto& c : coins) AddGlint(s, c[0], c[1], 0.12f);
    return Finish("CashRegister", std::move(s), 0.7f, 0.15f);
}

AudioClipRef CoinTick() {
    // The classic two-note coin: a short B5 then a longer E6, soft square-ish (odd harmonics only,
    // gently rolled off). Silent at both ends, so it loops as an even counting tick.
    const float length = kCoinTickSeconds;
    std::vector<float> s = Silence(length);
    const struct {
        float start, end, hz;
    } notes[] = {{0.0f, 0.026f, 987.77f}, {0.026f, 0.078f, 1318.5f}};
    for (const auto& note : notes) {
        for (int i = Frames(note.start); i < Frames(note.end); ++i) {
            const float t = static_cast<float>(i) / kRate - note.start;
            const float dur = note.end - note.start;
            const float env = Rise(t, 0.0f, 0.002f) * (1.0f - Rise(t, dur - 0.004f, dur)) * std::exp(-t / 0.06f);
            float x = 0.0f;
            for (int k = 1; k <= 7; k += 2)
                x += std::sin(static_cast<float>(kTwoPi) * note.hz * k * t) / (static_cast<float>(k) * k * 0.5f + 0.5f);
            s[i] += env * x;
        }
    }
    return Finish("CoinTick", std::move(s), 0.32f, 0.004f);
}

AudioClipRef WinJingle() {
    // C major arpeggio climbing to the octave, then the full chord held with a bass under it and
    // glints sparkling on top: bright, short, unmistakably a win.
    const float length = kWinJingleSeconds;
    std::vector<float> s = Silence(length);
    const float C5 = 523.25f, E5 = 659.26f, G5 = 783.99f, C6 = 1046.5f, E6 = 1318.5f, G6 = 1568.0f;
    const float step = 0.1f;
    AddNote(s, 0.0f * step, C5, 0.09f, 0.5f);
    AddNote(s, 1.0f * step, E5, 0.09f, 0.5f);
    AddNote(s, 2.0f * step, G5, 0.09f, 0.5f);
    const float chord = 3.0f * step;
    AddNote(s, chord, C6, 1.0f, 0.45f);
    AddNote(s, chord + 0.01f, E6, 1.0f, 0.3f);
    AddNote(s, chord + 0.02f, G6, 1.0f, 0.25f);
    AddNote(s, chord, C5 * 0.5f, 1.0f, 0.35f);
    const float glints[][2] = {{0.32f, 4186.0f}, {0.42f, 5274.0f}, {0.5f, 6272.0f}, {0.62f, 5274.0f}, {0.75f, 8372.0f}};
    for (const auto& g : glints) AddGlint(s, g[0], g[1], 0.08f);
    return Finish("WinJingle", std::move(s), 0.7f, 0.25f);
}

AudioClipRef LoseJingle() {
    // Four falling notes on a muted horn; each opens "wah" (its formants sweep from a closed "u"
    // to an open "a"), the last one droops a semitone with a wide wobble.
    const float length = kLoseJingleSeconds;
    std::vector<float> s = Silence(length);
    const float G4 = 392.0f, Fs4 = 369.99f, F4 = 349.23f, E4 = 329.63f;
    const float notes[] = {G4, Fs4, F4};
    std::vector<PitchKey> pitch;
    std::vector<VoiceKey> keys;
    const float u[] = {350, 800, 2300, 3200};
    const float a[] = {700, 1150, 2400, 3300};
    auto key = [&](float t, const float* f, float amp) { keys.push_back({t, f[0], f[1], f[2], f[3], amp, 0.0f, 1.0f}); };
    for (int n = 0; n < 3; ++n) {
        const float t = 0.42f * static_cast<float>(n);
        pitch.push_back({t, notes[n]});
        pitch.push_back({t + 0.36f, notes[n]});
        key(t, u, n == 0 ? 0.0f : 0.05f);
        key(t + 0.04f, u, 0.6f);
        key(t + 0.2f, a, 0.9f);
        key(t + 0.34f, a, 0.55f);
        key(t + 0.4f, u, 0.05f);
    }
    const float last = 1.26f;
    pitch.push_back({last + 0.02f, E4});
    pitch.push_back({last + 0.3f, E4});
    // The droop: a semitone down over half a second, wobbling ±2.5 % at about 7 Hz.
    for (int w = 1; w <= 7; ++w) {
        const float u = static_cast<float>(w) / 7.0f;
        const float wobble = (w % 2 == 1 ? 1.025f : 0.975f);
        pitch.push_back({last + 0.3f + 0.5f * u, E4 * (1.0f - 0.056f * u) * (w == 7 ? 1.0f : wobble)});
    }
    key(last, u, 0.05f);
    key(last + 0.05f, u, 0.6f);
    key(last + 0.25f, a, 0.95f);
    key(last + 0.6f, a, 0.7f);
    key(last + 0.8f, u, 0.0f);
    VoiceSettings horn;
    horn.tilt = 0.55f;
    horn.bandwidth = {160, 200, 260, 320};
    horn.vibratoHz = 4.5f;
    horn.vibrato = 0.008f;
    horn.jitter = 0.0f;
    horn.breathBase = 0.0f;
    AddVoice(s, 0.0f, keys, pitch, horn);
    return Finish("LoseJingle", std::move(s), 0.5f, 0.05f);
}

// ---------------------------------------------------------------------------
// Effects and interface
// ---------------------------------------------------------------------------

AudioClipRef Fireball() {
    // Air rushing past flames: a band of noise that swells up in pitch and loudness and falls away,
    // a flickering low roar underneath, and crackles riding on top.
    const float length = kFireballSeconds;
    std::vector<float> s = Silence(length);
    Noise noise(0xF1AEu);
    Wander flicker(0xF11Cu, 0.035f);
    Biquad rush, rushNarrow, roar, roarLow, top;
    roar.SetLowPass(220.0f, 0.8f);
    roarLow.SetHighPass(50.0f, 0.7f);
    top.SetLowPass(7000.0f, 0.7f);
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float u = t / length;
        const float sweep = std::sin(3.14159265f * std::pow(u, 0.7f));   // 0 → 1 → 0
        if (i % 16 == 0) {
            rush.SetBandPass(280.0f + 1700.0f * sweep, 1.6f);
            rushNarrow.SetBandPass(280.0f + 1700.0f * sweep, 1.6f);
        }
        const float swell = Rise(t, 0.0f, 0.3f) * (1.0f - Rise(t, 0.45f, length));
        const float n = noise.Next();
        const float flame = 0.7f + 0.3f * flicker.At(t);
        s[i] = swell * top.Process(1.8f * rushNarrow.Process(rush.Process(n)) + 1.4f * flame * roarLow.Process(roar.Process(n)));
    }
    AddCrackle(s, 0xC7Au, 0.05f, 0.8f, 40.0f, 2800.0f, 0.15f, [](float v) { return std::sin(3.14159265f * v); });
    return Finish("Fireball", std::move(s), 0.6f, 0.1f);
}

AudioClipRef FuseHiss() {
    // A lit fuse: bright spitting hiss with a fast sputter, and hard little sparks.
    const float length = kFuseHissSeconds;
    std::vector<float> s = Silence(length);
    Noise noise(0xF05Eu);
    Wander sputter(0x5907u, 0.008f);
    Biquad band, high;
    band.SetBandPass(6000.0f, 0.9f);
    high.SetHighPass(3500.0f, 0.7f);
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float env = Rise(t, 0.0f, 0.02f) * (1.0f - Rise(t, 0.4f, length));
        const float spit = 0.55f + 0.45f * sputter.At(t);
        s[i] = env * spit * high.Process(band.Process(noise.Next()));
    }
    AddCrackle(s, 0x59A4u, 0.01f, 0.5f, 70.0f, 4500.0f, 0.25f, [](float v) { return 1.0f - 0.6f * v; });
    return Finish("FuseHiss", std::move(s), 0.4f, 0.05f);
}

AudioClipRef ButtonClick() {
    // A soft "tock": a short falling tick, a little woody body and a tiny edge of noise.
    const float length = kButtonClickSeconds;
    std::vector<float> s = Silence(length);
    AddThump(s, 0.0f, 1700.0f, 1150.0f, 0.004f, 0.6f, 0.0008f, 0.008f);
    AddModes(s, 0.0f, 0.001f, {{520.0f, 0.45f, 0.014f}});
    AddNoiseBurst(s, 0xC11Cu, 0.0f, 4500.0f, 1.0f, 0.35f, 0.0003f, 0.0015f);
    return Finish("ButtonClick", std::move(s), 0.5f, 0.01f);
}

// ---------------------------------------------------------------------------
// Announcer calls. Formant targets are those of an adult voice: (F1, F2, F3, F4) in Hz.
// ---------------------------------------------------------------------------

AudioClipRef CheerWow() {
    // "w" (rounded lips: low F1 and F2) opening into a long "a", closing through "u" back to "w";
    // pitch leaps up and falls like an impressed "wooow!".
    const float length = kCheerWowSeconds;
    std::vector<float> s = Silence(length);
    const std::vector<VoiceKey> keys = {
        {0.00f, 300, 650, 2200, 3300, 0.0f, 0.5f, 0.35f},
        {0.03f, 300, 650, 2200, 3300, 0.35f, 0.3f, 0.35f},
        {0.12f, 730, 1150, 2450, 3400, 0.95f, 0.15f, 1.0f},
        {0.32f, 700, 1100, 2450, 3400, 1.0f, 0.15f, 1.0f},
        {0.47f, 460, 850, 2350, 3300, 0.8f, 0.2f, 0.7f},
        {0.58f, 330, 700, 2250, 3300, 0.45f, 0.3f, 0.4f},
        {0.66f, 320, 680, 2250, 3300, 0.0f, 0.6f, 0.35f},
    };
    const std::vector<PitchKey> pitch = {{0.0f, 175}, {0.12f, 235}, {0.25f, 300}, {0.47f, 230}, {0.66f, 160}};
    AddVoice(s, 0.0f, keys, pitch, Announcer(0x0A0Au));
    return Finish("CheerWow", std::move(s), 0.8f, 0.03f);
}

AudioClipRef CheerYeah() {
    // "y" (tongue high and front: very high F2) sliding into "e" and opening to a wide "a",
    // ending in a breathy release; pitch starts high and falls — a punchy "yeah!".
    const float length = kCheerYeahSeconds;
    std::vector<float> s = Silence(length);
    const std::vector<VoiceKey> keys = {
        {0.00f, 280, 2250, 3000, 3700, 0.0f, 0.3f, 1.0f},
        {0.025f, 280, 2250, 3000, 3700, 0.5f, 0.15f, 1.0f},
        {0.10f, 600, 1950, 2650, 3600, 1.0f, 0.1f, 1.0f},
        {0.25f, 730, 1700, 2550, 3500, 1.0f, 0.12f, 1.0f},
        {0.42f, 660, 1450, 2500, 3450, 0.75f, 0.25f, 1.0f},
        {0.55f, 600, 1400, 2500, 3450, 0.0f, 0.8f, 1.0f},
    };
    const std::vector<PitchKey> pitch = {{0.0f, 235}, {0.08f, 290}, {0.17f, 315}, {0.4f, 230}, {0.55f, 170}};
    AddVoice(s, 0.0f, keys, pitch, Announcer(0x1EA4u));
    return Finish("CheerYeah", std::move(s), 0.8f, 0.03f);
}

AudioClipRef CheerGreat() {
    // "g" burst, "r" (the low F3 is what makes an r), the "ei" glide, then the tongue stops the
    // voice for "t": a gap of silence and a crisp release burst.
    const float length = kCheerGreatSeconds;
    std::vector<float> s = Silence(length);
    AddNoiseBurst(s, 0x6EA7u, 0.0f, 1900.0f, 2.0f, 1.4f, 0.001f, 0.008f);
    const float v = 0.012f;   // voicing starts just after the burst
    const std::vector<VoiceKey> keys = {
        {0.00f, 350, 1050, 1600, 3200, 0.0f, 0.2f, 0.8f},
        {0.02f, 350, 1050, 1600, 3200, 0.45f, 0.1f, 0.8f},
        {0.08f, 380, 1150, 1700, 3250, 0.6f, 0.1f, 0.9f},
        {0.15f, 560, 1850, 2450, 3400, 1.0f, 0.1f, 1.0f},
        {0.31f, 480, 2050, 2600, 3450, 1.0f, 0.1f, 1.0f},
        {0.39f, 390, 2250, 2850, 3500, 0.85f, 0.1f, 1.0f},
        {0.415f, 390, 2250, 2850, 3500, 0.0f, 0.0f, 1.0f},
    };
    const std::vector<PitchKey> pitch = {{0.0f, 200}, {0.14f, 285}, {0.24f, 305}, {0.41f, 205}};
    AddVoice(s, v, keys, pitch, Announcer(0x6EA8u));
    const float release = v + 0.415f + 0.06f;
    AddNoiseBurst(s, 0x7A7Au, release, 4500.0f, 1.0f, 1.6f, 0.0008f, 0.012f);
    AddHiss(s, 0x7A7Bu, release + 0.004f, release + 0.045f, 2700.0f, 0.8f, 0.6f, 0.005f, 0.03f);
    return Finish("CheerGreat", std::move(s), 0.8f, 0.02f);
}

AudioClipRef CheerNice() {
    // "n" (a nasal hum: strong low resonance, the rest muffled) opening into the "ai" glide and
    // running into a bright "s"; the pitch lifts and settles — a pleased "nice!".
    const float length = kCheerNiceSeconds;
    std::vector<float> s = Silence(length);
    const std::vector<VoiceKey> keys = {
        {0.00f, 260, 1700, 2600, 3300, 0.0f, 0.0f, 0.15f},
        {0.02f, 260, 1700, 2600, 3300, 0.4f, 0.0f, 0.15f},
        {0.07f, 270, 1650, 2600, 3300, 0.45f, 0.0f, 0.2f},
        {0.12f, 750, 1250, 2500, 3400, 1.0f, 0.1f, 1.0f},
        {0.25f, 720, 1300, 2500, 3400, 1.0f, 0.1f, 1.0f},
        {0.36f, 420, 2050, 2700, 3500, 0.8f, 0.15f, 1.0f},
        {0.43f, 380, 2150, 2750, 3500, 0.0f, 0.3f, 1.0f},
    };
    const std::vector<PitchKey> pitch = {{0.0f, 190}, {0.12f, 265}, {0.21f, 295}, {0.42f, 190}};
    AddVoice(s, 0.0f, keys, pitch, Announcer(0x41CEu));
    AddHiss(s, 0x5555u, 0.37f, 0.6f, 6500.0f, 1.2f, 0.9f, 0.04f, 0.09f);
    return Finish("CheerNice", std::move(s), 0.8f, 0.03f);
}

std::vector<AudioClipRef> Cheers() { return {CheerWow(), CheerYeah(), CheerGreat(), CheerNice()}; }

AudioClipRef OnFirstPlay(AudioClipRef (*clip)()) {
    struct Recipe {
        AudioClipRef (*clip)();
        const char* name;
        float seconds;
    };
    static constexpr Recipe kRecipes[] = {
        {Swish, "Swish", kSwishSeconds},
        {RimClang, "RimClang", kRimClangSeconds},
        {BoardThud, "BoardThud", kBoardThudSeconds},
        {FloorBounce, "FloorBounce", kFloorBounceSeconds},
        {Bell, "Bell", kBellSeconds},
        {CashRegister, "CashRegister", kCashRegisterSeconds},
        {CoinTick, "CoinTick", kCoinTickSeconds},
        {WinJingle, "WinJingle", kWinJingleSeconds},
        {LoseJingle, "LoseJingle", kLoseJingleSeconds},
        {Fireball, "Fireball", kFireballSeconds},
        {FuseHiss, "FuseHiss", kFuseHissSeconds},
        {ButtonClick, "ButtonClick", kButtonClickSeconds},
        {CheerWow, "CheerWow", kCheerWowSeconds},
        {CheerYeah, "CheerYeah", kCheerYeahSeconds},
        {CheerGreat, "CheerGreat", kCheerGreatSeconds},
        {CheerNice, "CheerNice", kCheerNiceSeconds},
    };
    for (const Recipe& r : kRecipes)
        if (r.clip == clip)
            return AudioClip::Later(r.name, Frames(r.seconds), [clip] { return clip()->samples; });
    return clip();  // not one of ours: made now
}


std::vector<AudioClipRef> All() {
    return {Swish(),      RimClang(),  BoardThud(), FloorBounce(), Bell(),     CashRegister(),
            CoinTick(),   WinJingle(), LoseJingle(), Fireball(),   FuseHiss(), ButtonClick(),
            CheerWow(),   CheerYeah(), CheerGreat(), CheerNice()};
}

}  // namespace swish::Synth
