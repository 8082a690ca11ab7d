#pragma once

// The audio backend of a windowed run: opens the default SDL2 output (mono float32 at
// 44100 Hz; SDL converts if the card wants something else) and feeds it from the mixer
// on SDL's audio thread.
//
// Opening a sound card can take a tenth of a second (a sound server to reach, devices
// tried in turn), so the output opens on a thread of its own while the game starts and
// its window opens; the first call that needs to know whether it opened (the first
// frame's Advance, the first Play) waits for it. In the browser, whose page runs on
// one thread, and wherever no thread can be started, it opens at once.
//
// No sound card is not an error: if the audio subsystem or the device cannot be opened
// (no hardware, SDL_AUDIODRIVER=dummy on a build without it, a busy device), the device
// stays silent and behaves like HeadlessAudioDevice; status() says why.

#include <cstdint>
#include <string>
#include <thread>

#include "platform/audio/audio_device.h"

namespace swish {

class SdlAudioDevice final : public AudioDevice {
public:
    // Frames per callback buffer: about 12 ms at 44100 Hz, short enough for a bounce to
    // sound on the frame it happens.
    static constexpr int kBufferFrames = 512;

    SdlAudioDevice();
    ~SdlAudioDevice() override;

    bool outputOpen() const override { return opened().device_ != 0; }
    const char* backendName() const override { return opened().backendName_.c_str(); }

    // "" when the output is open; otherwise the reason it is silent.
    const std::string& status() const { return opened().status_; }

    // Closing waits for the card's thread to finish its buffer (some 10-25 ms): it
    // happens on a thread of its own, which the destructor waits for.
    void BeginClosing() override;

private:
    // Opens the output; runs on the opening thread (or the constructor's, without one).
    void OpenOutput();
    // This device once its opening is over.
    const SdlAudioDevice& opened() const;

    mutable std::thread opening_;       // joined by the first call that needs its outcome
    std::thread closing_;               // closes the output once BeginClosing was called
    std::uint32_t device_ = 0;          // SDL_AudioDeviceID; 0 = none open
    bool startedSubsystem_ = false;     // we called SDL_InitSubSystem(SDL_INIT_AUDIO)
    std::string backendName_ = "sdl: silent";
    std::string status_;
};

}  // namespace swish
