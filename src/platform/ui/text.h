#pragma once
// A text label: TTF lettering (DejaVu Sans through Font) placed in its rect.
//
// fontSize is in layout units; the text is rasterised at fontSize × the canvas
// scale pixels, so it stays sharp at any window size, and drawn one texture
// pixel per screen pixel (the object's own scale then enlarges the picture
// without rasterising again, for pop-ups that bounce). Lines break at '\n'
// and, with wrap, between words where a line would leave the rect's width;
// a word longer than the width stays whole. The block of lines is aligned in
// the rect one of nine ways and may spill out of it. An outline of
// outlineWidth layout units (0: none) in outlineColor is drawn around the letters.
//
// The picture is made again only when something it shows changes: the text,
// the size in pixels, the colour (not its alpha, which the vertices carry),
// boldness, the outline, the alignment or the wrap width.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture.h"
#include "platform/ui/fresh_on_copy.h"
#include "platform/ui/graphic.h"

namespace swish {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 40;  // layout units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = true;   // the game's lettering is bold unless told otherwise
    bool wrap = true;
    Color outlineColor = Color::black();
    float outlineWidth = 0.0f;  // layout units

    // The size the text takes at the canvas scale `pixelsPerUnit`, in layout
    // units, wrapped to `width` layout units when wrap is on and width > 0.
    Vector2 PreferredSize(float pixelsPerUnit, float width = 0.0f) const;

    void Populate(const Rect& rect, float pixelsPerUnit, UiGeometry& out) override;
    bool snapsToPixels() const override { return true; }

private:
    struct Raster {
        std::shared_ptr<Texture> texture;
        std::string text;
        int pixelSize = 0;
        Color rgb;
        bool bold = false;
        Color outlineColor;
        float outlinePixels = 0;
        int wrapPixels = 0;
        int horizontal = 0;  // 0 left, 1 centre, 2 right
        int margin = 0;      // pixels the outline adds on every side
    };
    int PixelSize(float pixelsPerUnit) const;
    std::vector<std::string> Lines(int pixelSize, int wrapPixels) const;
    FreshOnCopy<Raster> raster_;
};

}  // namespace swish
