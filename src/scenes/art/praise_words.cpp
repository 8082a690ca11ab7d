#include "scenes/art/praise_words.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/render/font.h"
#include "scenes/art/picture_kit.h"

namespace swish {
namespace Pictures {

namespace {

struct PraiseStyle {
    const char* text;
    std::uint32_t top, bottom;
};

constexpr std::array<PraiseStyle, 5> kPraise = {{
    {"Nice!", 0xC8FF6A, 0x25C24A},
    {"Great!", 0x8FEBFF, 0x1A7BFF},
    {"Perfect!", 0xFFF56A, 0xFF9A00},
    {"Swish!", 0xFFA8EE, 0xFF2E97},
    {"Awesome!", 0xFFC06A, 0xFF3434},
}};

// The lettering's outline and drop shadow, in pixels, for a font of pixelSize.
float WordOutline(int pixelSize) { return std::max(2.0f, pixelSize * 0.085f); }
float WordShadowDrop(int pixelSize) { return pixelSize * 0.07f; }
constexpr int kWordMargin = 2;  // clear pixels kept around the lettering

}  // namespace

int PraiseCount() { return static_cast<int>(kPraise.size()); }

std::string PraiseText(int index) {
    if (index < 0 || index >= PraiseCount()) return "";
    return kPraise[index].text;
}

constexpr int kPraisePixels = 140;  // the praise words' font size

Image Praise(int index) {
    if (index < 0 || index >= PraiseCount()) index = 0;
    const PraiseStyle& p = kPraise[index];
    return WordPicture(p.text, kPraisePixels, Hex(p.top), Hex(p.bottom));
}

Vector2 PraiseSize(int index) {
    if (index < 0 || index >= PraiseCount()) index = 0;
    return WordPictureSize(kPraise[index].text, kPraisePixels);
}

Vector2 WordPictureSize(const std::string& text, int pixelSize) {
    const Vector2 line = Font::MeasureText(text, pixelSize, true);
    if (line.x <= 0.0f) return Vector2{0.0f, 0.0f};
    // The letters' line grown by the outline on every side and the shadow below
    // (what Image::Outlined and Image::WithShadow add), with the margin around.
    const float pad = std::ceil(WordOutline(pixelSize)) + 1.0f + kWordMargin;
    return Vector2{line.x + 2.0f * pad, line.y + 2.0f * pad + std::round(WordShadowDrop(pixelSize))};
}

Image WordPicture(const std::string& text, int pixelSize, Color top, Color bottom, Color outline) {
    const Image mask = Font::RenderText(text, pixelSize, Color::white(), true);
    if (mask.empty()) return mask;
    // The letters' own height runs from about the top of the capitals to the
    // baseline; the gradient spans that, lighter above.
    const float capTop = static_cast<float>(Font::Ascent(pixelSize)) - pixelSize * 0.73f;
    const float base = static_cast<float>(Font::Ascent(pixelSize));
    Image fill(mask.width(), mask.height());
    for (int y = 0; y < mask.height(); ++y) {
        const Color row = Mix(top, bottom, (y + 0.5f - capTop) / (base - capTop));
        for (int x = 0; x < mask.width(); ++x) {
            const float a = mask.GetPixel(x, y).a;
            if (a > 0.0f) fill.SetPixel(x, y, WithAlpha(row, a));
        }
    }
    // A glossy highlight across the upper part of every letter.
    Image gloss = mask.Tinted(WithAlpha(Color::white(), 0.35f));
    for (int y = 0; y < gloss.height(); ++y)
        for (int x = 0; x < gloss.width(); ++x)
            if (y > capTop + (base - capTop) * 0.38f) gloss.SetPixel(x, y, Color::clear());
    fill.BlendImage(gloss, Vector2{0.0f, 0.0f});

    const Image outlined = fill.Outlined(WordOutline(pixelSize), outline);
    // Trimmed and set in the middle of its promised size, so the picture's middle
    // is the word's middle (the font's line leaves room for descenders that most
    // praise words don't have).
    const Image word =
        outlined.WithShadow(Vector2{0.0f, WordShadowDrop(pixelSize)}, Mix(outline, Color::black(), 0.3f)).Trimmed();
    const Vector2 size = WordPictureSize(text, pixelSize);
    Image out(static_cast<int>(size.x), static_cast<int>(size.y));
    if (word.width() > out.width() || word.height() > out.height()) return word;  // never for our font
    const int x0 = (out.width() - word.width()) / 2, y0 = (out.height() - word.height()) / 2;
    const std::size_t rowBytes = static_cast<std::size_t>(word.width()) * 4;
    for (int y = 0; y < word.height(); ++y)
        std::memcpy(out.data() + (static_cast<std::size_t>(y0 + y) * out.width() + x0) * 4,
                    word.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    return out;
}

}  // namespace Pictures
}  // namespace swish
