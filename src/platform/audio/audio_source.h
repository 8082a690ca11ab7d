#pragma once

// A sound source on a game object: one clip, its volume, looping or not.
//
// Play() always starts the clip from its beginning (a second Play while playing restarts
// it). isPlaying() follows game time: a one-shot clip plays for exactly its length of
// frames, headless or not. A source plays on AudioDevice::current(); with no device it
// stays silent and never reads as playing.

#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"

namespace swish {

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    // A clone has the same settings but is silent until played.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // Scene settings.
    AudioClipRef clip;
    float volume = 1.0f;         // 0..1; a change reaches a playing voice by the next Update
    bool loop = false;
    bool playOnAwake = false;    // plays when the object first wakes up

    // Starts the clip from the beginning, stopping this source's earlier voice.
    void Play();
    // Ends this source's voice now; nothing happens if it is not playing.
    void Stop();
    bool isPlaying() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;   // a looping sound must not outlive its object

private:
    int voice_ = 0;               // id on the device; 0 = none
    float playingVolume_ = 1.0f;  // the volume the voice was last given
};

}  // namespace swish
