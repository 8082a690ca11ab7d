#pragma once

// The game's icons: square pictures, transparent around a bright shape with a
// thick ink outline (coins, cups, the tap hint, the hidden final hoop's badge,
// the race bar's markers). An icon costs 2-5 ms on a desktop core.

#include "platform/render/image.h"

namespace swish {
namespace Pictures {

// A gold coin with a star and a shine.
Image Coin(int size = 128);
// A gold trophy cup on a base.
Image Cup(int size = 128);
// A white cartoon hand with the index finger pointing up: the tap hint.
Image PointingHand(int size = 128);
// A purple badge with a big question mark: the hidden final hoop.
Image QuestionMark(int size = 128);
// A small basketball: the markers on the race bar.
Image BallMarker(int size = 64);
// The bot's race-bar marker: a round green robot head with two white eyes
// and an antenna, so that it differs from the player's ball by its shape.
Image BotMarker(int size = 64);

}  // namespace Pictures
}  // namespace swish
