/*
 * Breaks a string into lines, renders them to a texture at the exact pixel size needed, and emits
 * one quad placed in the rect by the alignment. PreferredSize measures with the same pixel size
 * and line breaking that Populate draws with. The rendered picture is kept in raster_ together
 * with the inputs that shaped it, and is rendered again only when one of them changes. Measuring
 * and rendering work in whole-pixel font sizes, while sizes and positions passed in and out are
 * layout units.
 */
#include "platform/ui/text.h"

#include <algorithm>

#include "platform/render/font.h"

namespace swish {

namespace {

// Relies on TextAnchor listing its values row by row, three to a row: value 5 is column 2, row 1,
// so right and middle.
int HorizontalOf(TextAnchor a) { return int(a) % 3; }  // 0 left, 1 centre, 2 right
// Where the block sits vertically, as a fraction of the spare height from the bottom.
float VerticalFraction(TextAnchor a) {
    const int row = int(a) / 3;  // 0 upper, 1 middle, 2 lower
    return row == 0 ? 1.0f : (row == 1 ? 0.5f : 0.0f);
}

// Always returns at least one part and keeps empty ones, so blank lines and repeated spaces
// survive the split.
std::vector<std::string> SplitAt(const std::string& s, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = s.find(separator, start);
        parts.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

int Text::PixelSize(float pixelsPerUnit) const {
    // Never below 1, however small the scale. Size 30 at scale 1.5 gives 45 pixels.
    return std::max(1, Mathf::RoundToInt(float(fontSize) * pixelsPerUnit));
}

// Greedy wrapping: each word goes on the current line if the line still fits
// in wrapPixels with it, else it starts the next line.
std::vector<std::string> Text::Lines(int pixelSize, int wrapPixels) const {
    std::vector<std::string> lines;
    for (const std::string& paragraph : SplitAt(text, '\n')) {
        if (wrapPixels <= 0) {
            lines.push_back(paragraph);
            continue;
        }
        std::string line;
        // A separate flag is needed because an empty word, from a leading space, leaves line empty
        // although it already holds a word.
        bool lineHasWord = false;
        for (const std::string& word : SplitAt(paragraph, ' ')) {
            std::string candidate = lineHasWord ? line + " " + word : word;
            // The first word is taken without measuring, so a word wider than wrapPixels gets a
            // line of its own and is not split.
            if (lineHasWord && Font::MeasureText(candidate, pixelSize, bold).x > float(wrapPixels)) {
                lines.push_back(line);
                line = word;
            } else {
                line = std::move(candidate);
            }
            lineHasWord = true;
        }
        lines.push_back(line);
    }
    return lines;
}

Vector2 Text::PreferredSize(float pixelsPerUnit, float width) const {
    if (pixelsPerUnit <= 0.0f || text.empty()) return {};
    const int px = PixelSize(pixelsPerUnit);
    // Zero tells Lines not to wrap; that is the case when wrap is off or no width is given.
    const int wrapPixels = wrap && width > 0.0f ? Mathf::FloorToInt(width * pixelsPerUnit) : 0;
    std::string joined;
    for (const std::string& line : Lines(px, wrapPixels)) joined += (joined.empty() ? "" : "\n") + line;
    return Font::MeasureText(joined, px, bold) / pixelsPerUnit;
}

void Text::Populate(const Rect& rect, float pixelsPerUnit, UiGeometry& out) {
    if (text.empty() || pixelsPerUnit <= 0.0f) return;
    Raster want;
    want.text = text;
    want.pixelSize = PixelSize(pixelsPerUnit);
    // Alpha is left out of the picture and applied to the quad instead, so fading the text does
    // not render it again.
    want.rgb = {color.r, color.g, color.b, 1.0f};
    want.bold = bold;
    want.outlineColor = outlineColor;
    want.outlinePixels = outlineWidth > 0.0f ? outlineWidth * pixelsPerUnit : 0.0f;
    want.wrapPixels = wrap ? std::max(0, Mathf::FloorToInt(rect.width * pixelsPerUnit)) : 0;
    want.horizontal = HorizontalOf(alignment);

    Raster& have = *raster_;
    // Vertical alignment is not compared because it only moves the quad. With wrap off, wrapPixels
    // stays 0 and resizing the rect keeps the picture too.
    const bool same = have.texture && have.text == want.text && have.pixelSize == want.pixelSize &&
                      have.rgb == want.rgb && have.bold == want.bold && have.outlineColor == want.outlineColor &&
                      have.outlinePixels == want.outlinePixels && have.wrapPixels == want.wrapPixels &&
                      have.horizontal == want.horizontal;
    if (!same) {
        const std::vector<std::string> lines = Lines(want.pixelSize, want.wrapPixels);
        Image picture;
        if (lines.size() == 1) {
            picture = Font::RenderText(lines[0], want.pixelSize, want.rgb, bold);
        } else {
            // Lines one line-skip apart, each placed across the block's width by the alignment.
            const int skip = Font::LineHeight(want.pixelSize, bold);
            std::vector<Image> rendered;
            int width = 0;
            for (const std::string& line : lines) {
                rendered.push_back(Font::RenderText(line, want.pixelSize, want.rgb, bold));
                width = std::max(width, rendered.back().width());
            }
            const int lineHeight = int(Font::MeasureText(" ", want.pixelSize, bold).y);
            // The last line adds its own height rather than a full skip: three lines with skip 24
            // and height 20 need 48 + 20 = 68 pixels.
            picture = Image(width, skip * int(lines.size() - 1) + lineHeight);
            for (size_t i = 0; i < rendered.size(); ++i) {
                const int x = (width - rendered[i].width()) * want.horizontal / 2;
                picture.BlendImage(rendered[i], {float(x), float(skip * int(i))});
            }
        }
        want.margin = 0;
        if (want.outlinePixels > 0.0f && !picture.empty()) {
            const int before = picture.width();
            picture = picture.Outlined(want.outlinePixels, outlineColor);
            // Outlining widens the picture equally on both sides: from 100 to 106 pixels the
            // margin is 3.
            want.margin = (picture.width() - before) / 2;
        }
        // The existing texture is refilled rather than replaced, so it keeps its identity and its
        // mipmaps setting.
        want.texture = have.texture;
        if (want.texture) {
            want.texture->SetImage(std::move(picture));
        } else {
            want.texture = Texture::Create(std::move(picture));
            want.texture->mipmaps = false;  // drawn one texel per pixel
        }
        have = std::move(want);
    }

    const Image& picture = have.texture->image;
    if (picture.empty()) return;
    // Screen pixels ↔ layout units: one texel per pixel at the canvas scale.
    const float unit = 1.0f / pixelsPerUnit;
    const float margin = float(have.margin) * unit;
    const float innerWidth = float(picture.width()) * unit - 2.0f * margin;
    const float innerHeight = float(picture.height()) * unit - 2.0f * margin;
    // Aligns the letters without their outline, then steps back by the margin, so adding an
    // outline does not shift the text. In a rect from -100 to 100, centred letters 120 wide start
    // at -100 + 80 * 0.5 = -60.
    const float x = rect.x + (rect.width - innerWidth) * 0.5f * float(have.horizontal) - margin;
    const float y = rect.y + (rect.height - innerHeight) * VerticalFraction(alignment) - margin;
    out.texture = have.texture;
    // The v range is flipped because picture rows count downward while layout y grows upward.
    out.AddQuad({x, y, float(picture.width()) * unit, float(picture.height()) * unit}, {0.0f, 1.0f}, {1.0f, 0.0f},
                {1.0f, 1.0f, 1.0f, color.a});
}

}  // namespace swish
