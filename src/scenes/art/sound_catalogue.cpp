#include "scenes/art/sound_catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/audio/synth.h"

namespace swish::Sounds {

using namespace Synth;

// ----- Ball and court --------------------------------------------------------------------------

AudioClipRef MakeSwish() {
    // The ball drops through the cords: a breathy "shhf" whose band slides down as the net
    // drags, roughened by the cords snapping past; the net swings back with a smaller second brush.
    const float length = kSwish.seconds;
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
    return Finish(kSwish.name, std::move(s), 0.85f, 0.05f);
}

AudioClipRef MakeRimClang() {
    // A steel ring struck by the ball: the ring's bending modes (ratios of a thin ring, not
    // harmonic, which is what reads as metal), each doubled with a slightly detuned twin so it
    // shimmers; the ball's own dull thump and a short contact click underneath.
    const float length = kRimClang.seconds;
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
    return Finish(kRimClang.name, std::move(s), 0.6f, 0.08f);
}

AudioClipRef MakeBoardThud() {
    // The backboard is a big stiff panel: a low boom whose pitch sags, the panel's first modes,
    // and the bright slap of the ball's skin on it.
    const float length = kBoardThud.seconds;
    std::vector<float> s = Silence(length);
    AddThump(s, 0.0f, 160.0f, 88.0f, 0.03f, 1.0f, 0.002f, 0.075f);
    AddModes(s, 0.0f, 0.002f, {{232.0f, 0.35f, 0.06f}, {415.0f, 0.16f, 0.07f}, {730.0f, 0.08f, 0.04f}});
    AddNoiseBurst(s, 0xB0A2u, 0.0f, 1300.0f, 0.9f, 1.1f, 0.001f, 0.018f);
    AddNoiseBurst(s, 0xB0A3u, 0.0f, 300.0f, 0.8f, 0.8f, 0.002f, 0.03f);
    return Finish(kBoardThud.name, std::move(s), 0.75f, 0.06f);
}

AudioClipRef MakeFloorBounce() {
    // A basketball on hardwood: the hollow boom of the air inside falls quickly in pitch, the
    // shell gives a short "pong", the floor a dry click.
    const float length = kFloorBounce.seconds;
    std::vector<float> s = Silence(length);
    AddThump(s, 0.0f, 150.0f, 78.0f, 0.018f, 1.0f, 0.0015f, 0.07f);
    AddModes(s, 0.0f, 0.0015f, {{610.0f, 0.22f, 0.025f}, {1150.0f, 0.08f, 0.012f}});
    AddNoiseBurst(s, 0xF100u, 0.0f, 2200.0f, 0.7f, 0.7f, 0.0005f, 0.004f);
    AddNoiseBurst(s, 0xF101u, 0.0f, 180.0f, 0.7f, 0.9f, 0.001f, 0.02f);
    return Finish(kFloorBounce.name, std::move(s), 0.75f, 0.05f);
}

// ----- Rewards and shop ------------------------------------------------------------------------

AudioClipRef MakeBell() {
    // A small bright bell: a clear prime with stretched upper partials (a cup-shaped bell's
    // ratios), detuned pairs for the slow beating of real bells, and a hard strike tick.
    const float length = kBell.seconds;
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
    return Finish(kBell.name, std::move(s), 0.6f, 0.15f);
}

AudioClipRef MakeCashRegister() {
    // "Cha": three quick key clacks, the drawer's slide and thunk. "Ching": the register's bell,
    // two bright inharmonic strikes a third apart, with a few coins settling in the tray.
    const float length = kCashRegister.seconds;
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
    return Finish(kCashRegister.name, std::move(s), 0.7f, 0.15f);
}

AudioClipRef MakeCoinTick() {
    // The classic two-note coin: a short B5 then a longer E6, soft square-ish (odd harmonics only,
    // gently rolled off). Silent at both ends, so it loops as an even counting tick.
    const float length = kCoinTick.seconds;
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
    return Finish(kCoinTick.name, std::move(s), 0.32f, 0.004f);
}

AudioClipRef MakeWinJingle() {
    // C major arpeggio climbing to the octave, then the full chord held with a bass under it and
    // glints sparkling on top: bright, short, unmistakably a win.
    const float length = kWinJingle.seconds;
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
    return Finish(kWinJingle.name, std::move(s), 0.7f, 0.25f);
}

AudioClipRef MakeLoseJingle() {
    // Four falling notes on a muted horn; each opens "wah" (its formants sweep from a closed "u"
    // to an open "a"), the last one droops a semitone with a wide wobble.
    const float length = kLoseJingle.seconds;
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
    return Finish(kLoseJingle.name, std::move(s), 0.5f, 0.05f);
}

// ----- Effects and interface -------------------------------------------------------------------

AudioClipRef MakeFireball() {
    // Air rushing past flames: a band of noise that swells up in pitch and loudness and falls away,
    // a flickering low roar underneath, and crackles riding on top.
    const float length = kFireball.seconds;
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
    return Finish(kFireball.name, std::move(s), 0.6f, 0.1f);
}

AudioClipRef MakeFuseHiss() {
    // A lit fuse: bright spitting hiss with a fast sputter, and hard little sparks.
    const float length = kFuseHiss.seconds;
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
    return Finish(kFuseHiss.name, std::move(s), 0.4f, 0.05f);
}

AudioClipRef MakeButtonClick() {
    // A soft "tock": a short falling tick, a little woody body and a tiny edge of noise.
    const float length = kButtonClick.seconds;
    std::vector<float> s = Silence(length);
    AddThump(s, 0.0f, 1700.0f, 1150.0f, 0.004f, 0.6f, 0.0008f, 0.008f);
    AddModes(s, 0.0f, 0.001f, {{520.0f, 0.45f, 0.014f}});
    AddNoiseBurst(s, 0xC11Cu, 0.0f, 4500.0f, 1.0f, 0.35f, 0.0003f, 0.0015f);
    return Finish(kButtonClick.name, std::move(s), 0.5f, 0.01f);
}

// ----- Announcer calls ----------------------------------------------------------------------
// Formant targets are those of an adult voice: (F1, F2, F3, F4) in Hz.

namespace {

// The announcer: an excited adult voice around 200 Hz, bright, with a hint of breath.
VoiceSettings Announcer(std::uint32_t seed) {
    VoiceSettings v;
    v.tilt = 0.5f;   // a called-out voice is pressed and bright, more than a speaking one
    v.seed = seed;
    return v;
}

}  // namespace

AudioClipRef MakeCheerWow() {
    // "w" (rounded lips: low F1 and F2) opening into a long "a", closing through "u" back to "w";
    // pitch leaps up and falls like an impressed "wooow!".
    const float length = kCheerWow.seconds;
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
    return Finish(kCheerWow.name, std::move(s), 0.8f, 0.03f);
}

AudioClipRef MakeCheerYeah() {
    // "y" (tongue high and front: very high F2) sliding into "e" and opening to a wide "a",
    // ending in a breathy release; pitch starts high and falls — a punchy "yeah!".
    const float length = kCheerYeah.seconds;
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
    return Finish(kCheerYeah.name, std::move(s), 0.8f, 0.03f);
}

AudioClipRef MakeCheerGreat() {
    // "g" burst, "r" (the low F3 is what makes an r), the "ei" glide, then the tongue stops the
    // voice for "t": a gap of silence and a crisp release burst.
    const float length = kCheerGreat.seconds;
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
    return Finish(kCheerGreat.name, std::move(s), 0.8f, 0.02f);
}

AudioClipRef MakeCheerNice() {
    // "n" (a nasal hum: strong low resonance, the rest muffled) opening into the "ai" glide and
    // running into a bright "s"; the pitch lifts and settles — a pleased "nice!".
    const float length = kCheerNice.seconds;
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
    return Finish(kCheerNice.name, std::move(s), 0.8f, 0.03f);
}

}  // namespace swish::Sounds
