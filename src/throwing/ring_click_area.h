#pragma once
// src/throwing/ring_click_area.h: marks the click collider that covers a hoop's
// ring and net as the player sees them.
//
// A person taps the hoop where it shows: the ring's ellipse, its rim, the net
// hanging under it. Where exactly the ray meets that volume says nothing about
// where the player wants the ball (a tap on the net would aim under the ring),
// so a tap on this area is thrown as a tap on the hoop's aim point would be:
// at the point where the ray through the aim point's screen position meets
// the ring's plane, 0.2 above it, and for a course hoop gliding on to its next
// place, at that place. A tap on the board, which has a click collider of its
// own, still throws at the board.

#include "platform/scene/component.h"

namespace swish {

class RingClickArea : public Component {
public:
    float planeHeight = 0.0f;  // the ring's plane: its height in the hoop's space, world units before scale
};

}  // namespace swish
