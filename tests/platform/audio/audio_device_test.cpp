// The devices: "is playing" follows game time on every backend; the SDL backend opens a device
// when one exists and falls back to silence when none does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/headless_audio_device.h"
#include "platform/audio/sdl_audio_device.h"

namespace swish {
namespace {

AudioClipRef ClipOfFrames(int frames) {
    return std::make_shared<const AudioClip>("test", std::vector<float>(static_cast<size_t>(frames), 0.25f));
}

// Advances until the voice stops; returns the number of frames it played (or -1 after `limit`).
int FramesUntilStopped(AudioDevice& device, int voice, float dt, int limit = 100000) {
    for (int frame = 1; frame <= limit; ++frame) {
        device.Advance(dt);
        if (!device.IsPlaying(voice)) return frame;
    }
    return -1;
}

TEST(HeadlessAudioDevice, IsPlayingFollowsTheClipLengthInGameTime) {
    const struct {
        const char* name;
        int clipFrames;
        float dt;
        int framesPlaying;   // Advance calls after which IsPlaying first reads false
    } cases[] = {
        {"half a second at 60 fps", 22050, 1.0f / 60.0f, 30},
        {"exactly one frame long", 735, 1.0f / 60.0f, 1},       // float sums must not add a frame
        {"just over one frame", 736, 1.0f / 60.0f, 2},
        {"a tenth of a second at 30 fps", 4410, 1.0f / 30.0f, 3},
        {"a long clip in long frames", 44100 * 2, 1.0f / 3.0f, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessAudioDevice device;
        const int voice = device.Play(ClipOfFrames(c.clipFrames));
        ASSERT_GT(voice, 0);
        EXPECT_TRUE(device.IsPlaying(voice)) << "playing from the moment it starts";
        EXPECT_EQ(FramesUntilStopped(device, voice, c.dt), c.framesPlaying);
    }
}

TEST(HeadlessAudioDevice, ALoopPlaysUntilStoppedAndStopIsImmediate) {
    HeadlessAudioDevice device;
    const int loop = device.Play(ClipOfFrames(441), 1.0f, true);
    const int once = device.Play(ClipOfFrames(44100));
    for (int i = 0; i < 120; ++i) device.Advance(1.0f / 60.0f);   // 2 s: the loop went round 200 times
    EXPECT_TRUE(device.IsPlaying(loop));
    EXPECT_FALSE(device.IsPlaying(once));
    EXPECT_EQ(device.playingCount(), 1);
    device.Stop(loop);
    EXPECT_FALSE(device.IsPlaying(loop));
    EXPECT_EQ(device.playingCount(), 0);
    EXPECT_NEAR(device.time(), 2.0, 1e-6);
}

TEST(HeadlessAudioDevice, TimeOnlyMovesForwardWhenTheEngineAdvancesIt) {
    HeadlessAudioDevice device;
    const int voice = device.Play(ClipOfFrames(441));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));   // longer than the clip, in real time
    device.Advance(0.0f);
    device.Advance(-1.0f);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_EQ(device.time(), 0.0);
    device.Advance(0.01f);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST(HeadlessAudioDevice, MutingChangesNothingButTheSound) {
    HeadlessAudioDevice device;
    device.SetMuted(true);
    EXPECT_TRUE(device.muted());
    const int voice = device.Play(ClipOfFrames(22050));
    EXPECT_EQ(FramesUntilStopped(device, voice, 1.0f / 60.0f), 30);
    device.SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(device.masterVolume(), 0.25f);
}

TEST(HeadlessAudioDevice, FinishedAndStoppedVoicesLeaveTheMixer) {
    // A long headless run plays thousands of sounds; none may linger in the mixer.
    HeadlessAudioDevice device;
    for (int i = 0; i < 500; ++i) {
        device.Play(ClipOfFrames(2000));
        const int loop = device.Play(ClipOfFrames(300), 0.5f, true);
        device.Advance(1.0f / 60.0f);
        device.Stop(loop);
    }
    for (int i = 0; i < 10; ++i) device.Advance(1.0f / 60.0f);
    EXPECT_EQ(device.playingCount(), 0);
    EXPECT_EQ(device.mixer().voiceCount(), 0);
}

TEST(HeadlessAudioDevice, NullAndEmptyClipsNeverPlay) {
    HeadlessAudioDevice device;
    EXPECT_EQ(device.Play(nullptr), 0);
    EXPECT_EQ(device.Play(ClipOfFrames(0)), 0);
    EXPECT_FALSE(device.IsPlaying(0));
    device.Stop(0);
    EXPECT_EQ(device.playingCount(), 0);
}

TEST(AudioDevice, TheNewestLivingDeviceIsCurrent) {
    EXPECT_EQ(AudioDevice::current(), nullptr);
    {
        HeadlessAudioDevice outer;
        EXPECT_EQ(AudioDevice::current(), &outer);
        {
            HeadlessAudioDevice inner;
            EXPECT_EQ(AudioDevice::current(), &inner);
        }
        EXPECT_EQ(AudioDevice::current(), &outer);
    }
    EXPECT_EQ(AudioDevice::current(), nullptr);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

TEST(SdlAudioDevice, OpensTheDummyDriverAndFeedsItFromTheMixer) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudioDevice device;
    ASSERT_TRUE(device.outputOpen()) << device.status();
    EXPECT_EQ(device.status(), "");
    EXPECT_EQ(std::string(device.backendName()), "sdl: dummy");

    // The driver's thread pulls samples by itself, in real time.
    const int voice = device.Play(ClipOfFrames(2205));   // 50 ms
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (device.mixer().mixedFrames() < 3 * 2205 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(device.mixer().mixedFrames(), 3 * 2205) << "the audio callback never ran";
    // The card has long played the clip, but the game has not moved: still playing by game time.
    EXPECT_FALSE(device.mixer().IsPlaying(voice));
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_EQ(FramesUntilStopped(device, voice, 1.0f / 60.0f), 3);
}

TEST(AudioDevice, AClipMadeLaterPlaysItsLengthAndASoundCardGetsItMadeOnPlay) {
    int made = 0;
    auto later = [&made] {
        return AudioClip::Later("later", 1470, [&made] {
            ++made;
            return std::vector<float>(1470, 0.5f);
        });
    };
    {
        // No sound card: the voice lasts the promised 1/30 s of game time.
        HeadlessAudioDevice device;
        const int voice = device.Play(later());
        ASSERT_GT(voice, 0);
        EXPECT_EQ(FramesUntilStopped(device, voice, 1.0f / 60.0f), 2);
    }
    made = 0;
    {
        // A sound card: made at Play, on the caller's thread, never inside the card's callback.
        ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
        SdlAudioDevice device;
        ASSERT_TRUE(device.outputOpen()) << device.status();
        const AudioClipRef clip = later();
        EXPECT_EQ(made, 0);
        const int voice = device.Play(clip);
        EXPECT_EQ(made, 1);
        EXPECT_TRUE(clip->made());
        EXPECT_EQ(FramesUntilStopped(device, voice, 1.0f / 60.0f), 2);
    }
    EXPECT_EQ(made, 1) << "made once";
}

TEST(SdlAudioDevice, WithoutAnyUsableDriverItFallsBackToSilence) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    SdlAudioDevice device;
    EXPECT_FALSE(device.outputOpen());
    EXPECT_NE(device.status(), "") << "says why it is silent";
    EXPECT_EQ(std::string(device.backendName()), "sdl: silent");
    // Silent, it keeps the same game clock as the headless device.
    const int voice = device.Play(ClipOfFrames(22050));
    EXPECT_EQ(FramesUntilStopped(device, voice, 1.0f / 60.0f), 30);
    EXPECT_EQ(device.mixer().voiceCount(), 0);
}

TEST(SdlAudioDevice, CanBeOpenedAgainAfterClosing) {
    // Tests and scene reloads open and close the device many times in one process.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    for (int i = 0; i < 3; ++i) {
        SdlAudioDevice device;
        EXPECT_TRUE(device.outputOpen()) << device.status();
        device.Play(ClipOfFrames(1000), 1.0f, true);
    }
}

TEST(SdlAudioDevice, ClosingEarlySilencesTheCardAndKeepsTheGameClock) {
    // The window's loop begins closing the card as the window closes.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudioDevice device;
    ASSERT_TRUE(device.outputOpen()) << device.status();
    const int voice = device.Play(ClipOfFrames(22050));
    device.BeginClosing();
    EXPECT_FALSE(device.outputOpen());
    device.BeginClosing();  // twice is once
    // Without a card the game clock ends the voice, and drains the mixer's copy with it.
    EXPECT_EQ(FramesUntilStopped(device, voice, 1.0f / 60.0f), 30);
    EXPECT_EQ(device.mixer().voiceCount(), 0);
}

TEST(SdlAudioDevice, CanBeClosedWhileItIsStillOpening) {
    // The output opens aside; a run that ends at once (a window that would not open)
    // closes it before anyone asked whether it opened.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    for (int i = 0; i < 3; ++i) SdlAudioDevice device;
    SdlAudioDevice device;
    EXPECT_TRUE(device.outputOpen()) << device.status();
}

}  // namespace
}  // namespace swish
