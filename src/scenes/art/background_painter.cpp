#include "scenes/art/background_painter.h"

#include <utility>

namespace swish {

BackgroundPainter::BackgroundPainter(std::vector<std::shared_ptr<Texture>> pictures,
                                     std::vector<AudioClipRef> sounds)
    : thread_([pictures = std::move(pictures), sounds = std::move(sounds)](std::stop_token stop) {
          for (const std::shared_ptr<Texture>& picture : pictures) {
              if (stop.stop_requested()) return;
              if (picture) picture->picture();
          }
          for (const AudioClipRef& sound : sounds) {
              if (stop.stop_requested()) return;
              if (sound) sound->Samples();
          }
      }) {}

BackgroundPainter::~BackgroundPainter() {
    thread_.request_stop();  // the jthread joins as it goes
}

void BackgroundPainter::Finish() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace swish
