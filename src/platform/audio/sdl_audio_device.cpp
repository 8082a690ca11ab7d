#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>

#include <system_error>

namespace swish {

namespace {

// Runs on SDL's audio thread: one Mix() of the buffer, nothing else.
void FillBuffer(void* userdata, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(userdata);
    mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * Mixer::kChannels));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    // The subsystem starts here, on the caller's thread: SDL counts its subsystems
    // without locks, and the window's start on this thread counts them too.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        status_ = std::string("no audio subsystem: ") + SDL_GetError();
        return;
    }
    startedSubsystem_ = true;
#ifdef __EMSCRIPTEN__
    OpenOutput();  // the page runs on one thread: the output opens now
#else
    try {
        opening_ = std::thread([this] { OpenOutput(); });
    } catch (const std::system_error&) {
        OpenOutput();  // no thread to be had: open it now
    }
#endif
}

const SdlAudioDevice& SdlAudioDevice::opened() const {
    if (opening_.joinable()) opening_.join();
    return *this;
}

void SdlAudioDevice::OpenOutput() {
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(Mixer::kChannels);
    want.samples = static_cast<Uint16>(kBufferFrames);
    want.callback = FillBuffer;
    want.userdata = &mixer();
    SDL_AudioSpec have{};
    // allowed_changes = 0: SDL converts to whatever the card needs, so the callback always
    // sees exactly the format asked for.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        status_ = std::string("no audio device: ") + SDL_GetError();
        return;  // the destructor stops the subsystem, on the thread that started it
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    backendName_ = std::string("sdl: ") + (driver ? driver : "unknown");
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioDevice::BeginClosing() {
    opened();
    if (device_ == 0) return;
    const SDL_AudioDeviceID device = device_;
    device_ = 0;  // from now on the game clock drains the mixer itself
#ifdef __EMSCRIPTEN__
    SDL_CloseAudioDevice(device);  // the page runs on one thread
#else
    try {
        closing_ = std::thread([device] { SDL_CloseAudioDevice(device); });
    } catch (const std::system_error&) {
        SDL_CloseAudioDevice(device);
    }
#endif
}

SdlAudioDevice::~SdlAudioDevice() {
    opened();
    // Closing waits for a running callback, so the mixer outlives every Mix() call.
    if (closing_.joinable()) closing_.join();
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (startedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace swish
