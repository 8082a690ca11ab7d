#pragma once
// One frame's look at the pointer: whether it is held and where it is, in
// pixels from the bottom-left corner of the window. A backend, a recording or
// the player model hands the engine one of these per frame.

#include "platform/math/vector2.h"

namespace swish {

struct PointerSample {
    bool held = false;
    Vector2 position;
};

}  // namespace swish
