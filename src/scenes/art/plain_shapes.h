#pragma once

// Plain white shapes for particles and interface panels, to be tinted by
// whoever draws them: a soft dot, a twinkle, a disc and a rounded panel.

#include "platform/render/image.h"

namespace swish {
namespace Pictures {

// A white dot that fades smoothly to transparent at its edge: particles, the
// ball's shadow on the floor.
Image SoftDot(int size = 64);
// A four-pointed white twinkle with a soft glow.
Image Sparkle(int size = 64);
// A white anti-aliased disc filling the square: round buttons, dots.
Image Disc(int size = 64);
// A white rounded rectangle filling the square, for nine-slice panels: use
// `radius` as the sprite's border on every side.
Image RoundedPanel(int size = 64, int radius = 24);

}  // namespace Pictures
}  // namespace swish
