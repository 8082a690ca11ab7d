#pragma once
// Paints pictures ahead of their first showing, and makes sounds ahead of their
// first play, on a thread of its own, so the frame that first shows a praise
// word or sounds a swish does not wait for it. What is already made is skipped;
// what the game asks for while the thread is on it is simply waited for (each
// is made once). Leaving the scope stops the thread after the piece in hand.
// Where no thread can be started, nothing is made ahead: all of it on first use.

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/render/texture.h"

namespace swish {

class BackgroundPainter {
public:
    // Starts painting `pictures` in their order, then making `sounds`.
    BackgroundPainter(std::vector<std::shared_ptr<Texture>> pictures, std::vector<AudioClipRef> sounds);
    ~BackgroundPainter();
    BackgroundPainter(const BackgroundPainter&) = delete;
    BackgroundPainter& operator=(const BackgroundPainter&) = delete;

    // Waits until everything is made.
    void Finish();

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace swish
