#pragma once

// A sound the game can play: mono float samples at 44100 Hz, shared read-only by
// every source that plays it.
//
// A clip is made with its samples, or Later: with its length and a recipe that
// synthesises the samples the first time they are needed (a sound card playing
// it). Its length is known at once, so a voice lasts as long without a sound
// card, and a run that never plays a clip never makes it. The recipe runs once,
// from whichever thread asks first, and must give exactly `frames` samples.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace swish {

class AudioClip;
// Clips are immutable once made, so sources share one copy.
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // Every clip and the mixer run at this rate (frames per second).
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string clipName, std::vector<float> clipSamples)
        : name(std::move(clipName)), samples(std::move(clipSamples)) {}

    using Recipe = std::function<std::vector<float>()>;
    static AudioClipRef Later(std::string clipName, int frames, Recipe recipe) {
        auto clip = std::make_shared<AudioClip>(std::move(clipName), std::vector<float>());
        clip->recipe_ = std::move(recipe);
        clip->laterFrames_ = frames;
        return clip;
    }

    std::string name;
    // Mono, nominally in [-1, 1]. Empty until made for a clip made Later: read Samples().
    mutable std::vector<float> samples;

    // The samples, synthesised first if this clip waits for its first play.
    const std::vector<float>& Samples() const {
        if (waiting()) Synthesise();
        return samples;
    }
    // False while a clip made Later has not been synthesised yet.
    bool made() const { return !waiting(); }

    // Number of sample frames (one float each, mono).
    int frames() const { return recipe_ ? laterFrames_ : static_cast<int>(samples.size()); }

    // Duration in seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(kSampleRate); }

private:
    bool waiting() const { return recipe_ && !madeFlag_.load(std::memory_order_acquire); }
    void Synthesise() const {
        std::lock_guard<std::mutex> hold(makeLock_);
        if (madeFlag_.load(std::memory_order_relaxed)) return;  // another thread was first
        samples = recipe_();
        madeFlag_.store(true, std::memory_order_release);
    }

    Recipe recipe_;
    int laterFrames_ = 0;
    mutable std::mutex makeLock_;
    mutable std::atomic<bool> madeFlag_{false};
};

}  // namespace swish
