/*
 * Turns scripted gestures into queued samples and feeds Input one per call.
 */
#include "support/engine/scripted_pointer.h"

namespace swish {

void ScriptedPointer::Slide(Vector2 from, Vector2 to, int frames) {
    if (frames < 1) frames = 1;
    Press(from);
    // Starts at 1 because Press has queued the start point; 4 frames give t = 0.25 to 1.
    for (int i = 1; i <= frames; ++i) {
        float t = float(i) / float(frames);
        MoveTo(from + (to - from) * t);
    }
    Release(to);
}

void ScriptedPointer::Sample() {
    if (!queue_.empty()) {
        current_ = queue_.front();
        queue_.pop_front();
    }
    Input::Feed(current_);
}

}  // namespace swish
