#pragma once

// The textures of the court: the sky behind everything, the wooden floor, the
// player's and the bot's backboards, the bands round the bot's rim and the
// stripes of the bot's lane on the race bar. The floor tile and the rim bands
// want TextureWrap::Repeat.

#include "platform/render/image.h"

namespace swish {
namespace Pictures {

// The sky behind everything: deep blue at the top fading to pale near the horizon.
Image Sky(int width = 8, int height = 256);
// A tile of light wooden planks that repeats seamlessly in both directions.
Image CourtFloor(int size = 256);
// The backboard's face: white with a bold orange border and the target square
// above where the rim meets the board (the bottom middle).
Image Backboard(int width = 320, int height = 192);
// The bot's backboard: the same layout on a dark green face, its border and
// square striped diagonally in white and near-black, so that it reads as the
// bot's by its lightness and its pattern as well as its colour.
Image BotBackboard(int width = 320, int height = 192);
// Bands around the bot's rim (u runs round the ring): white, to be tinted by
// the rim's colour, with ink bands between.
Image RimBands(int width = 64, int height = 4);
// Diagonal ink stripes on transparent, for the bot's lane of the race bar:
// one stripe every `period` pixels along a strip of `width` × `height`.
Image LaneStripes(int width = 760, int height = 32, int period = 22);

}  // namespace Pictures
}  // namespace swish
