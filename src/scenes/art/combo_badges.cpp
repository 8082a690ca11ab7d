#include "scenes/art/combo_badges.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/math/vector2.h"
#include "platform/render/font.h"
#include "scenes/art/picture_kit.h"

namespace swish {
namespace Pictures {

namespace {

// Colours of the combo badge steps, from x0 upwards.
constexpr std::array<std::uint32_t, 15> kComboColours = {
    0x8A94B0, 0x4FB3FF, 0x2F8CFF, 0x22C7A9, 0x2FCB55, 0x8BD92F, 0xFFD21F, 0xFFAE1F,
    0xFF7F1F, 0xFF4F3A, 0xFF2E6E, 0xE62EB0, 0xB43CFF, 0x7A4DFF, 0xFFC83D,
};

}  // namespace

Image ComboBadge(int number, int size) {
    const int n = IconCanvas(size);
    const float s = static_cast<float>(n);
    Image img(n, n);
    const Color base = Hex(kComboColours[static_cast<std::size_t>(std::clamp(number, 0, 14))]);
    const Vector2 c{s * 0.5f, s * 0.5f};
    const float r = s * 0.5f - 0.5f;
    img.FillCircle(c, r, Color::white());
    img.FillCircle(c, r * 0.86f, Gradient(c.y - r, c.y + r, Mix(base, Color::white(), 0.35f), Mix(base, Color::black(), 0.15f)));
    img.DrawArc(c, r * 0.7f, kPi * 1.1f, kPi * 1.4f, r * 0.09f, WithAlpha(Color::white(), 0.55f));
    // The text as large as fits in the inner circle.
    std::string text = "x";  // appended, not "x" + …: g++ 12 warns falsely about that form
    text += std::to_string(std::max(number, 0));
    int px = static_cast<int>(s * 0.5f);
    while (px > 8 && Font::MeasureText(text, px).x > s * 0.66f) --px;
    const Image glyph = Font::RenderText(text, px, Color::white(), true).Outlined(std::max(1.5f, s * 0.035f), kInk);
    img.BlendImage(glyph, Vector2{c.x - glyph.width() * 0.5f, c.y - glyph.height() * 0.5f + s * 0.02f});
    return OutlineIcon(img, size);
}

}  // namespace Pictures
}  // namespace swish
