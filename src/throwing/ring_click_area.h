#pragma once
// src/throwing/ring_click_area.h: marks the click collider that covers a hoop's
// ring and net as the player sees them.
//
// A person taps the hoop where it shows: the ring's ellipse, its rim, the net
// hanging under it. Where exactly the ray meets that volume says nothing about
// where the player wants the ball (a tap on the net would aim under the ring),
// so a tap on this area is thrown as a tap on the hoop's aim point: through
// the aim point's screen position, leading a hoop that glides. A tap on the
// board, which has a click collider of its own, still throws at the board.

#include "platform/scene/component.h"

namespace swish {

class RingClickArea : public Component {};

}  // namespace swish
