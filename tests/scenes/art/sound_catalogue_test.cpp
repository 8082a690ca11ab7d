// The game's sounds: every one clean and deterministic, held by the art library, and the
// announcer calls sound like voices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "scenes/art/art_library.h"
#include "scenes/art/sound_catalogue.h"

namespace swish {
namespace {

constexpr int kRate = AudioClip::kSampleRate;

// Every sound of the catalogue, made now.
std::vector<AudioClipRef> MadeNow() {
    std::vector<AudioClipRef> clips;
    for (const ClipRecipe& recipe : Sounds::kCatalogue) clips.push_back(recipe.make());
    return clips;
}

std::vector<AudioClipRef> CheersMadeNow() {
    std::vector<AudioClipRef> clips;
    for (const ClipRecipe& recipe : Sounds::kCheers) clips.push_back(recipe.make());
    return clips;
}

float Peak(const std::vector<float>& s, int from, int to) {
    float p = 0.0f;
    for (int i = std::max(from, 0); i < std::min(to, static_cast<int>(s.size())); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

// ---------------------------------------------------------------------------
// Every clip.
// ---------------------------------------------------------------------------

TEST(SoundCatalogue, EveryClipIsShortFiniteAudibleAndNeverClips) {
    const std::vector<AudioClipRef> clips = MadeNow();
    ASSERT_GE(clips.size(), 16u);
    std::set<std::string> names;
    for (const AudioClipRef& clip : clips) {
        ASSERT_TRUE(clip);
        SCOPED_TRACE(clip->name);
        EXPECT_TRUE(names.insert(clip->name).second) << "two clips share a name";
        ASSERT_GT(clip->frames(), 0);
        EXPECT_GT(clip->length(), 0.03f);
        EXPECT_LT(clip->length(), 3.0f);
        double sum = 0.0;
        for (float x : clip->samples) {
            ASSERT_TRUE(std::isfinite(x));
            sum += x;
        }
        const float peak = Peak(clip->samples, 0, clip->frames());
        EXPECT_LE(peak, 1.0f);
        EXPECT_GE(peak, 0.3f) << "too quiet to hear over the others";
        // No DC offset: it would thump when the clip starts and eat the mixer's headroom.
        EXPECT_LT(std::fabs(sum / clip->frames()), 0.01);
    }
}

TEST(SoundCatalogue, EveryClipStartsAndEndsInSilence) {
    // Edges that jump from or to a non-zero value click when a clip starts, stops or loops.
    for (const AudioClipRef& clip : MadeNow()) {
        SCOPED_TRACE(clip->name);
        const std::vector<float>& s = clip->samples;
        const int n = clip->frames();
        EXPECT_LT(std::fabs(s.front()), 1e-3f);
        EXPECT_LT(std::fabs(s.back()), 1e-3f);
        // The first 0.2 ms and last 1 ms stay close to zero, not merely the outermost samples.
        EXPECT_LT(Peak(s, 0, kRate / 5000), 0.05f);
        EXPECT_LT(Peak(s, n - kRate / 1000, n), 0.05f);
    }
}

TEST(SoundCatalogue, ClipsAreTheSameOnEveryCall) {
    const std::vector<AudioClipRef> first = MadeNow();
    const std::vector<AudioClipRef> second = MadeNow();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(first[i]->name);
        EXPECT_NE(first[i].get(), second[i].get());   // rebuilt, not cached
        EXPECT_EQ(first[i]->samples, second[i]->samples);
    }
}

TEST(SoundCatalogue, AClipMadeOnFirstPlayKnowsItsLengthAndIsTheSameClip) {
    // Every sound, as the game holds it: the length its recipe promises before it is made must be
    // the length it has, or voices would end early or late without a sound card.
    for (const ClipRecipe& recipe : Sounds::kCatalogue) {
        SCOPED_TRACE(recipe.name);
        const AudioClipRef eager = recipe.make();
        EXPECT_EQ(eager->name, recipe.name) << "the clip is named otherwise than its recipe";
        const AudioClipRef later = OnFirstPlay(recipe);
        EXPECT_FALSE(later->made());
        EXPECT_EQ(later->name, eager->name);
        EXPECT_EQ(later->frames(), eager->frames());
        EXPECT_TRUE(later->samples.empty()) << "nothing synthesised before it is needed";
        EXPECT_EQ(later->Samples(), eager->samples);
        EXPECT_TRUE(later->made());
        EXPECT_EQ(later->frames(), int(later->Samples().size()));
    }
}

TEST(SoundCatalogue, TheArtLibraryHoldsEverySoundOnceAndEveryCheerAmongTheCalls) {
    // A sound left out of the library is never heard; one held twice is made twice.
    const ArtLibrary& art = ArtLibrary::Get();
    std::multiset<std::string> held;
    for (const AudioClipRef& clip : art.AllSounds()) held.insert(clip->name);
    std::multiset<std::string> catalogue;
    for (const ClipRecipe& recipe : Sounds::kCatalogue) catalogue.insert(recipe.name);
    EXPECT_EQ(held, catalogue);
    std::vector<std::string> cheers;
    for (const AudioClipRef& clip : art.cheers) cheers.push_back(clip->name);
    std::vector<std::string> calls;
    for (const ClipRecipe& recipe : Sounds::kCheers) calls.push_back(recipe.name);
    EXPECT_EQ(cheers, calls);
}

TEST(SoundCatalogue, CoinTickIsShortEnoughToLoopAsACounter) {
    const AudioClipRef tick = Sounds::kCoinTick.make();
    EXPECT_LE(tick->length(), 0.12f);
    // Looping joins the last sample to the first: the step across the seam is as small as any.
    EXPECT_LT(std::fabs(tick->samples.back() - tick->samples.front()), 1e-3f);
}

// ---------------------------------------------------------------------------
// Announcer calls.
// ---------------------------------------------------------------------------

// Energy in a band, by the Goertzel algorithm, over one window.
double BandPower(const std::vector<float>& s, int from, int count, float hz) {
    const double w = 2.0 * M_PI * hz / kRate;
    const double c = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (int i = 0; i < count; ++i) {
        const int j = from + i;
        const double x = j < static_cast<int>(s.size()) ? s[j] : 0.0;
        // Hann window so neighbouring bands do not leak into each other.
        const double h = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / (count - 1));
        const double s0 = x * h + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

// A coarse spectrogram: 20 ms frames, log power in bands from 200 Hz to 7 kHz, over the first
// 0.6 s. Two calls that say different things differ in it; a copy matches it exactly.
std::vector<double> Spectrogram(const AudioClip& clip) {
    const int frame = kRate / 50;
    std::vector<double> out;
    for (int f = 0; f < 30; ++f)
        for (float hz = 200.0f; hz < 7000.0f; hz *= 1.25f) {
            double p = 0.0;
            for (float d : {-0.06f, 0.0f, 0.06f}) p += BandPower(clip.samples, f * frame, frame, hz * (1.0f + d));
            out.push_back(std::log10(p + 1e-6));
        }
    return out;
}

double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
    double ma = 0.0, mb = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        ma += a[i];
        mb += b[i];
    }
    ma /= a.size();
    mb /= b.size();
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return ab / std::sqrt(aa * bb);
}

TEST(AnnouncerCalls, TheCallsAreDistinctFromEachOther) {
    const std::vector<AudioClipRef> cheers = CheersMadeNow();
    ASSERT_GE(cheers.size(), 3u);
    std::vector<std::vector<double>> grams;
    for (const AudioClipRef& c : cheers) grams.push_back(Spectrogram(*c));
    // The measure itself: a call compared with a fresh copy of itself correlates fully. (The same
    // call delayed by 10 ms or sped up by 5 % still scores about 0.96; our different calls score
    // 0.2 to 0.75.)
    EXPECT_GT(Correlation(grams[0], Spectrogram(*CheersMadeNow()[0])), 0.999);
    for (size_t i = 0; i < cheers.size(); ++i)
        for (size_t j = i + 1; j < cheers.size(); ++j) {
            SCOPED_TRACE(cheers[i]->name + " vs " + cheers[j]->name);
            EXPECT_NE(cheers[i]->samples, cheers[j]->samples);
            EXPECT_LT(Correlation(grams[i], grams[j]), 0.85);
        }
}

// The strongest period in a window by autocorrelation, as a frequency in Hz (60..600 Hz searched).
float Pitch(const std::vector<float>& s, int from, int count) {
    double best = -1.0;
    int bestLag = 0;
    for (int lag = kRate / 600; lag <= kRate / 60; ++lag) {
        double r = 0.0, e = 0.0;
        for (int i = 0; i < count; ++i) {
            r += s[from + i] * s[from + i + lag];
            e += s[from + i + lag] * s[from + i + lag];
        }
        const double norm = r / std::sqrt(e + 1e-12);
        if (norm > best) {
            best = norm;
            bestLag = lag;
        }
    }
    return static_cast<float>(kRate) / static_cast<float>(bestLag);
}

TEST(AnnouncerCalls, EachCallIsAVoicedHumanSoundNotABeep) {
    for (const AudioClipRef& cheer : CheersMadeNow()) {
        SCOPED_TRACE(cheer->name);
        const std::vector<float>& s = cheer->samples;
        // The loudest 40 ms is the vowel.
        const int window = kRate / 25;
        int loudest = 0;
        double loudestEnergy = -1.0;
        for (int from = 0; from + 2 * window < cheer->frames(); from += window / 4) {
            double e = 0.0;
            for (int i = 0; i < window; ++i) e += s[from + i] * s[from + i];
            if (e > loudestEnergy) {
                loudestEnergy = e;
                loudest = from;
            }
        }
        // Voiced: a periodic pulse at a speaking pitch.
        const float f0 = Pitch(s, loudest, window);
        EXPECT_GT(f0, 120.0f);
        EXPECT_LT(f0, 400.0f);
        // A voice, not a beep: even and odd harmonics alike carry energy (a square-wave beep has odd
        // ones only, a sine one), and above 1 kHz the harmonics rise to a peak again — a formant
        // of the mouth, where any instrument tone would only keep falling.
        std::vector<double> harmonics;   // harmonics[k] = power of harmonic k; [0] unused
        harmonics.push_back(0.0);
        for (int k = 1; k * f0 < 4500.0f; ++k) harmonics.push_back(BandPower(s, loudest, window, k * f0));
        const double strongest = *std::max_element(harmonics.begin(), harmonics.end());
        int strongEven = 0, strongOdd = 0;
        for (size_t k = 1; k < harmonics.size(); ++k)
            if (harmonics[k] > 1e-3 * strongest) ++(k % 2 == 0 ? strongEven : strongOdd);   // within 30 dB
        EXPECT_GE(strongEven, 2);
        EXPECT_GE(strongOdd, 2);
        bool formantAbove1k = false;
        for (size_t k = 2; k + 1 < harmonics.size(); ++k)
            if (k * f0 > 1000.0f && harmonics[k] > harmonics[k - 1] && harmonics[k] > harmonics[k + 1] &&
                harmonics[k] > 3e-4 * strongest)
                formantAbove1k = true;
        EXPECT_TRUE(formantAbove1k) << "no second formant: the harmonics only fall with frequency";
        // A call is a word, not a sustained vowel.
        EXPECT_GT(cheer->length(), 0.3f);
        EXPECT_LT(cheer->length(), 1.2f);
    }
}

// ---------------------------------------------------------------------------
// Listening aid: writes every clip as a 16-bit WAV file. Run with
//   test_scenes_art --gtest_also_run_disabled_tests --gtest_filter='*WriteWavFiles'
// and listen to, or measure (sox FILE -n stat), the files in /tmp/swishline-clips.
// ---------------------------------------------------------------------------

void WriteWav(const std::filesystem::path& path, const AudioClip& clip) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f) << path;
    auto u32 = [f](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);   // PCM
    u16(1);   // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (float x : clip.samples) {
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
        std::fwrite(&v, 2, 1, f);
    }
    std::fclose(f);
}

TEST(SoundCatalogue, DISABLED_WriteWavFiles) {
    const std::filesystem::path dir = "/tmp/swishline-clips";
    std::filesystem::create_directories(dir);
    for (const AudioClipRef& clip : MadeNow()) WriteWav(dir / (clip->name + ".wav"), *clip);
}

}  // namespace
}  // namespace swish
