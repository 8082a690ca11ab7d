#pragma once

// A sound the game can play: mono float samples at 44100 Hz, made once at
// start-up and shared read-only by every source that plays it.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace swish {

class AudioClip {
public:
    // Every clip and the mixer run at this rate (frames per second).
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string clipName, std::vector<float> clipSamples)
        : name(std::move(clipName)), samples(std::move(clipSamples)) {}

    std::string name;
    std::vector<float> samples;   // mono, nominally in [-1, 1]

    // Number of sample frames (one float each, mono).
    int frames() const { return static_cast<int>(samples.size()); }

    // Duration in seconds.
    float length() const { return static_cast<float>(samples.size()) / static_cast<float>(kSampleRate); }
};

// Clips are immutable once made, so sources share one copy.
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace swish
