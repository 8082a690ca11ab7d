#pragma once

// The praise words that pop up after a basket ("Nice!", "Swish!", ...) and any
// other text in the same chunky lettering: a gradient fill, a thick outline
// and a solid drop shadow, centred in a picture whose size the font's metrics
// give before anything is painted. A praise word costs about 25 ms on a
// desktop core.

#include <string>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/render/image.h"
#include "scenes/art/palette.h"

namespace swish {
namespace Pictures {

// The praise words, 0 "Nice!", 1 "Great!", 2 "Perfect!", 3 "Swish!", 4 "Awesome!".
int PraiseCount();
// The text of a praise word; "" outside the range.
std::string PraiseText(int index);
// The praise word as chunky lettering, each in its own colours, about 180 px
// tall; an index outside the range gives word 0.
Image Praise(int index);
// Any text in the same lettering: filled with a top-to-bottom gradient, a thick
// `outline`, and a solid drop shadow below it, in the middle of a picture of
// WordPictureSize. pixelSize is the font size.
Image WordPicture(const std::string& text, int pixelSize, Color top, Color bottom,
                  Color outline = palette::kInk);
// The size of that picture, known from the font alone (without painting).
Vector2 WordPictureSize(const std::string& text, int pixelSize);
// The size of a praise word's picture.
Vector2 PraiseSize(int index);

}  // namespace Pictures
}  // namespace swish
