#include "scenes/art/flags.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/math/vector2.h"
#include "scenes/art/picture_kit.h"

namespace swish {
namespace Pictures {

namespace {

constexpr float kFlagW = static_cast<float>(kFlagWidth);
constexpr float kFlagH = static_cast<float>(kFlagHeight);
constexpr float kFlagCorner = 10.0f;  // pixels

// Three equal bands, across (vertical stripes) or down (horizontal ones).
Image Tricolour(Color a, Color b, Color c, bool vertical) {
    Image img(kFlagWidth, kFlagHeight, a);
    if (vertical) {
        img.FillRect(kFlagW / 3.0f, 0, kFlagW / 3.0f, kFlagH, b);
        img.FillRect(2.0f * kFlagW / 3.0f, 0, kFlagW / 3.0f, kFlagH, c);
    } else {
        img.FillRect(0, kFlagH / 3.0f, kFlagW, kFlagH / 3.0f, b);
        img.FillRect(0, 2.0f * kFlagH / 3.0f, kFlagW, kFlagH / 3.0f, c);
    }
    return img;
}

Image Brazil() {
    Image img(kFlagWidth, kFlagHeight, Hex(0x009B3A));
    const float mx = kFlagW * 0.085f, my = kFlagH * 0.12f;
    img.FillPolygon({{kFlagW * 0.5f, my}, {kFlagW - mx, kFlagH * 0.5f}, {kFlagW * 0.5f, kFlagH - my}, {mx, kFlagH * 0.5f}},
                    Hex(0xFEDF00));
    const Vector2 c{kFlagW * 0.5f, kFlagH * 0.5f};
    const float r = kFlagH * 0.25f;
    img.FillCircle(c, r, Hex(0x002776));
    // The white band: part of a large circle below and left of the globe, drawn
    // only inside the globe.
    const Vector2 arcCentre{c.x - r * 0.5f, c.y + r * 2.4f};
    const float arcRadius = std::hypot(c.x - arcCentre.x, c.y - arcCentre.y) + r * 0.05f;
    const float band = r * 0.13f;
    img.FillShape(c.x - r, c.y - r, c.x + r, c.y + r,
                  [=](float x, float y) {
                      const float inGlobe = std::hypot(x - c.x, y - c.y) - r;
                      const float inBand = std::fabs(std::hypot(x - arcCentre.x, y - arcCentre.y) - arcRadius) - band;
                      return std::max(inGlobe, inBand);
                  },
                  [](float, float) { return Color::white(); });
    // A sprinkle of stars under the band.
    const Vector2 stars[] = {{-0.45f, 0.35f}, {-0.1f, 0.55f}, {0.25f, 0.42f}, {0.5f, 0.2f},
                             {0.05f, 0.25f},  {-0.3f, 0.65f}, {0.35f, 0.7f}};
    for (const Vector2& s : stars) img.FillCircle(Vector2{c.x + s.x * r, c.y + s.y * r}, r * 0.055f, Color::white());
    return img;
}

Image Japan() {
    Image img(kFlagWidth, kFlagHeight, Hex(0xFFFFFF));
    img.FillCircle(Vector2{kFlagW * 0.5f, kFlagH * 0.5f}, kFlagH * 0.3f, Hex(0xBC002D));
    return img;
}

Image Spain() {
    Image img(kFlagWidth, kFlagHeight, Hex(0xAA151B));
    img.FillRect(0, kFlagH * 0.25f, kFlagW, kFlagH * 0.5f, Hex(0xF1BF00));
    // The arms, reduced to what reads at this size: a crowned, quartered shield
    // between two pillars, towards the hoist.
    const Color red = Hex(0xC60B1E), gold = Hex(0xD9A400), cream = Hex(0xF6EEDC), grey = Hex(0xB9B4A8);
    const float sx = kFlagW * 0.28f, sy = kFlagH * 0.53f, w = kFlagH * 0.17f, h = kFlagH * 0.2f;
    for (float px : {sx - w * 0.95f, sx + w * 0.95f}) {
        img.FillRect(px - w * 0.1f, sy - h * 0.4f, w * 0.2f, h * 0.85f, grey);
        img.FillRect(px - w * 0.16f, sy - h * 0.48f, w * 0.32f, h * 0.1f, gold);
        img.FillRect(px - w * 0.16f, sy + h * 0.42f, w * 0.32f, h * 0.1f, gold);
    }
    // The shield: square top, round bottom, with a thin dark edge.
    auto shield = [&](float grow, Color c) {
        img.FillRect(sx - w * 0.5f - grow, sy - h * 0.5f - grow, w + 2 * grow, h * 0.5f + grow, c);
        img.FillEllipse(Vector2{sx, sy}, Vector2{w * 0.5f + grow, h * 0.5f + grow}, c);
    };
    shield(1.2f, Hex(0x7A1010));
    shield(0.0f, cream);
    img.FillRect(sx - w * 0.5f, sy - h * 0.5f, w * 0.5f, h * 0.5f, red);
    img.FillEllipse(Vector2{sx, sy}, Vector2{w * 0.5f, h * 0.5f}, [=](float x, float y) {
        if (y < sy) return x < sx ? red : cream;
        if (x < sx) return static_cast<int>((x - (sx - w * 0.5f)) / (w * 0.125f)) % 2 == 0 ? gold : red;
        return red;
    });
    img.FillEllipse(Vector2{sx, sy}, Vector2{w * 0.13f, h * 0.12f}, Hex(0x2A56B8));  // the centre
    // The crown above.
    img.FillRoundedRect(sx - w * 0.45f, sy - h * 0.78f, w * 0.9f, h * 0.22f, h * 0.05f, gold);
    for (float k : {-0.3f, 0.0f, 0.3f}) img.FillCircle(Vector2{sx + w * k, sy - h * 0.82f}, h * 0.07f, gold);
    return img;
}

Image Turkey() {
    const Color red = Hex(0xE30A17);
    Image img(kFlagWidth, kFlagHeight, red);
    const float g = kFlagH;
    const Vector2 outer{g * 0.5f, g * 0.5f}, inner{g * 0.5625f, g * 0.5f};
    img.FillCircle(outer, g * 0.25f, Color::white());
    img.FillCircle(inner, g * 0.2f, red);
    // The star, one tip towards the crescent.
    img.FillPolygon(StarPoints(Vector2{g * 0.86f, g * 0.5f}, g * 0.125f, g * 0.05f, 5, kPi), Color::white());
    return img;
}

Image UnitedKingdom() {
    const Color blue = Hex(0x012169), red = Hex(0xC8102E);
    Image img(kFlagWidth, kFlagHeight, blue);
    const float u = kFlagH / 30.0f;  // the flag's construction unit
    const Vector2 c{kFlagW * 0.5f, kFlagH * 0.5f};
    const Vector2 corners[4] = {{0, 0}, {kFlagW, 0}, {kFlagW, kFlagH}, {0, kFlagH}};
    // White saltire, 6 units wide.
    img.DrawLine(corners[0], corners[2], 6.0f * u, Color::white());
    img.DrawLine(corners[1], corners[3], 6.0f * u, Color::white());
    // Red saltire, 2 units, counterchanged: on the hoist half it lies below each
    // diagonal, on the fly half above, touching the diagonal's centre line.
    for (const Vector2& k : corners) {
        const Vector2 along = (k - c).normalized();
        Vector2 side{-along.y, along.x};
        const bool hoist = k.x < c.x;
        if ((hoist && side.y < 0.0f) || (!hoist && side.y > 0.0f)) side = -side;
        const Vector2 e = along * (3.0f * u);  // run past the corner so nothing is left unpainted
        img.FillPolygon({c, k + e, k + e + side * (2.0f * u), c + side * (2.0f * u)}, red);
    }
    // White cross 10 units wide, red cross 6 units on it.
    img.FillRect(0, c.y - 5.0f * u, kFlagW, 10.0f * u, Color::white());
    img.FillRect(c.x - 5.0f * u, 0, 10.0f * u, kFlagH, Color::white());
    img.FillRect(0, c.y - 3.0f * u, kFlagW, 6.0f * u, red);
    img.FillRect(c.x - 3.0f * u, 0, 6.0f * u, kFlagH, red);
    return img;
}

Image UnitedStates() {
    const Color red = Hex(0xB22234);
    Image img(kFlagWidth, kFlagHeight, Color::white());
    const float stripe = kFlagH / 13.0f;
    for (int i = 0; i < 13; i += 2) img.FillRect(0, i * stripe, kFlagW, stripe, red);
    const float cw = kFlagW * 0.4f, ch = stripe * 7.0f;
    img.FillRect(0, 0, cw, ch, Hex(0x3C3B6E));
    // Fifty stars in nine rows of six and five.
    const float radius = kFlagH * 0.0308f * 1.15f;  // a touch larger than true, to read when small
    for (int row = 0; row < 9; ++row) {
        const int count = row % 2 == 0 ? 6 : 5;
        for (int j = 0; j < count; ++j) {
            const float x = cw * static_cast<float>(row % 2 == 0 ? 2 * j + 1 : 2 * j + 2) / 12.0f;
            const float y = ch * static_cast<float>(row + 1) / 10.0f;
            img.FillPolygon(FivePointStar(Vector2{x, y}, radius), Color::white());
        }
    }
    return img;
}

// Rounds the corners of a full-rectangle flag and darkens its rim a little.
Image FinishFlag(const Image& flat) {
    Image mask(flat.width(), flat.height());
    mask.FillRoundedRect(0, 0, static_cast<float>(flat.width()), static_cast<float>(flat.height()), kFlagCorner,
                         Color::white());
    Image out(flat.width(), flat.height());
    for (int y = 0; y < flat.height(); ++y)
        for (int x = 0; x < flat.width(); ++x) {
            Color c = flat.GetPixel(x, y);
            c.a *= mask.GetPixel(x, y).a;
            out.SetPixel(x, y, c);
        }
    // The rim: a thin rounded ring of ink, faint, just inside the edge.
    const float w = static_cast<float>(flat.width()), h = static_cast<float>(flat.height());
    out.FillShape(0, 0, w, h,
                  [=](float x, float y) {
                      const float qx = std::fabs(x - w * 0.5f) - w * 0.5f + kFlagCorner;
                      const float qy = std::fabs(y - h * 0.5f) - h * 0.5f + kFlagCorner;
                      const float box = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                                        std::min(std::max(qx, qy), 0.0f) - kFlagCorner;
                      return std::fabs(box + 1.5f) - 1.5f;  // a band 3 px wide inside the edge
                  },
                  [](float, float) { return WithAlpha(kInk, 0.22f); });
    return out;
}

}  // namespace

int FlagCount() { return kFlagCount; }

std::string CountryName(int index) {
    static const std::array<const char*, kFlagCount> kNames = {
        "Belgium", "Brazil", "Germany", "Japan", "France", "Netherlands", "Spain", "Turkey", "United Kingdom",
        "United States"};
    if (index < 0 || index >= kFlagCount) return "";
    return kNames[index];
}

Image Flag(Country country) { return Flag(static_cast<int>(country)); }

Image Flag(int index) {
    if (index < 0 || index >= kFlagCount) return NeutralFlag();
    Image flat;
    switch (static_cast<Country>(index)) {
        case Country::Belgium: flat = Tricolour(Hex(0x1A1A1A), Hex(0xFDDA24), Hex(0xEF3340), true); break;
        case Country::Brazil: flat = Brazil(); break;
        case Country::Germany: flat = Tricolour(Hex(0x1A1A1A), Hex(0xDD0000), Hex(0xFFCE00), false); break;
        case Country::Japan: flat = Japan(); break;
        case Country::France: flat = Tricolour(Hex(0x0055A4), Hex(0xFFFFFF), Hex(0xEF4135), true); break;
        case Country::Netherlands: flat = Tricolour(Hex(0xAE1C28), Hex(0xFFFFFF), Hex(0x21468B), false); break;
        case Country::Spain: flat = Spain(); break;
        case Country::Turkey: flat = Turkey(); break;
        case Country::UnitedKingdom: flat = UnitedKingdom(); break;
        case Country::UnitedStates: flat = UnitedStates(); break;
    }
    return FinishFlag(flat);
}

Image NeutralFlag() {
    Image flat(kFlagWidth, kFlagHeight, Hex(0x8E9BB5));
    flat.FillRect(0, 0, kFlagW, kFlagH * 0.5f, Hex(0x9FABC3));
    DrawFlatBall(flat, Vector2{kFlagW * 0.5f, kFlagH * 0.5f}, kFlagH * 0.3f, Color::white(), Hex(0x8E9BB5),
                 kFlagH * 0.035f);
    return FinishFlag(flat);
}

}  // namespace Pictures
}  // namespace swish
