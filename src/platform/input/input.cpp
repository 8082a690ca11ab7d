#include "platform/input/input.h"

namespace swish {

void Input::Feed(const PointerSample& sample) {
    down_ = sample.held && !held_;
    up_ = !sample.held && held_;
    held_ = sample.held;
    if (down_) taken_ = false;  // a new press belongs to play until the interface takes it
    position_ = sample.position;
    last_ = sample;
}

void Input::Reset() {
    held_ = down_ = up_ = false;
    taken_ = back_ = false;
    position_ = Vector2();
    last_ = PointerSample();
}

}  // namespace swish
