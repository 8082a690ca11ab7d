/*
 * Synthesises sounds into a buffer of float samples. The layer functions add onto what the buffer
 * already holds and never lengthen it, so layers may overlap, and what runs past the end is cut.
 * Frames turns seconds into buffer positions, while Smooth, Rise and Hit shape levels over time.
 * Finish comes last: it rescales the whole mix, so the layers' amplitudes count only relative to
 * one another. Oscillator phases, filters and noise generators are locals, so nothing carries over
 * from one call to the next.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/math/mathf.h"

namespace swish::Synth {

namespace {

// Calls blend(a, b, u) with the keys a and b on either side of t and the smoothed way u from
// a to b; before the first key and after the last, that key alone.
template <typename Key, typename Blend>
void Interpolate(const std::vector<Key>& keys, float t, Blend blend) {
    // keys must hold at least one entry. Two keys at the same time make a sudden step and never
    // divide by zero, because the strict comparison below skips their empty interval.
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
    // The lift is about 1.5 at 2000 Hz. The lips' term below, fully closed, halves 500 Hz and
    // leaves a fifth at 1000 Hz; at open = 1 it changes nothing.
    const float r = hz / 2000.0f;
    g *= std::pow(1.0f + r * r, 0.6f);
    const float lips = hz / 500.0f;
    return g * (open + (1.0f - open) / (1.0f + lips * lips));
}

}  // namespace

// Rounding keeps a product that lands just under a whole number from losing a frame.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// ----- Envelopes ------------------------------------------------------------------------------

float Smooth(float x) {
    // The clamp is what lets Rise hold 0 before t0 and 1 after t1. For example, x = 0.25 gives
    // 0.0625 * 2.5 = 0.156.
    x = Mathf::Clamp01(x);
    return x * x * (3.0f - 2.0f * x);
}

// t0 and t1 must differ, since their distance is the divisor.
float Rise(float t, float t0, float t1) { return Smooth((t - t0) / (t1 - t0)); }

// Both pieces meet at 1 when t equals attack. An attack of 0 skips the ramp, so it never divides
// by zero; tau must not be 0.
float Hit(float t, float attack, float tau) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return Smooth(t / attack);
    return std::exp(-(t - attack) / tau);
}

// ----- Layers ---------------------------------------------------------------------------------

std::vector<float> Silence(float seconds) { return std::vector<float>(static_cast<size_t>(Frames(seconds)), 0.0f); }

void AddModes(std::vector<float>& out, float start, float attack, const std::vector<Mode>& modes) {
    const int first = Frames(start);
    // At least one frame, as the ramp divides by it.
    const int attackFrames = std::max(Frames(attack), 1);
    for (const Mode& m : modes) {
        if (m.hz >= kNyquistGuard) continue;
        // The partial is a point turning on the unit circle, (cos, sin) of n·step, and after the
        // attack its envelope shrinks by a fixed factor per frame: exp(-1 / (tau · rate)).
        const double step = kTwoPi * m.hz / kRate;
        // Sine and cosine are taken once per partial; the loop then only multiplies. Doubles keep
        // the rounding error of the repeated turn small.
        const double c = std::cos(step), sn = std::sin(step);
        const double shrink = std::exp(-1.0 / (static_cast<double>(m.tau) * kRate));
        // Starting at angle 0 makes y, the sine, begin at zero.
        double x = 1.0, y = 0.0, env = 1.0;
        for (int i = first; i < static_cast<int>(out.size()); ++i) {
            const int n = i - first;
            double level = env;
            // env stays at 1 through the attack, so the decay starts from full level. level took
            // env before this shrink, so the first frame after the ramp sounds at exactly 1.
            if (n < attackFrames) level = Smooth(static_cast<float>(n) / static_cast<float>(attackFrames));
            else env *= shrink;
            // Tests env, not level, which is 0 on the first frame and would end the partial at
            // once. The limit is reached after about 11.5 tau.
            if (env < 1e-5) break;
            out[i] += static_cast<float>(m.amp * level * y);
            // y's update needs the old x, so the new one waits in nx.
            const double nx = x * c - y * sn;
            y = x * sn + y * c;
            x = nx;
        }
    }
}

void AddThump(std::vector<float>& out, float start, float hzStart, float hzEnd, float drop, float amp,
              float attack, float tau) {
    // The pitch moves, so phase is summed frame by frame; multiplying the current hz by t would
    // bend the pitch wrongly.
    double phase = 0.0;
    for (int i = Frames(start); i < static_cast<int>(out.size()); ++i) {
        const float t = static_cast<float>(i - Frames(start)) / kRate;
        const float env = Hit(t, attack, tau);
        // The envelope is also near 0 as the attack begins, so the level may end the loop only
        // after it.
        if (t > attack && env < 1e-5f) break;
        // With 180 falling to 90 and drop 0.03, the pitch after 0.03 s is 90 + 90 * 0.368, about
        // 123 Hz.
        const float hz = hzEnd + (hzStart - hzEnd) * std::exp(-t / drop);
        phase += kTwoPi * hz / kRate;
        out[i] += amp * env * static_cast<float>(std::sin(phase));
    }
}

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

void AddHiss(std::vector<float>& out, std::uint32_t seed, float start, float end, float hz, float q, float amp,
             float attack, float release) {
    Noise noise(seed);
    Biquad band, high;
    band.SetBandPass(hz, q);
    // Cuts further into the lows that the band-pass lets through below its centre.
    high.SetHighPass(hz * 0.6f, 0.7f);
    for (int i = Frames(start); i < std::min(Frames(end), static_cast<int>(out.size())); ++i) {
        // Counted from the start of the buffer, not of the layer, because the ramps below compare
        // it with start and end.
        const float t = static_cast<float>(i) / kRate;
        // If attack and release together outlast the span, the ramps overlap and the level never
        // reaches 1.
        const float env = Rise(t, start, start + attack) * (1.0f - Rise(t, end - release, end));
        out[i] += amp * env * high.Process(band.Process(noise.Next()));
    }
}

void AddNote(std::vector<float>& out, float start, float hz, float length, float amp) {
    const int first = Frames(start);
    // The extra 0.25 s holds the release. A start beyond the buffer makes count negative, and
    // nothing is added.
    const int count = std::min(Frames(length + 0.25f), static_cast<int>(out.size()) - first);
    // At 440 Hz all ten harmonics fit; at 4000 Hz only four stay below the guard.
    const int harmonics = std::min(10, static_cast<int>(kNyquistGuard / hz));
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float env = Hit(t, 0.006f, 0.9f) * (1.0f - 0.35f * Rise(t, 0.0f, 0.12f)) *
                          (1.0f - Rise(t, length, length + 0.25f));
        const float vib = 1.0f + 0.004f * Rise(t, 0.15f, 0.4f) * std::sin(static_cast<float>(kTwoPi) * 5.8f * t);
        phase += static_cast<double>(hz * vib) / kRate;
        // Phase counts turns. Dropping whole turns leaves every harmonic unchanged and keeps
        // precision over a long note.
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
            // The fundamental keeps weight 1, while the others sink towards a quarter of their
            // 1/k. At t = 0.5, harmonic 2 has fallen from 0.5 to about 0.21.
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

void AddGlint(std::vector<float>& out, float start, float hz, float amp) {
    // AddModes drops a partial that reaches kNyquistGuard, so a high glint loses its top one
    // first.
    AddModes(out, start, 0.001f, {{hz, amp, 0.09f}, {hz * 2.76f, amp * 0.4f, 0.05f}, {hz * 5.4f, amp * 0.2f, 0.025f}});
}

void AddCrackle(std::vector<float>& out, std::uint32_t seed, float start, float end, float perSecond, float hz,
                float amp, float (*envelope)(float u)) {
    Noise pick(seed);
    const int begin = Frames(start);
    const int finish = std::min(Frames(end), static_cast<int>(out.size()));
    // The chance of a pop in any one frame: 30 per second is about 0.0007.
    const float chance = perSecond / kRate;
    for (int i = begin; i < finish; ++i) {
        if (pick.Uniform() >= chance) continue;
        const float u = static_cast<float>(i - begin) / static_cast<float>(finish - begin);
        // Level, then pitch, are drawn from the same generator that picks the frames, so
        // reordering the draws changes every later pop.
        const float level = amp * envelope(u) * (0.3f + 0.7f * pick.Uniform());
        const float freq = hz * (0.7f + 0.6f * pick.Uniform());
        const float start_s = static_cast<float>(i) / kRate;
        AddModes(out, start_s, 0.0004f, {{freq, level, 0.004f}, {freq * 1.7f, level * 0.5f, 0.002f}});
    }
}

// ----- Formant voice --------------------------------------------------------------------------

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
    // A seed of its own keeps the pitch wander from following the breath noise.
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
        // With the default settings the two together stay within 2.7%, so 200 Hz moves between
        // about 194.6 and 205.4.
        f0 *= 1.0f + v.vibrato * std::sin(static_cast<float>(kTwoPi) * v.vibratoHz * t) + v.jitter * wander.At(t);

        // Harmonic weights change slowly; they are worked out every kRefresh frames (0.36 ms).
        // Loudness is set by the keys, not by how the harmonics happen to fall on the formants
        // (which would make the level jump as the pitch glides): the weights are scaled to unit RMS.
        if (i % kRefresh == 0) {
            // Runs at frame 0 too, so the weights are set before their first use. At 200 Hz, 37
            // harmonics fit under kTopHz; the cap of 64 takes over below about 117 Hz.
            float power = 0.0f;
            harmonics = 0;
            for (int k = 1; k <= kMaxHarmonics && f0 * static_cast<float>(k) <= kTopHz; ++k) {
                const float hz = f0 * static_cast<float>(k);
                weight[k] = tilt[k] * (1.0f - Rise(hz, 6000.0f, kTopHz)) * TractGain(hz, f, v.bandwidth, open);
                // A sine of amplitude w has a mean square of w * w / 2.
                power += 0.5f * weight[k] * weight[k];
                harmonics = k;
            }
            // The small term keeps the division finite when no harmonic has any weight.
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
                // Retuning replaces the coefficients but keeps the filter's memory, so the breath
                // runs on unbroken. Quality is centre over bandwidth: 500 Hz with 130 gives 3.8.
                breathBands[j].SetBandPass(f[j], f[j] / v.bandwidth[j]);
                breathGain[j] = TractGain(f[j], f, v.bandwidth, open) / g1;
            }
        }
        const float n = noise.Next();
        float breathy = 0.0f;
        for (int j = 0; j < 3; ++j) breathy += breathGain[j] * breathBands[j].Process(n);

        // amp scales the breath as well, so a key with amp 0 is silent whatever its breath.
        out[first + i] += amp * (voiced + 8.0f * v.breathBase * breath * breathy);
    }
}

// ----- Finishing ------------------------------------------------------------------------------

AudioClipRef Finish(const char* name, std::vector<float> s, float peak, float fadeOut) {
    // DC blocker: one pole at about 10 Hz, far below anything we play.
    float x1 = 0.0f, y1 = 0.0f;
    // A constant input gives no difference between samples, so its output dies away. This runs
    // before the fades, which then bring both ends to zero.
    for (float& x : s) {
        const float y = x - x1 + 0.9986f * y1;
        x1 = x;
        y1 = y;
        x = y;
    }
    const int n = static_cast<int>(s.size());
    // A quarter of the clip at most, so the two fades never overlap; with no frames to fade, the
    // loops and their divisions are skipped.
    const int fadeIn = std::min(Frames(0.001f), n / 4);
    const int fadeOutFrames = std::min(Frames(fadeOut), n / 4);
    for (int i = 0; i < fadeIn; ++i)
        s[i] *= 0.5f - 0.5f * std::cos(static_cast<float>(kTwoPi) * 0.5f * static_cast<float>(i) / fadeIn);
    for (int i = 0; i < fadeOutFrames; ++i)
        s[n - 1 - i] *= 0.5f - 0.5f * std::cos(static_cast<float>(kTwoPi) * 0.5f * static_cast<float>(i) / fadeOutFrames);

    // Measured after the filter and the fades, which both change the peak.
    float top = 0.0f;
    for (float x : s) top = std::max(top, std::fabs(x));
    // A silent buffer stays silent instead of dividing by zero.
    if (top > 0.0f)
        for (float& x : s) x *= peak / top;
    return std::make_shared<const AudioClip>(name, std::move(s));
}

}  // namespace swish::Synth
