#include "platform/input/input.h"

namespace swish {

void Input::Feed(const PointerSample& sample) {
    down_ = sample.held && !held_;
    up_ = !sample.held && held_;
    held_ = sample.held;
    position_ = sample.position;
    last_ = sample;
}

void Input::Reset() {
    held_ = down_ = up_ = false;
    position_ = Vector2();
    last_ = PointerSample();
}

}  // namespace swish
