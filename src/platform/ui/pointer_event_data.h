#pragma once
// What an interface element learns about the pointer when it is pressed, dragged or released.

#include "platform/math/vector2.h"

namespace swish {

class Transform;

struct PointerEventData {
    Vector2 position;       // screen pixels from the bottom-left corner, this frame
    Vector2 pressPosition;  // where the pointer went down
    Transform* pressTarget = nullptr;  // the object of the graphic the press landed on
};

}  // namespace swish
