#pragma once

// The combo badges "x2", "x3", ...: round badges whose colour climbs step by
// step with the number of baskets in a row, the number in outlined lettering
// as large as fits.

#include "platform/render/image.h"

namespace swish {
namespace Pictures {

// The combo badge "x<number>": a round badge whose colour climbs with the number
// (0 .. 14 have their own steps; larger numbers keep the last colour).
Image ComboBadge(int number, int size = 128);

}  // namespace Pictures
}  // namespace swish
