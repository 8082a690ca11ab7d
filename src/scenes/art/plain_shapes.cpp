/*
 * Each function fills a fresh square image with geometry taken as fractions of its side, so the
 * shapes scale with `size`; only the panel's corner radius is passed in pixels.
 */
#include "scenes/art/plain_shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/math/vector2.h"
#include "scenes/art/picture_kit.h"

namespace swish {
namespace Pictures {

Image SoftDot(int size) {
    Image img(size, size);
    const float s = static_cast<float>(size), r = s * 0.5f;
    img.FillRect(0, 0, s, s, [=](float x, float y) {
        const float d = std::hypot(x - r, y - r) / r;
        // The cut at d >= 1 is needed because squaring loses the sign: in a corner d is about
        // 1.41, and (1 - 2)² would come out opaque. Halfway out, alpha is 0.75², about 0.56.
        const float a = d >= 1.0f ? 0.0f : std::pow(1.0f - d * d, 2.0f);
        return WithAlpha(Color::white(), a);
    });
    return img;
}

Image Sparkle(int size) {
    Image img(size, size);
    const float s = static_cast<float>(size);
    const Vector2 c{s * 0.5f, s * 0.5f};
    img.FillCircle(c, s * 0.32f, [=](float x, float y) {
        const float d = std::hypot(x - c.x, y - c.y) / (s * 0.32f);
        return WithAlpha(Color::white(), 0.35f * std::pow(std::max(0.0f, 1.0f - d), 2.0f));
    });
    // Painted after the glow so the star lies on top; at size 64 its 30.72 px reach stays inside
    // the 32 px half-width.
    img.FillPolygon(StarPoints(c, s * 0.48f, s * 0.1f, 4, -kPi * 0.5f), Color::white());
    return img;
}

Image Disc(int size) {
    Image img(size, size);
    const float s = static_cast<float>(size);
    img.FillCircle(Vector2{s * 0.5f, s * 0.5f}, s * 0.5f, Color::white());
    return img;
}

Image RoundedPanel(int size, int radius) {
    Image img(size, size);
    const float s = static_cast<float>(size);
    img.FillRoundedRect(0, 0, s, s, static_cast<float>(radius), Color::white());
    return img;
}

}  // namespace Pictures
}  // namespace swish
