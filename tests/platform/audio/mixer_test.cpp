// The mixer: voices end on their last sample, loops wrap, restarts begin at the top, mute and
// master volume, the limiter, and the two threads that share it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audio/mixer.h"

namespace swish {
namespace {

// A clip whose sample i is `start + step * i`: every position in it can be recognised.
AudioClipRef Ramp(int frames, float start = 0.1f, float step = 0.0001f) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[i] = start + step * static_cast<float>(i);
    return std::make_shared<const AudioClip>("ramp", std::move(s));
}

AudioClipRef Constant(int frames, float value) {
    return std::make_shared<const AudioClip>("constant", std::vector<float>(static_cast<size_t>(frames), value));
}

std::vector<float> MixFrames(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames), -7.0f);   // Mix must overwrite, not add
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(Mixer, AClipPlaysForExactlyItsLengthThenStops) {
    Mixer mixer;
    const AudioClipRef clip = Ramp(1000);
    const int voice = mixer.Play(clip, 0.5f);
    ASSERT_GT(voice, 0);
    EXPECT_TRUE(mixer.IsPlaying(voice));

    const std::vector<float> head = MixFrames(mixer, 999);
    for (int i = 0; i < 999; ++i) ASSERT_FLOAT_EQ(head[i], 0.5f * clip->samples[i]) << "frame " << i;
    EXPECT_TRUE(mixer.IsPlaying(voice)) << "one frame is still to come";

    // The block that crosses the end: the last sample, then silence.
    const std::vector<float> tail = MixFrames(mixer, 10);
    EXPECT_FLOAT_EQ(tail[0], 0.5f * clip->samples[999]);
    for (int i = 1; i < 10; ++i) EXPECT_EQ(tail[i], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(Mixer, ALoopWrapsAroundAndKeepsPlaying) {
    Mixer mixer;
    const AudioClipRef clip = Ramp(100);
    const int voice = mixer.Play(clip, 1.0f, true);
    const std::vector<float> out = MixFrames(mixer, 1050);
    for (int i = 0; i < 1050; ++i) ASSERT_FLOAT_EQ(out[i], clip->samples[i % 100]) << "frame " << i;
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, PlayingAgainStartsAFreshVoiceFromTheTop) {
    // How a source restarts: stop its voice, play the clip again.
    Mixer mixer;
    const AudioClipRef clip = Ramp(5000);
    const int first = mixer.Play(clip);
    MixFrames(mixer, 2000);
    mixer.Stop(first);
    const int second = mixer.Play(clip);
    EXPECT_NE(first, second);
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
    const std::vector<float> out = MixFrames(mixer, 600);
    // Once the old voice's stop fade is over, only the new one sounds, from its own beginning.
    for (int i = Mixer::kStopFadeFrames; i < 600; ++i) ASSERT_FLOAT_EQ(out[i], clip->samples[i]) << "frame " << i;
}

TEST(Mixer, StopFadesOutWithoutAClick) {
    Mixer mixer;
    const int voice = mixer.Play(Constant(10000, 0.5f));
    MixFrames(mixer, 100);
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice)) << "stopped at once for the game";
    const std::vector<float> out = MixFrames(mixer, Mixer::kStopFadeFrames + 50);
    // A cut from 0.5 to 0 in one frame is a click; the fade steps down by about 0.5 / 256.
    float previous = 0.5f;
    for (int i = 0; i < Mixer::kStopFadeFrames + 50; ++i) {
        EXPECT_LE(out[i], previous + 1e-6f);
        EXPECT_LT(previous - out[i], 0.01f) << "frame " << i;
        previous = out[i];
    }
    EXPECT_EQ(out.back(), 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(Mixer, MuteGivesZerosWhileVoicesKeepTheirPlace) {
    Mixer mixer;
    const AudioClipRef clip = Ramp(1000);
    const int voice = mixer.Play(clip);
    mixer.SetMuted(true);
    EXPECT_TRUE(mixer.muted());
    for (float x : MixFrames(mixer, 400)) ASSERT_EQ(x, 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // Unmuted, the voice carries on where time has brought it, not where it was muted.
    mixer.SetMuted(false);
    const std::vector<float> out = MixFrames(mixer, 600);
    EXPECT_FLOAT_EQ(out[0], clip->samples[400]);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, MasterAndVoiceVolumesScaleTheOutput) {
    Mixer mixer;
    const int voice = mixer.Play(Constant(1000, 0.6f), 0.5f);
    mixer.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.15f);
    mixer.SetVolume(voice, 1.0f);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.3f);
    // Out-of-range settings are clamped, not amplified.
    mixer.SetMasterVolume(3.0f);
    EXPECT_FLOAT_EQ(mixer.masterVolume(), 1.0f);
    mixer.SetVolume(voice, -2.0f);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.0f);
}

