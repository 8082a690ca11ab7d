#pragma once
// A pointer driven by a script: tests press, slide and release it frame by
// frame, as a finger would.

#include <deque>

#include "platform/input/input.h"

namespace swish {

class ScriptedPointer {
public:
    // Queues samples; each Sample() call takes the next one, and once the queue
    // is empty the last state repeats.
    void Press(Vector2 at) { queue_.push_back({true, at}); }
    void MoveTo(Vector2 at) { queue_.push_back({true, at}); }
    void Release(Vector2 at) { queue_.push_back({false, at}); }
    void Idle(Vector2 at, int frames = 1) {
        for (int i = 0; i < frames; ++i) queue_.push_back({false, at});
    }
    // A tap: down in one frame, up in the next.
    void Tap(Vector2 at) {
        Press(at);
        Release(at);
    }
    // A slide from `from` to `to` over `frames` frames, then the release.
    void Slide(Vector2 from, Vector2 to, int frames = 6);
    bool idle() const { return queue_.empty(); }
    void Clear() { queue_.clear(); }

    // Feeds the next sample to Input (install as the engine's sampleInput hook).
    void Sample();

private:
    std::deque<PointerSample> queue_;
    PointerSample current_;
};

}  // namespace swish
