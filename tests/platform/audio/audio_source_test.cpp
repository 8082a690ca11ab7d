// Sound sources in a running scene: play, restart, loop, play-on-awake, volume, cloning and
// destruction, all measured in frames of game time on the headless device.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/headless_audio_device.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace swish {
namespace {

// Each fixture test builds sources through MakeSource, steps the engine one fixed frame at a time
// and reads the result from the source, from the device's playing count or from a sample mixed by
// hand. The engine's clock hook passes each frame's time to the headless device, so a clip ends
// after a countable number of frames, however fast the test runs. Sources are never handed the
// device: it only has to be alive, since the newest living one is current. The last test leaves it
// out and expects silence.
constexpr float kFrame = 1.0f / 60.0f;

// Every sample has the same value, so a mixed sample shows the volume alone, wherever the voice
// stands in the clip. At 44100 samples a second the clip holds 22050, and a frame uses 735, which
// gives the 30 frames expected below.
AudioClipRef HalfSecond(float value = 0.5f) {
    return std::make_shared<const AudioClip>("half", std::vector<float>(AudioClip::kSampleRate / 2, value));
}

class AudioSourceInScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this hook the device's time would stand still and no voice would ever end.
        engine.advanceClocks = [this](float dt) { audio.Advance(dt); };
        engine.scenes().OpenNow("test", nullptr);
    }

    // The game object owns the source; the returned pointer is good only until that object is
    // destroyed.
    AudioSource* MakeSource(AudioClipRef clip, bool loop = false) {
        auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        source->loop = loop;
        return source;
    }

    // Runs frames until the source stops; returns how many frames it was heard for.
    int FramesUntilSilent(AudioSource* source, int limit = 1000) {
        // The check follows the frame, so a result of 30 means the source still played after 29
        // frames. A source that is already silent gives 1, and one that outlasts the limit gives
        // -1.
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Frame(kFrame);
            if (!source->isPlaying()) return frame;
        }
        return -1;
    }

    HeadlessAudioDevice audio;   // declared first: it outlives the scene's sources
    Engine engine;
};

TEST_F(AudioSourceInScene, APlayedClipIsPlayingForExactlyItsLength) {
    AudioSource* source = MakeSource(HalfSecond());
    engine.Frame(kFrame);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(FramesUntilSilent(source), 30);   // 0.5 s at 60 frames a second
}

TEST_F(AudioSourceInScene, PlayAgainRestartsFromTheBeginning) {
    AudioSource* source = MakeSource(HalfSecond());
    source->Play();
    for (int i = 0; i < 20; ++i) engine.Frame(kFrame);
    ASSERT_TRUE(source->isPlaying());
    source->Play();
    EXPECT_EQ(audio.playingCount(), 1) << "a restart replaces the voice, it does not add one";
    EXPECT_EQ(FramesUntilSilent(source), 30) << "the whole clip again, not the 10 frames left";
}

TEST_F(AudioSourceInScene, ALoopingSourcePlaysUntilStopped) {
    AudioSource* source = MakeSource(HalfSecond(), true);
    source->Play();
    // 200 frames are more than six passes of the 30-frame clip.
    for (int i = 0; i < 200; ++i) engine.Frame(kFrame);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.playingCount(), 0);
    source->Stop();   // stopping twice is harmless
}

TEST_F(AudioSourceInScene, PlayOnAwakeStartsWhenTheObjectWakes) {
    AudioSource* eager = MakeSource(HalfSecond());
    // The flag is set after the component is added but before the first frame, and it must still
    // count.
    eager->playOnAwake = true;
    AudioSource* quiet = MakeSource(HalfSecond());
    GameObject* sleeper = GameObject::Create("sleeper");
    // Put to sleep before the source is added, so that the source cannot wake early.
    sleeper->SetActive(false);
    auto* later = sleeper->AddComponent<AudioSource>();
    later->clip = HalfSecond();
    later->playOnAwake = true;

    engine.Frame(kFrame);
    EXPECT_TRUE(eager->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_FALSE(later->isPlaying()) << "an inactive object has not woken";
    sleeper->SetActive(true);
    engine.Frame(kFrame);
    EXPECT_TRUE(later->isPlaying());
}

TEST_F(AudioSourceInScene, AVolumeChangeReachesThePlayingVoice) {
    AudioSource* source = MakeSource(HalfSecond(0.5f), true);
    source->Play();
    float sample = 0.0f;
    audio.mixer().Mix(&sample, 1);
    EXPECT_FLOAT_EQ(sample, 0.5f);
    source->volume = 0.2f;
    // The new volume is expected in the mixer after a frame has run: 0.5 * 0.2 = 0.1.
    engine.Frame(kFrame);
    audio.mixer().Mix(&sample, 1);
    EXPECT_FLOAT_EQ(sample, 0.1f);
}

// A source that fell silent (its clip ran out, it was stopped, or its object
// was put away for a while) and plays again still hears a new volume.
TEST_F(AudioSourceInScene, AVolumeChangeReachesAVoiceStartedAgainAfterSilence) {
    enum class Silence { ClipRanOut, Stopped, ObjectPutAway };
    for (Silence silence : {Silence::ClipRanOut, Silence::Stopped, Silence::ObjectPutAway}) {
        SCOPED_TRACE(int(silence));
        AudioSource* source = MakeSource(HalfSecond(0.5f));
        source->Play();
        engine.Frame(kFrame);
        if (silence == Silence::ClipRanOut) {
            // One frame has already run, so 29 of the 30 are left.
            ASSERT_EQ(FramesUntilSilent(source), 29);
        }
        if (silence == Silence::Stopped) source->Stop();
        if (silence == Silence::ObjectPutAway) {
            source->Stop();
            source->gameObject()->SetActive(false);
        }
        for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
        if (silence == Silence::ObjectPutAway) source->gameObject()->SetActive(true);
        source->Play();
        // A frame at the old volume comes first, so the change lands on a voice that is already
        // playing.
        engine.Frame(kFrame);
        source->volume = 0.2f;
        engine.Frame(kFrame);
        float sample = 0.0f;
        audio.mixer().Mix(&sample, 1);
        EXPECT_FLOAT_EQ(sample, 0.1f);
        // The mixer sums its voices, so this one must be gone before the next case takes its
        // sample.
        Destroy(source->gameObject());
        engine.Frame(kFrame);
    }
}

TEST_F(AudioSourceInScene, DestroyingTheObjectSilencesItsLoop) {
    AudioSource* source = MakeSource(HalfSecond(), true);
    source->Play();
    engine.Frame(kFrame);
    Destroy(source->gameObject());
    // The loop would never end by itself, so a count of zero can only come from the destruction.
    engine.Frame(kFrame);
    EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(AudioSourceInScene, AClonePlaysTheSameClipButStartsSilent) {
    AudioSource* original = MakeSource(HalfSecond(), true);
    original->volume = 0.4f;
    original->Play();
    GameObject* copy = Instantiate(original->gameObject());
    auto* cloned = copy->GetComponent<AudioSource>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->clip, original->clip);
    EXPECT_FLOAT_EQ(cloned->volume, 0.4f);
    EXPECT_TRUE(cloned->loop);
    EXPECT_FALSE(cloned->isPlaying());
    cloned->Stop();   // must not reach the original's voice
    EXPECT_TRUE(original->isPlaying());
}

TEST(AudioSourceWithoutDevice, StaysSilentAndNeverPlays) {
    Engine engine;
    engine.scenes().OpenNow("test", nullptr);
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->clip = HalfSecond();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    engine.Frame(kFrame);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace swish
