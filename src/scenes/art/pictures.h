#pragma once

// Every picture the game shows, painted in code at start-up: ball skins, country
// flags, icons, the praise words that pop up after a basket, combo badges and
// the textures of the court. Bright, flat, thick dark outlines: an arcade look
// that reads on a phone.
//
// Each call paints a fresh Image, so callers make their textures once and share
// them: Texture::Create(Pictures::Flag(i)), or Texture::Painted with the
// picture's size to paint it only when it is first shown. Costs on a desktop core (release
// build): a ball skin 5-80 ms (noisy ones dearest), a praise word about 25 ms,
// a badge or icon 2-5 ms, a flag 3 ms.
// Ball skins and the floor tile want TextureWrap::Repeat, the rest Clamp.

#include <string>

#include "platform/math/color.h"
#include "platform/render/image.h"
#include "scenes/art/palette.h"

namespace swish {
namespace Pictures {

// --- Ball skins ---------------------------------------------------------------

// Equirectangular pictures for MeshGen::UvSphere (u = longitude from +x towards
// +z, v = 0 at the top pole), painted from the direction on the ball so seams
// and patterns are true on the sphere, pole included.
constexpr int kBallSkinWidth = 256;
constexpr int kBallSkinHeight = 128;

// How many skins there are: 0 is the classic orange basketball.
int BallSkinCount();
// The shop name of a skin ("Classic", "Beach", ...); "" outside 0..BallSkinCount()-1.
std::string BallSkinName(int index);
// A 256 × 128 opaque picture; an index outside the range gives skin 0.
Image BallSkin(int index);

// --- Flags --------------------------------------------------------------------

// Countries, in the order the game numbers them.
enum class Country {
    Belgium,
    Brazil,
    Germany,
    Japan,
    France,
    Netherlands,
    Spain,
    Turkey,
    UnitedKingdom,
    UnitedStates,
};
constexpr int kFlagCount = 10;
constexpr int kFlagWidth = 192;
constexpr int kFlagHeight = 128;

int FlagCount();
// "Belgium" ... "United States"; "" outside 0..FlagCount()-1.
std::string CountryName(int index);
// A 192 × 128 flag with softly rounded corners and a faint dark edge (so white
// flags still show on white panels); an index outside the range gives NeutralFlag().
Image Flag(int index);
Image Flag(Country country);
// A grey flag with a white ball on it, for players without a country.
Image NeutralFlag();

// --- Icons (square, transparent around the outlined shape) --------------------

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

// --- Words and badges ---------------------------------------------------------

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

// The combo badge "x<number>": a round badge whose colour climbs with the number
// (0 .. 14 have their own steps; larger numbers keep the last colour).
Image ComboBadge(int number, int size = 128);

// --- Scene textures -----------------------------------------------------------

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

// --- Plain shapes for particles and interface panels (white, to be tinted) ----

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

// --- The game's own icon ------------------------------------------------------

// The program's icon for desktop menus: the sky in a rounded square, the
// backboard, an orange rim with its net, and the classic ball dropping in.
// Opaque inside the rounded square, transparent in its corners.
Image AppIcon(int size = 256);

}  // namespace Pictures
}  // namespace swish
