/*
 * Paints six square icons from simple shapes, with no state kept between calls. Each function asks
 * IconCanvas for a side smaller than the requested size, paints there, and hands the picture to
 * OutlineIcon, which adds the ink border and returns it at the full size. Positions and widths are
 * mostly fractions of the canvas side s, so a drawing keeps its proportions at different sizes.
 * Later shapes cover earlier ones, so the order of the painting calls is part of each design.
 */
#include "scenes/art/icons.h"

#include <algorithm>
#include <cmath>

#include "platform/math/vector2.h"
#include "platform/render/font.h"
#include "scenes/art/picture_kit.h"

namespace swish {
namespace Pictures {

Image Coin(int size) {
    const int n = IconCanvas(size);
    const float s = static_cast<float>(n);
    Image img(n, n);
    const Vector2 c{s * 0.5f, s * 0.5f};
    // Half a pixel short of the canvas edge, so the disc's smoothed edge isn't cut off. At size
    // 128 the canvas is 114 and r is 56.5.
    const float r = s * 0.5f - 0.5f;
    img.FillCircle(c, r, Hex(0xF29A12));                                   // rim
    // The gradient spans the whole coin while the face reaches only 0.8 r, so the face shows the
    // blend from 10% to 90%.
    img.FillCircle(c, r * 0.8f, Gradient(c.y - r, c.y + r, Hex(0xFFE36A), Hex(0xFFB923)));  // face
    img.FillRing(c, r * 0.8f, r * 0.74f, Hex(0xE08A0C));                   // the step between rim and face
    // Two stars make one raised star: this larger, darker one sits slightly lower and shows as an
    // edge round the bright one painted next.
    img.FillPolygon(FivePointStar(Vector2{c.x, c.y + r * 0.04f}, r * 0.45f), Hex(0xE8920E));
    img.FillPolygon(FivePointStar(Vector2{c.x, c.y - r * 0.01f}, r * 0.42f), Hex(0xFFF0A0));
    // The shine: a bright stroke and a dot on the upper left.
    img.DrawArc(c, r * 0.6f, kPi * 1.08f, kPi * 1.38f, r * 0.12f, WithAlpha(Color::white(), 0.85f));
    img.FillCircle(Vector2{c.x - r * 0.16f, c.y - r * 0.62f}, r * 0.06f, WithAlpha(Color::white(), 0.85f));
    return OutlineIcon(img, size);
}

Image Cup(int size) {
    const int n = IconCanvas(size);
    const float s = static_cast<float>(n);
    Image img(n, n);
    const Color gold = Hex(0xFFC531), deep = Hex(0xE8960F), light = Hex(0xFFE98A);
    const float cx = s * 0.5f;
    // Handles: thick arcs on both sides of the bowl.
    img.DrawArc(Vector2{s * 0.2f, s * 0.3f}, s * 0.13f, kPi * 0.45f, kPi * 1.6f, s * 0.065f, deep);
    // Painted before the bowl, which then hides the handles' inner ends. The right arc's angles
    // run through 0, so it bulges outwards to the right.
    img.DrawArc(Vector2{s * 0.8f, s * 0.3f}, s * 0.13f, -kPi * 0.6f, kPi * 0.55f, s * 0.065f, deep);
    // The bowl: the lower half of an ellipse under a flat rim.
    const float top = s * 0.1f, bowlW = s * 0.31f, bowlH = s * 0.48f;
    // The paint function is a signed distance, negative inside the bowl. The ellipse's centre lies
    // on the line y = top, so its upper half has to be cut away.
    img.FillShape(cx - bowlW, top, cx + bowlW, top + bowlH,
                  [=](float x, float y) {
                      const float ex = (x - cx) / bowlW, ey = (y - top) / bowlH;
                      const float k0 = std::hypot(ex, ey);
                      const float k1 = std::hypot((x - cx) / (bowlW * bowlW), (y - top) / (bowlH * bowlH));
                      // Approximate distance to the ellipse: k0 is 1 on its edge, and dividing by
                      // k1 turns the scaled value into pixels. At the exact centre k1 is 0, so a
                      // plainly inside value stands in for the division.
                      const float ellipse = k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -bowlW;
                      // The larger of two distances keeps what is inside both: within the ellipse
                      // and below the rim line.
                      return std::max(ellipse, top - y);
                  },
                  Gradient(top, top + bowlH, light, gold));
    // Overhangs the bowl by 0.02 s on each side and covers its flat upper edge.
    img.FillRoundedRect(cx - bowlW - s * 0.02f, top - s * 0.03f, 2.0f * bowlW + s * 0.04f, s * 0.07f, s * 0.03f, deep);
    // Stem, knob and base.
    img.FillRect(cx - s * 0.05f, top + bowlH - s * 0.04f, s * 0.1f, s * 0.16f, deep);
    img.FillEllipse(Vector2{cx, top + bowlH + s * 0.07f}, Vector2{s * 0.09f, s * 0.04f}, gold);
    img.FillRoundedRect(cx - s * 0.2f, s * 0.72f, s * 0.4f, s * 0.08f, s * 0.03f, gold);
    img.FillRoundedRect(cx - s * 0.27f, s * 0.79f, s * 0.54f, s * 0.15f, s * 0.04f, Hex(0x6B3FD6));
    img.FillRoundedRect(cx - s * 0.12f, s * 0.83f, s * 0.24f, s * 0.06f, s * 0.02f, Hex(0xFFD95A));  // name plate
    // A star on the bowl and the shine.
    img.FillPolygon(FivePointStar(Vector2{cx, top + bowlH * 0.42f}, s * 0.11f), Hex(0xFFF6C2));
    img.FillRoundedRect(cx - bowlW * 0.72f, top + s * 0.08f, s * 0.05f, bowlH * 0.45f, s * 0.025f,
                        WithAlpha(Color::white(), 0.75f));
    return OutlineIcon(img, size);
}

Image PointingHand(int size) {
    const int n = IconCanvas(size);
    const float s = static_cast<float>(n);
    Image img(n, n);
    const Color glove = Hex(0xFFFFFF), shade = Hex(0xDCE3F0), line = WithAlpha(kInk, 0.9f);
    const float lw = std::max(1.5f, s * 0.025f);  // inner line width, pixels
    // Index finger up; the other three curled into the palm, stacked beside it
    // like a fist seen from the back; the thumb folded across on the left.
    const float fx = s * 0.4f;
    // With a stroke 0.15 s wide, the finger covers x from 0.325 s to 0.475 s; the crease drawn
    // later at 0.47 s follows its right side.
    img.DrawLine(Vector2{fx, s * 0.13f}, Vector2{fx, s * 0.6f}, s * 0.15f, glove);
    img.FillRoundedRect(s * 0.32f, s * 0.42f, s * 0.4f, s * 0.4f, s * 0.12f, glove);
    // Heights of the three curled fingers and the x where each ends. They lie 0.11 s apart but are
    // 0.125 s thick, so they overlap without gaps and merge into one white area until the creases
    // are drawn.
    const float rows[3] = {0.47f, 0.58f, 0.69f};
    const float ends[3] = {0.71f, 0.73f, 0.7f};
    for (int i = 0; i < 3; ++i)
        img.DrawLine(Vector2{s * 0.5f, s * rows[i]}, Vector2{s * ends[i], s * rows[i]}, s * 0.125f, glove);
    img.DrawLine(Vector2{s * 0.42f, s * 0.7f}, Vector2{s * 0.25f, s * 0.52f}, s * 0.14f, glove);
    // Cuff.
    img.FillRoundedRect(s * 0.33f, s * 0.8f, s * 0.42f, s * 0.15f, s * 0.04f, Hex(0x4FB8FF));
    img.FillRect(s * 0.33f, s * 0.8f, s * 0.42f, s * 0.035f, Hex(0x2F8CE0));
    // Shade along the palm's lower edge, the creases between the curled fingers
    // and along the thumb, and the nail.
    img.FillRoundedRect(s * 0.35f, s * 0.74f, s * 0.36f, s * 0.05f, s * 0.025f, shade);
    for (int i = 0; i < 2; ++i) {
        // Halfway between neighbouring fingers: 0.525 s, then 0.635 s. Each crease stops just
        // short of the lower finger's end.
        const float y = s * (rows[i] + rows[i + 1]) * 0.5f;
        img.DrawLine(Vector2{s * 0.53f, y}, Vector2{s * (ends[i + 1] - 0.01f), y}, lw, line);
    }
    img.DrawLine(Vector2{s * 0.47f, s * 0.43f}, Vector2{s * 0.47f, s * 0.5f}, lw, line);
    img.DrawLine(Vector2{s * 0.45f, s * 0.65f}, Vector2{s * 0.33f, s * 0.53f}, lw, line);
    img.FillRoundedRect(fx - s * 0.035f, s * 0.16f, s * 0.05f, s * 0.09f, s * 0.025f, shade);
    return OutlineIcon(img, size);
}

Image QuestionMark(int size) {
    const int n = IconCanvas(size);
    const float s = static_cast<float>(n);
    Image img(n, n);
    const Vector2 c{s * 0.5f, s * 0.5f};
    const float r = s * 0.5f - 0.5f;
    img.FillCircle(c, r, Hex(0x5A2FD0));
    img.FillCircle(c, r * 0.86f, Gradient(c.y - r, c.y + r, Hex(0xA67BFF), Hex(0x6B3FE6)));
    img.DrawArc(c, r * 0.68f, kPi * 1.1f, kPi * 1.4f, r * 0.1f, WithAlpha(Color::white(), 0.6f));
    // The font size in whole pixels: a 114 pixel canvas gives 79.
    const int px = static_cast<int>(s * 0.7f);
    // The mark gets its own outline here, because the one added at the end follows the badge's
    // outer edge and not the lettering within it.
    const Image glyph = Font::RenderText("?", px, Color::white(), true).Outlined(s * 0.035f, kInk);
    // Centred by the size of the outlined picture, then nudged down by 1% of the canvas.
    img.BlendImage(glyph, Vector2{c.x - glyph.width() * 0.5f, c.y - glyph.height() * 0.5f + s * 0.01f});
    return OutlineIcon(img, size);
}

Image BallMarker(int size) {
    const int n = IconCanvas(size);
    const float s = static_cast<float>(n);
    Image img(n, n);
    const float r = s * 0.5f - 0.5f;
    // The seam is 0.06 s wide but never under 1.5 pixels, so it stays visible on small markers;
    // that floor applies below a canvas of 25.
    DrawFlatBall(img, Vector2{s * 0.5f, s * 0.5f}, r, Hex(0xF47B20), kInk, std::max(1.5f, s * 0.06f));
    img.FillCircle(Vector2{s * 0.34f, s * 0.3f}, r * 0.14f, WithAlpha(Color::white(), 0.7f));
    return OutlineIcon(img, size);
}

Image BotMarker(int size) {
    const int n = IconCanvas(size);
    const float s = static_cast<float>(n);
    Image img(n, n);
    // The head sits below the middle to leave room for the antenna: it spans 0.14 s to 0.98 s, and
    // the bulb's top is at 0.01 s.
    const Vector2 c{s * 0.5f, s * 0.56f};
    const float r = s * 0.42f;
    // The antenna first, so the head covers its foot.
    img.DrawLine(Vector2{c.x, c.y - r}, Vector2{c.x, s * 0.06f}, std::max(1.5f, s * 0.07f), kInk);
    img.FillCircle(Vector2{c.x, s * 0.08f}, s * 0.07f, Hex(0xFFD23F));
    img.FillCircle(c, r, Hex(0x1F9A4A));
    // A dark visor with two white eyes.
    img.FillRoundedRect(c.x - r * 0.78f, c.y - r * 0.36f, r * 1.56f, r * 0.7f, r * 0.3f, kInk);
    // The visor runs from 0.36 r above the head's centre to 0.34 r below, so its middle, and the
    // eyes', is 0.01 r above.
    img.FillCircle(Vector2{c.x - r * 0.38f, c.y - r * 0.01f}, r * 0.2f, Color::white());
    img.FillCircle(Vector2{c.x + r * 0.38f, c.y - r * 0.01f}, r * 0.2f, Color::white());
    return OutlineIcon(img, size);
}

}  // namespace Pictures
}  // namespace swish
