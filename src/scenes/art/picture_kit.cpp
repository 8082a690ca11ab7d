/*
 * Supplies the shared drawing helpers: star outlines, repeatable noise, gradient paint, a flat
 * ball and both ends of an icon's making. IconCanvas and OutlineIcon are a pair that must be given
 * the same size, since both derive the border from IconOutline. No state is kept between calls.
 */
#include "scenes/art/picture_kit.h"

#include <algorithm>
#include <cmath>

namespace swish {
namespace Pictures {

std::vector<Vector2> StarPoints(Vector2 centre, float outerRadius, float innerRadius, int points, float rotation) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Corners are π / points apart, tips at even i: five points give ten corners, 36 degrees
        // apart.
        const float a = rotation + kPi * static_cast<float>(i) / points;
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        v.push_back(Vector2{centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return v;
}

std::vector<Vector2> FivePointStar(Vector2 centre, float radius) {
    return StarPoints(centre, radius, radius * 0.42f, 5, -kPi * 0.5f);
}

float Hash(int x, int y, int z) {
    // Unsigned arithmetic makes negative coordinates and overflow wrap in a defined way.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(z) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // A float holds 24 bits exactly, so both 0 and 1 can be reached.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

float ValueNoise(Vector3 p) {
    // Floor, unlike a plain cast, keeps negatives in the right cell: -0.3 gives cell -1 and
    // fraction 0.7.
    const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
    auto fade = [](float t) { return t * t * (3.0f - 2.0f * t); };
    const float tx = fade(p.x - fx), ty = fade(p.y - fy), tz = fade(p.z - fz);
    float result = 0.0f;
    for (int k = 0; k < 8; ++k) {
        const int dx = k & 1, dy = (k >> 1) & 1, dz = (k >> 2) & 1;
        // The eight corner weights sum to 1, so the result stays within the hashes' range.
        const float w = (dx ? tx : 1 - tx) * (dy ? ty : 1 - ty) * (dz ? tz : 1 - tz);
        result += w * Hash(ix + dx, iy + dy, iz + dz);
    }
    return result;
}

float IconOutline(int size) { return std::max(2.0f, size * 0.045f); }

// For 128 the outline is 5.76, rounded up to 6 plus a spare pixel per side: 128 - 14 = 114.
int IconCanvas(int size) { return size - 2 * (static_cast<int>(std::ceil(IconOutline(size))) + 1); }

Image OutlineIcon(const Image& canvas, int size) {
    Image out = canvas.Outlined(IconOutline(size), kInk);
    if (out.width() != size || out.height() != size) out = out.Resized(size, size);
    return out;
}

Image::PaintFunction Gradient(float y0, float y1, Color a, Color b) {
    // Captured by value, so the paint outlives this call; y0 and y1 must differ.
    return [=](float, float y) { return Mix(a, b, (y - y0) / (y1 - y0)); };
}

void DrawFlatBall(Image& img, Vector2 c, float r, Color body, Color seamColour, float seam) {
    img.FillCircle(c, r, body);
    // Seams clipped to the ball: vertical and horizontal lines, and two side arcs.
    const float half = seam * 0.5f;
    const float arcR = r * 0.95f;
    const float arcOffset = r * 1.38f;
    img.FillShape(c.x - r, c.y - r, c.x + r, c.y + r,
                  [=](float x, float y) {
                      const float inside = std::hypot(x - c.x, y - c.y) - (r - 0.5f);
                      const float lines = std::min(std::fabs(x - c.x), std::fabs(y - c.y));
                      const float left = std::fabs(std::hypot(x - (c.x - arcOffset), y - c.y) - arcR);
                      const float right = std::fabs(std::hypot(x - (c.x + arcOffset), y - c.y) - arcR);
                      // Negative is inside: min joins the seams, max clips them half a pixel
                      // within the disc.
                      return std::max(inside, std::min({lines, left, right}) - half);
                  },
                  [seamColour](float, float) { return seamColour; });
}

}  // namespace Pictures
}  // namespace swish
