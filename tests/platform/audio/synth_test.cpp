// The synthesis kit: finished clips are clean, noise and filters behave, and a clip made on
// first play is made once, when first needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/clip_recipe.h"
#include "platform/audio/synth.h"

namespace swish {
namespace {

constexpr int kRate = AudioClip::kSampleRate;

float Peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

double Mean(const std::vector<float>& s) {
    double sum = 0.0;
    for (float x : s) sum += x;
    return sum / static_cast<double>(s.size());
}

TEST(SynthFinish, RemovesTheOffsetFadesBothEdgesAndSetsThePeak) {
    // A tone riding on a large offset that starts and ends at full level.
    std::vector<float> s = Synth::Silence(0.5f);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.6f + 0.3f * static_cast<float>(std::sin(Synth::kTwoPi * 440.0 * static_cast<double>(i) / kRate));
    const AudioClipRef clip = Synth::Finish("Tone", s, 0.5f, 0.02f);
    ASSERT_EQ(clip->frames(), static_cast<int>(s.size()));
    EXPECT_EQ(clip->name, "Tone");
    EXPECT_NEAR(Peak(clip->samples), 0.5f, 1e-6f);
    // The offset is gone once the blocker has settled (its pole sits near 10 Hz).
    const std::vector<float> settled(clip->samples.begin() + kRate / 4, clip->samples.end());
    EXPECT_LT(std::fabs(Mean(settled)), 0.01);
    EXPECT_LT(std::fabs(clip->samples.front()), 1e-6f);
    EXPECT_LT(std::fabs(clip->samples.back()), 1e-3f);
}

TEST(SynthFinish, SilenceStaysSilentAndAClipOfAFewFramesStaysFinite) {
    const AudioClipRef quiet = Synth::Finish("Quiet", Synth::Silence(0.1f), 0.8f);
    for (float x : quiet->samples) ASSERT_EQ(x, 0.0f);   // no 0/0 from scaling a peak of zero

    // Four frames: shorter than either fade.
    const AudioClipRef tiny = Synth::Finish("Tiny", {0.0f, 1.0f, -1.0f, 0.0f}, 0.5f);
    ASSERT_EQ(tiny->frames(), 4);
    for (float x : tiny->samples) EXPECT_TRUE(std::isfinite(x));
    EXPECT_NEAR(Peak(tiny->samples), 0.5f, 1e-6f);
}

TEST(SynthNoise, IsTheSameForOneSeedDiffersAcrossSeedsAndStaysInRange) {
    Synth::Noise a(7), b(7), c(8), zero(0);
    bool differs = false, zeroMoves = false;
    for (int i = 0; i < 10000; ++i) {
        const float x = a.Next();
        ASSERT_EQ(x, b.Next());
        ASSERT_GE(x, -1.0f);
        ASSERT_LT(x, 1.0f);
        differs |= x != c.Next();
        zeroMoves |= zero.Next() != zero.Next();   // a zero state would stay zero for ever
    }
    EXPECT_TRUE(differs);
    EXPECT_TRUE(zeroMoves);
}

// The level of a steady sine at `hz` after the filter has settled.
float Through(Synth::Biquad filter, float hz) {
    float peak = 0.0f;
    for (int i = 0; i < kRate / 5; ++i) {
        const float y = filter.Process(static_cast<float>(std::sin(Synth::kTwoPi * hz * i / kRate)));
        if (i > kRate / 10) peak = std::max(peak, std::fabs(y));
    }
    return peak;
}

TEST(SynthBiquad, PassesWhatItIsSetToAndHoldsBackTheRest) {
    Synth::Biquad band, low, high;
    band.SetBandPass(1000.0f, 2.0f);
    low.SetLowPass(500.0f, 0.7f);
    high.SetHighPass(4000.0f, 0.7f);
    EXPECT_NEAR(Through(band, 1000.0f), 1.0f, 0.02f);
    EXPECT_LT(Through(band, 100.0f), 0.1f);
    EXPECT_LT(Through(band, 10000.0f), 0.1f);
    EXPECT_GT(Through(low, 100.0f), 0.9f);
    EXPECT_LT(Through(low, 5000.0f), 0.05f);
    EXPECT_GT(Through(high, 10000.0f), 0.9f);
    EXPECT_LT(Through(high, 400.0f), 0.05f);
    // Set past the top of the band it can hold, it stays stable (finite, bounded output).
    Synth::Biquad beyond;
    beyond.SetBandPass(40000.0f, 0.01f);
    EXPECT_LT(Through(beyond, 15000.0f), 2.0f);
}

TEST(SynthModes, APartialTooHighToPlayIsLeftOutNotFoldedBack) {
    std::vector<float> s = Synth::Silence(0.1f);
    Synth::AddModes(s, 0.0f, 0.001f, {{0.46f * kRate, 1.0f, 0.05f}});
    EXPECT_EQ(Peak(s), 0.0f);
    Synth::AddModes(s, 0.05f, 0.001f, {{440.0f, 1.0f, 0.05f}});
    EXPECT_EQ(Peak({s.begin(), s.begin() + Synth::Frames(0.05f)}), 0.0f) << "sounded before its start";
    EXPECT_GT(Peak(s), 0.5f);
}

// A recipe whose maker counts its calls.
int gMade = 0;
AudioClipRef MakeBlip() {
    ++gMade;
    std::vector<float> s = Synth::Silence(0.05f);
    Synth::AddModes(s, 0.0f, 0.001f, {{880.0f, 1.0f, 0.01f}});
    return Synth::Finish("Blip", std::move(s), 0.5f);
}
constexpr ClipRecipe kBlip{"Blip", 0.05f, MakeBlip};

TEST(ClipRecipe, OnFirstPlayKnowsNameAndLengthAtOnceAndMakesTheSamplesOnceWhenNeeded) {
    gMade = 0;
    const AudioClipRef clip = OnFirstPlay(kBlip);
    EXPECT_EQ(gMade, 0);
    EXPECT_FALSE(clip->made());
    EXPECT_EQ(clip->name, "Blip");
    EXPECT_EQ(clip->frames(), Synth::Frames(0.05f));
    const std::vector<float> first = clip->Samples();
    EXPECT_EQ(clip->Samples(), first);
    EXPECT_EQ(gMade, 1);
    EXPECT_EQ(first, MakeBlip()->samples);
    EXPECT_EQ(static_cast<int>(first.size()), clip->frames());
}

}  // namespace
}  // namespace swish
