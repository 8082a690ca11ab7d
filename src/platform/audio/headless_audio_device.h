#pragma once

// The audio backend of headless runs and tests: no sound device at all. Voices start,
// play for their clip's length of game time and end, exactly as with a sound card.

#include "platform/audio/audio_device.h"

namespace swish {

class HeadlessAudioDevice final : public AudioDevice {
public:
    bool outputOpen() const override { return false; }
    const char* backendName() const override { return "headless"; }
};

}  // namespace swish
