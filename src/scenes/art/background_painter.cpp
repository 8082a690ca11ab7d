#include "scenes/art/background_painter.h"

#include <system_error>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace swish {

BackgroundPainter::BackgroundPainter(std::vector<std::shared_ptr<Texture>> pictures,
                                     std::vector<AudioClipRef> sounds) {
    auto work = [pictures = std::move(pictures), sounds = std::move(sounds), this] {
        for (const std::shared_ptr<Texture>& picture : pictures) {
            if (stop_) return;
            if (picture) picture->PaintAhead();
        }
        for (const AudioClipRef& sound : sounds) {
            if (stop_) return;
            if (sound) sound->Samples();
        }
#if defined(__GLIBC__)
        // Painting went through many scratch pictures in this thread's own heap,
        // which the C library keeps for it unless asked: give the pages back.
        malloc_trim(0);
#endif
    };
    try {
        thread_ = std::thread(std::move(work));
    } catch (const std::system_error&) {
        // No thread to be had (a platform without them): everything is simply
        // made when it is first needed.
    }
}

BackgroundPainter::~BackgroundPainter() {
    stop_ = true;  // stops after the piece in hand
    Finish();
}

void BackgroundPainter::Finish() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace swish
