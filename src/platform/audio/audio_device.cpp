#include "platform/audio/audio_device.h"

#include <algorithm>
#include <cmath>

#include "platform/context/engine_context.h"

namespace swish {

AudioDevice::AudioDevice() : previous_(EngineContext::Current().audioDevice) {
    EngineContext::Current().audioDevice = this;
}

AudioDevice::~AudioDevice() {
    AudioDevice*& current = EngineContext::Current().audioDevice;
    if (current == this) current = previous_;
}

AudioDevice* AudioDevice::current() { return EngineContext::Current().audioDevice; }

int AudioDevice::Play(AudioClipRef clip, float volume, bool loop) {
    if (!clip || clip->frames() == 0) return 0;
    // A clip made on first play is made here, on the game's thread, never by the sound card's.
    if (outputOpen()) clip->Samples();
    const double length = static_cast<double>(clip->frames()) / AudioClip::kSampleRate;
    const int id = mixer_.Play(std::move(clip), volume, loop);
    voices_.push_back(Voice{id, 0.0, length, loop});
    return id;
}

void AudioDevice::Stop(int voice) {
    if (voice <= 0) return;
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
    mixer_.Stop(voice);
}

void AudioDevice::StopAll() {
    voices_.clear();
    mixer_.StopAll();
}

bool AudioDevice::IsPlaying(int voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void AudioDevice::SetVolume(int voice, float volume) {
    if (IsPlaying(voice)) mixer_.SetVolume(voice, volume);
}

void AudioDevice::Advance(float seconds) {
    const double dt = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
    time_ += dt;
    for (Voice& v : voices_) v.elapsed += dt;
    // A one-shot voice is over once the game has advanced its whole clip. The mixer's copy is
    // left to finish by itself: on a sound card it ends on its last sample, which keeps the tail.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.elapsed >= v.length - kEndTolerance; });
    if (!outputOpen()) DrainMixer(static_cast<float>(dt));
}

void AudioDevice::DrainMixer(float seconds) {
    // With no sound card nobody hears the mix, but the mixer's voices still advance at game speed: voices end,
    // loops wrap and stop fades complete exactly as they would with sound.
    const double exact = static_cast<double>(seconds) * AudioClip::kSampleRate + drainCarry_;
    std::int64_t frames = static_cast<std::int64_t>(std::floor(exact));
    drainCarry_ = exact - static_cast<double>(frames);
    while (frames > 0) {
        const int chunk = static_cast<int>(std::min<std::int64_t>(frames, 1 << 20));
        mixer_.Skip(chunk);
        frames -= chunk;
    }
}

}  // namespace swish
