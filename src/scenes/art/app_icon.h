#pragma once

// The program's icon for desktop menus, drawn with the game's own pictures.

#include "platform/render/image.h"

namespace swish {
namespace Pictures {

// The program's icon for desktop menus: the sky in a rounded square, the
// backboard, an orange rim with its net, and the classic ball dropping in.
// Opaque inside the rounded square, transparent in its corners.
Image AppIcon(int size = 256);

}  // namespace Pictures
}  // namespace swish
