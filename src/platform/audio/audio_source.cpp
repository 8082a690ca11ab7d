/*
 * Plays one clip on the current device and keeps just the voice's id; Play signs the source up for
 * Update, which forwards volume changes until the voice ends.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_device.h"

namespace swish {

// voice_ stays 0 in the copy, so destroying a clone cannot stop the original's voice.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip(other.clip), volume(other.volume), loop(other.loop), playOnAwake(other.playOnAwake) {}

AudioSource::~AudioSource() { Stop(); }

void AudioSource::Play() {
    AudioDevice* device = AudioDevice::current();
    if (!device) return;
    if (voice_ != 0) device->Stop(voice_);
    voice_ = device->Play(clip, volume, loop);
    playingVolume_ = volume;
    // Update rests once the voice is over, so every Play has to sign up again.
    TakePart(kUpdate);
}

void AudioSource::Stop() {
    if (voice_ == 0) return;
    if (AudioDevice* device = AudioDevice::current()) device->Stop(voice_);
    // With the id cleared, the destructor's Stop after OnDestroy does nothing.
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    const AudioDevice* device = AudioDevice::current();
    return voice_ != 0 && device && device->IsPlaying(voice_);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    AudioDevice* device = AudioDevice::current();
    // Silent, it has no voice to give a new volume to until it plays again.
    if (voice_ == 0 || !device || !device->IsPlaying(voice_)) return RestFrom(kUpdate);
    if (volume == playingVolume_) return;
    device->SetVolume(voice_, volume);
    playingVolume_ = volume;
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace swish
