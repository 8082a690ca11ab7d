#include "platform/input/input.h"

namespace swish {

void Input::Feed(const PointerSample& sample) {
    PointerState& p = pointer();
    p.down = sample.held && !p.held;
    p.up = !sample.held && p.held;
    p.held = sample.held;
    if (p.down) p.takenByInterface = false;  // a new press belongs to play until the interface takes it
    p.position = sample.position;
    p.last = sample;
}

void Input::Reset() { pointer() = PointerState{}; }

}  // namespace swish
