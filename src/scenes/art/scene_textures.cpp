#include "scenes/art/scene_textures.h"

#include <cmath>

#include "platform/math/vector3.h"
#include "scenes/art/picture_kit.h"

namespace swish {
namespace Pictures {

namespace {

// A backboard of `face` colour painted with `marks` for its border and target square.
Image BoardWithMarks(int width, int height, Color face, const Image::PaintFunction& marks, float borderShare) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Image img(width, height, face);
    const float border = h * borderShare;
    // The border as four bars, so the corners stay square on the board's box.
    img.FillRect(0, 0, w, border, marks);
    img.FillRect(0, h - border, w, border, marks);
    img.FillRect(0, 0, border, h, marks);
    img.FillRect(w - border, 0, border, h, marks);
    // The target square: centred, sitting just above the board's bottom edge.
    const float tw = w * 0.34f, th = h * 0.4f, line = h * 0.055f * borderShare / 0.07f;
    const float tx = (w - tw) * 0.5f, ty = h - border - h * 0.1f - th;
    img.FillRect(tx, ty, tw, line, marks);
    img.FillRect(tx, ty, line, th, marks);
    img.FillRect(tx + tw - line, ty, line, th, marks);
    img.FillRect(tx, ty + th - line, tw, line, marks);
    return img;
}

}  // namespace

Image Sky(int width, int height) {
    Image img(width, height);
    const Color top = Hex(0x2F7DF6), middle = Hex(0x6CC3FF), bottom = Hex(0xDDF4FF);
    img.FillRect(0, 0, static_cast<float>(width), static_cast<float>(height), [=](float, float y) {
        const float t = y / static_cast<float>(height);
        return t < 0.55f ? Mix(top, middle, t / 0.55f) : Mix(middle, bottom, (t - 0.55f) / 0.45f);
    });
    return img;
}

Image CourtFloor(int size) {
    const Color light = Hex(0xF4C98A), dark = Hex(0xE6AD68), gap = Hex(0xC98C4C);
    // Opaque from the start: planks meet at fractional rows, where two partial
    // coverages blended one over the other would leave a faint see-through line.
    Image img(size, size, gap);
    const float s = static_cast<float>(size);
    constexpr int kPlanks = 8;
    const float w = s / kPlanks;
    // Each column of planks has its joints at its own height, two per tile so the
    // tile repeats; colours vary a little from plank to plank.
    for (int col = 0; col < kPlanks; ++col) {
        const float joint = Hash(col, 3, 7) * s * 0.5f;
        for (int part = 0; part < 3; ++part) {
            const float y0 = joint + (part - 1) * s * 0.5f;
            const Color tone = Mix(light, dark, Hash(col, part % 2, 11));
            img.FillRect(col * w, y0, w, s * 0.5f, [=](float x, float y) {
                // Faint grain streaks along the plank; y enters through a circle
                // so the grain repeats with the tile.
                const float a = kTwoPi * y / s;
                const float grain =
                    ValueNoise(Vector3{x * 0.35f, 0.9f * std::cos(a), 0.9f * std::sin(a) + 3.0f * static_cast<float>(col)});
                return Mix(tone, dark, grain * 0.25f);
            });
            img.FillRect(col * w, y0 - 0.75f, w, 1.5f, gap);
        }
        img.FillRect(col * w - 0.75f, 0, 1.5f, s, gap);
    }
    img.FillRect(s - 0.75f, 0, 0.75f, s, gap);  // the left edge's line, wrapped round
    return img;
}

Image Backboard(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Color orange = Hex(0xFF5A2E);
    Image img = BoardWithMarks(width, height, Hex(0xF7FBFF), [orange](float, float) { return orange; }, 0.07f);
    const float border = h * 0.07f;
    // A faint glassy sheen across the upper left.
    img.FillPolygon({{border, border}, {w * 0.42f, border}, {w * 0.22f, h - border}, {border, h - border}},
                    WithAlpha(Hex(0xD8ECFF), 0.45f));
    return img;
}

Image BotBackboard(int width, int height) {
    const float h = static_cast<float>(height);
    const float period = h * 0.16f;
    const Color face = Hex(0x124A2A), stripe = Hex(0x0A2A18), white = Hex(0xF7FBFF);
    // A dark face where the player's is white; wider marks than the player's,
    // so the stripes have room to show.
    return BoardWithMarks(width, height, face, [=](float x, float y) {
        return std::fmod(x + y, period) < period * 0.5f ? stripe : white;
    }, 0.1f);
}

Image RimBands(int width, int height) {
    Image img(width, height, Color::white());
    const float band = static_cast<float>(width) / 12.0f;  // six ink bands round the ring
    img.FillRect(0, 0, static_cast<float>(width), static_cast<float>(height), [=](float x, float) {
        return std::fmod(x, 2.0f * band) < band ? Color::white() : Hex(0x2A2F3A);
    });
    return img;
}

Image LaneStripes(int width, int height, int period) {
    Image img(width, height);
    const float p = static_cast<float>(period);
    img.FillRect(0, 0, static_cast<float>(width), static_cast<float>(height), [=](float x, float y) {
        return std::fmod(x + y, p) < p * 0.45f ? WithAlpha(kInk, 0.5f) : WithAlpha(kInk, 0.0f);
    });
    return img;
}

}  // namespace Pictures
}  // namespace swish
