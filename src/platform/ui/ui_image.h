#pragma once
// A coloured rectangle or a sprite on the interface: a panel, an icon, a bar.
// (Named UiImage because Image is the picture in memory of the render room.)
//
// Kinds:
// - Simple: the sprite stretched over the rect (or, with preserveAspect, the
//   largest box of the sprite's shape inside the rect, placed by the pivot).
// - Sliced: nine-slice: the sprite's borders (texture pixels, divided by
//   pixelsPerUnitMultiplier into layout units) keep their size, the middle
//   stretches; borders shrink together when the rect is too small for them.
// - Filled: only a part, fillAmount in [0, 1], of the simple picture:
//   Horizontal from the left (or the right), Vertical from the bottom (or the
//   top), Radial360 a wedge about the centre sweeping from the top (or another
//   edge) clockwise (or anticlockwise). The wedge's angle is measured in the
//   rect's normalised square, so fillAmount 0.25 is exactly one quarter.
// Without a sprite the image is plain colour.

#include <memory>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace swish {

class UiImage : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Default: Left for Horizontal, Bottom for Vertical, Top for Radial360.
    enum class FillOrigin { Default, Left, Right, Bottom, Top };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Default;
    bool fillClockwise = true;           // Radial360 only
    float fillAmount = 1.0f;             // clamped to [0, 1]
    bool preserveAspect = false;         // Simple and Filled
    float pixelsPerUnitMultiplier = 1.0f;  // Sliced: texture pixels per layout unit of border

    // Sizes the rect to the sprite's rect (one texture pixel per layout unit).
    void SetNativeSize();

    void Populate(const Rect& rect, float pixelsPerUnit, UiGeometry& out) override;

private:
    Rect AspectBox(const Rect& rect) const;
    void PopulateSliced(const Rect& rect, UiGeometry& out) const;
    void PopulateLinearFill(const Rect& box, UiGeometry& out) const;
    void PopulateRadialFill(const Rect& box, UiGeometry& out) const;
};

}  // namespace swish