TEST(Mixer, TheSumIsSoftlyLimitedBelowOne) {
    // Quiet material passes untouched; loud sums bend smoothly towards 1 and never pass it.
    EXPECT_FLOAT_EQ(Mixer::SoftClip(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Mixer::SoftClip(-0.8f), -0.8f);
    float previous = 0.0f;
    for (float x = 0.0f; x <= 8.0f; x += 0.01f) {
        const float y = Mixer::SoftClip(x);
        EXPECT_GE(y, previous) << "monotonic at " << x;
        EXPECT_LE(y, 1.0f);
        EXPECT_LT(y - previous, 0.0101f) << "slope never above 1, no kink at " << x;
        EXPECT_FLOAT_EQ(Mixer::SoftClip(-x), -y);
        previous = y;
    }

    Mixer mixer;
    for (int i = 0; i < 4; ++i) mixer.Play(Constant(100, 0.3f));
    const float loud = MixFrames(mixer, 1)[0];   // 1.2 in: 0.8 + 0.2 tanh(2) out
    EXPECT_NEAR(loud, 0.9928f, 1e-4f);
}

TEST(Mixer, NullEmptyAndUnknownVoicesAreHarmless) {
    Mixer mixer;
    EXPECT_EQ(mixer.Play(nullptr), 0);
    EXPECT_EQ(mixer.Play(std::make_shared<const AudioClip>("empty", std::vector<float>{})), 0);
    EXPECT_FALSE(mixer.IsPlaying(0));
    mixer.Stop(0);
    mixer.Stop(12345);
    mixer.SetVolume(12345, 0.5f);
    for (float x : MixFrames(mixer, 64)) EXPECT_EQ(x, 0.0f);
    // Ids are never reused, even across mixers, so a stale id cannot reach a new sound.
    Mixer other;
    const int a = mixer.Play(Constant(10, 0.1f));
    const int b = other.Play(Constant(10, 0.1f));
    EXPECT_NE(a, b);
}

// Skipping stands for mixing when nobody listens: after the same stretches of
// frames, skipped or mixed, the same voices play from the same places.
TEST(Mixer, SkippingLeavesEveryVoiceWhereMixingWould) {
    struct Case {
        const char* what;
        int clipFrames;
        bool loop;
        int stopAfter;  // frames into the run at which the voice is stopped, -1 never
        std::vector<int> stretches;
    };
    const Case cases[] = {
        {"a one-shot, ending inside a stretch", 1000, false, -1, {300, 300, 300, 300}},
        {"a one-shot, ending on a stretch's edge", 600, false, -1, {300, 300, 10}},
        {"a loop, wrapping several times in one stretch", 70, true, -1, {500, 33, 1}},
        {"a loop stopped mid-run, its fade crossing stretches", 400, true, 200, {100, 100, 150, 100, 100}},
        {"a one-shot stopped near its end, the clip ending inside the fade", 300, false, 200, {200, 50, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer mixed, skipped;
        const AudioClipRef clip = Ramp(c.clipFrames);
        const int a = mixed.Play(clip, 0.5f, c.loop);
        const int b = skipped.Play(clip, 0.5f, c.loop);
        int at = 0;
        for (int n : c.stretches) {
            if (c.stopAfter >= 0 && at == c.stopAfter) {
                mixed.Stop(a);
                skipped.Stop(b);
            }
            MixFrames(mixed, n);
            skipped.Skip(n);
            at += n;
            ASSERT_EQ(skipped.voiceCount(), mixed.voiceCount()) << "after " << at << " frames";
            ASSERT_EQ(skipped.IsPlaying(b), mixed.IsPlaying(a)) << "after " << at << " frames";
        }
        EXPECT_EQ(skipped.mixedFrames(), mixed.mixedFrames());
        // What follows sounds the same: every voice resumes at the same sample.
        const std::vector<float> next = MixFrames(skipped, 700);
        const std::vector<float> expected = MixFrames(mixed, 700);
        for (size_t i = 0; i < next.size(); ++i) ASSERT_FLOAT_EQ(next[i], expected[i]) << "frame " << i;
    }
}

TEST(Mixer, TheAudioThreadAndTheGameThreadShareItSafely) {
    Mixer mixer;
    const AudioClipRef clip = Ramp(300);
    std::atomic<bool> done{false};
    std::atomic<bool> bad{false};
    std::thread audio([&] {
        std::vector<float> buffer(256);
        while (!done) {
            mixer.Mix(buffer.data(), 256);
            for (float x : buffer)
                if (!(std::fabs(x) <= 1.0f)) bad = true;
            // A sound card asks for the next buffer only after playing this one.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    for (int i = 0; i < 5000; ++i) {
        const int voice = mixer.Play(clip, 0.3f, i % 3 == 0);
        if (i % 2 == 0 || i % 3 == 0) mixer.Stop(voice);
        if (i % 5 == 0) mixer.SetMuted(i % 10 == 0);
        (void)mixer.IsPlaying(voice);
    }
    mixer.StopAll();
    done = true;
    audio.join();
    EXPECT_FALSE(bad);
    std::vector<float> flush(Mixer::kStopFadeFrames + 300);
    mixer.Mix(flush.data(), static_cast<int>(flush.size()));
    EXPECT_EQ(mixer.voiceCount(), 0);
}

}  // namespace
}  // namespace swish
