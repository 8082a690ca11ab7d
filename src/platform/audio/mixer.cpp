#include "platform/audio/mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/math/mathf.h"

namespace swish {

namespace {

// Where the limiter starts to bend (linear amplitude).
constexpr float kKnee = 0.8f;

std::atomic<int> nextVoiceId{1};

}  // namespace

float Mixer::SoftClip(float x) {
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    // Above the knee the remaining headroom (1 - knee) is filled by tanh, whose slope is 1 at 0,
    // so the curve is smooth at the knee and never reaches 1.
    const float headroom = 1.0f - kKnee;
    const float shaped = kKnee + headroom * std::tanh((a - kKnee) / headroom);
    return x < 0.0f ? -shaped : shaped;
}

int Mixer::Play(AudioClipRef clip, float volume, bool loop) {
    if (!clip || clip->frames() == 0) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    Voice voice;
    voice.id = nextVoiceId.fetch_add(1, std::memory_order_relaxed);
    voice.clip = std::move(clip);
    voice.volume = Mathf::Clamp01(volume);
    voice.loop = loop;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

Mixer::Voice* Mixer::FindLocked(int voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::FindLocked(int voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void Mixer::Stop(int voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = FindLocked(voice); v && v->fadeLeft < 0) v->fadeLeft = kStopFadeFrames;
}

void Mixer::StopAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_)
        if (v.fadeLeft < 0) v.fadeLeft = kStopFadeFrames;
}

bool Mixer::IsPlaying(int voice) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Voice* v = FindLocked(voice);
    return v && v->fadeLeft < 0;
}

void Mixer::SetVolume(int voice, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = FindLocked(voice)) v->volume = Mathf::Clamp01(volume);
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + frames, 0.0f);

    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_) {
        const std::vector<float>& samples = v.clip->Samples();
        const int length = static_cast<int>(samples.size());
        for (int i = 0; i < frames; ++i) {
            if (v.position >= length) {
                if (!v.loop) break;
                v.position = 0;
            }
            float gain = v.volume;
            if (v.fadeLeft >= 0) {
                if (v.fadeLeft == 0) break;
                gain *= static_cast<float>(v.fadeLeft) / static_cast<float>(kStopFadeFrames + 1);
                --v.fadeLeft;
            }
            out[i] += samples[v.position++] * gain;
        }
    }
    // A voice is done when its last sample is read (not looping) or its stop fade is over.
    std::erase_if(voices_, [](const Voice& v) {
        return v.fadeLeft == 0 || (!v.loop && v.position >= static_cast<int>(v.clip->Samples().size()));
    });

    const float master = muted_ ? 0.0f : masterVolume_;
    for (int i = 0; i < frames; ++i) out[i] = SoftClip(out[i] * master);
    mixedFrames_ += frames;
}

void Mixer::Skip(int frames) {
    if (frames <= 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_) {
        // The clip's length, known before its sound is made (skipping never makes it).
        const int length = v.clip->frames();
        if (length <= 0) {
            v.fadeLeft = 0;  // an empty clip has nothing to play, looped or not: it ends here
            continue;
        }
        int left = frames;
        // The same walk as Mix(), a stretch at a time instead of a sample at a time.
        while (left > 0) {
            if (v.position >= length) {
                if (!v.loop) break;
                v.position = 0;
            }
            int run = std::min(left, length - v.position);
            if (v.fadeLeft >= 0) {
                if (v.fadeLeft == 0) break;
                run = std::min(run, v.fadeLeft);
                v.fadeLeft -= run;
            }
            v.position += run;
            left -= run;
        }
    }
    std::erase_if(voices_, [](const Voice& v) {
        return v.fadeLeft == 0 || (!v.loop && v.position >= v.clip->frames());
    });
    mixedFrames_ += frames;
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    masterVolume_ = Mathf::Clamp01(volume);
}

float Mixer::masterVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return masterVolume_;
}

void Mixer::SetMuted(bool muted) {
    std::lock_guard<std::mutex> lock(mutex_);
    muted_ = muted;
}

bool Mixer::muted() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return muted_;
}

int Mixer::voiceCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(voices_.size());
}

std::int64_t Mixer::mixedFrames() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return mixedFrames_;
}

}  // namespace swish
