#pragma once

// The brushes every kind of picture shares, for the painting files of this
// folder only: the one dark ink of every outline and seam, colour helpers, star
// polygons, a deterministic value noise (the skins' patterns and the floor's
// grain), the icons' inner canvas with its ink outline, and a flat basketball
// (the race bar's marker, the neutral flag).

#include <cstdint>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/mathf.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/image.h"
#include "scenes/art/palette.h"

namespace swish {
namespace Pictures {

constexpr float kPi = Mathf::PI;
constexpr float kTwoPi = 2.0f * Mathf::PI;

// The one dark ink every outline and seam in the game is drawn with.
using palette::kInk;

inline Color Hex(std::uint32_t rgb) { return Color::FromHex(rgb); }

inline Color WithAlpha(Color c, float a) { return Color{c.r, c.g, c.b, a}; }

inline Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// A star polygon: `points` tips at outerRadius, notches at innerRadius, the first
// tip at `rotation` radians (0 = right, clockwise on screen as y grows down).
std::vector<Vector2> StarPoints(Vector2 centre, float outerRadius, float innerRadius, int points, float rotation);

// A five-pointed star with its top tip straight up.
std::vector<Vector2> FivePointStar(Vector2 centre, float radius);

// A hash of a lattice point in [0, 1] (deterministic, no global state).
float Hash(int x, int y, int z);

// Smooth value noise in [0, 1] over 3D space, about one feature per unit.
float ValueNoise(Vector3 p);

// Icons are painted on an inner canvas and then outlined in ink; the outline's
// width and the canvas that leaves for a `size` square.
float IconOutline(int size);
int IconCanvas(int size);
// The inner canvas outlined in ink, at `size` × `size`.
Image OutlineIcon(const Image& canvas, int size);

// Vertical gradient paint between y0 (colour a) and y1 (colour b).
Image::PaintFunction Gradient(float y0, float y1, Color a, Color b);

// A flat basketball drawn into a square: orange disc, ink seams. `seam` is the
// seam width in pixels.
void DrawFlatBall(Image& img, Vector2 c, float r, Color body, Color seamColour, float seam);

}  // namespace Pictures
}  // namespace swish
