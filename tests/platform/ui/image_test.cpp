// The geometry of images: filled (linear and radial), sliced, aspect-kept.
#include <gtest/gtest.h>

#include "platform/render/texture.h"
#include "ui_fixture.h"

namespace swish {
namespace {

class Images : public UiTest {
protected:
    // A 400 × 200 unit image at the centre: screen 170..370 × 430..530 (200 × 100 px).
    void SetUp() override {
        UiTest::SetUp();
        image = Box("image", root(), {400, 200});
    }
    Extent Drawn() { return Measure(AllVertices(Draw())); }

    static constexpr Rect kScreen{170, 430, 200, 100};
    UiImage* image = nullptr;
};

struct FillCase {
    UiImage::FillMethod method;
    UiImage::FillOrigin origin;
    bool clockwise;
    float amount;
    Rect extent;  // expected box, as fractions of the image's rect (x, y, w, h); w = 0: nothing drawn
    float area;   // expected fraction of the rect's area
};

using M = UiImage::FillMethod;
using O = UiImage::FillOrigin;

const FillCase kFills[] = {
    {M::Horizontal, O::Default, true, 0.0f, {0, 0, 0, 0}, 0.0f},
    {M::Horizontal, O::Default, true, 0.5f, {0, 0, 0.5f, 1}, 0.5f},
    {M::Horizontal, O::Default, true, 1.0f, {0, 0, 1, 1}, 1.0f},
    {M::Horizontal, O::Right, true, 0.5f, {0.5f, 0, 0.5f, 1}, 0.5f},
    {M::Horizontal, O::Default, true, 1.7f, {0, 0, 1, 1}, 1.0f},  // clamped
    {M::Vertical, O::Default, true, 0.5f, {0, 0, 1, 0.5f}, 0.5f},
    {M::Vertical, O::Top, true, 0.25f, {0, 0.75f, 1, 0.25f}, 0.25f},
    // Radial, from the top, clockwise: a quarter is the top-right quadrant, a half the right half.
    {M::Radial360, O::Default, true, 0.0f, {0, 0, 0, 0}, 0.0f},
    {M::Radial360, O::Default, true, -0.2f, {0, 0, 0, 0}, 0.0f},
    {M::Radial360, O::Default, true, 0.125f, {0.5f, 0.5f, 0.5f, 0.5f}, 0.125f},
    {M::Radial360, O::Default, true, 0.25f, {0.5f, 0.5f, 0.5f, 0.5f}, 0.25f},
    {M::Radial360, O::Default, true, 0.5f, {0.5f, 0, 0.5f, 1}, 0.5f},
    {M::Radial360, O::Default, true, 0.75f, {0, 0, 1, 1}, 0.75f},
    {M::Radial360, O::Default, true, 1.0f, {0, 0, 1, 1}, 1.0f},
    {M::Radial360, O::Default, false, 0.25f, {0, 0.5f, 0.5f, 0.5f}, 0.25f},  // anticlockwise: top-left
    {M::Radial360, O::Right, true, 0.25f, {0.5f, 0, 0.5f, 0.5f}, 0.25f},    // from the right: bottom-right
    {M::Radial360, O::Bottom, true, 0.5f, {0, 0, 0.5f, 1}, 0.5f},           // from the bottom: left half
    {M::Radial360, O::Left, false, 0.25f, {0, 0, 0.5f, 0.5f}, 0.25f},        // from the left, anticlockwise
};

TEST_F(Images, FilledGeometryCoversTheFilledPart) {
    image->type = UiImage::Type::Filled;
    for (const FillCase& c : kFills) {
        SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << int(c.origin)
                                        << (c.clockwise ? " cw " : " ccw ") << c.amount);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        const Extent e = Drawn();
        EXPECT_NEAR(e.area, c.area * kScreen.width * kScreen.height, 0.5f);
        if (c.extent.width == 0) {
            EXPECT_EQ(e.vertices, 0u);
            continue;
        }
        const Rect expected{kScreen.x + c.extent.x * kScreen.width, kScreen.y + c.extent.y * kScreen.height,
                            c.extent.width * kScreen.width, c.extent.height * kScreen.height};
        EXPECT_RECT_NEAR(e.box, expected, 1e-3f);
    }
}

TEST_F(Images, FilledTextureCoordinatesFollowTheCut) {
    auto sprite = Sprite::FromTexture(Texture::Create(Image(8, 8, Color::white())));
    image->sprite = sprite;
    image->type = UiImage::Type::Filled;
    image->fillAmount = 0.5f;
    const std::vector<UiVertex> v = AllVertices(Draw());
    ASSERT_EQ(v.size(), 6u);
    float maxU = 0;
    for (const UiVertex& p : v) maxU = Mathf::Max(maxU, p.uv.x);
    EXPECT_NEAR(maxU, 0.5f, 1e-6f) << "half the bar shows half the picture, not a squeezed whole";

    image->fillMethod = UiImage::FillMethod::Radial360;
    image->fillAmount = 0.25f;
    for (const UiVertex& p : AllVertices(Draw())) {
        // uv maps the rect to the picture: u = (x − left) / width, v = (top − y) / height.
        EXPECT_NEAR(p.uv.x, (p.position.x - kScreen.x) / kScreen.width, 1e-5f);
        EXPECT_NEAR(p.uv.y, (kScreen.yMax() - p.position.y) / kScreen.height, 1e-5f);
    }
}

TEST_F(Images, SlicedBordersKeepTheirSizeAndShrinkTogetherWhenTooBig) {
    auto sprite = Sprite::FromTexture(Texture::Create(Image(40, 40, Color::white())));
    sprite->border = {10, 10, 10, 10};  // texture pixels: left, bottom, right, top
    image->sprite = sprite;
    image->type = UiImage::Type::Sliced;
    std::vector<UiVertex> v = AllVertices(Draw());
    ASSERT_EQ(v.size(), 54u);  // nine quads
    // The centre quad (the fifth) starts 10 units = 5 px in from the corner; its uv at 10/40.
    const UiVertex& centre = v[4 * 6];
    EXPECT_NEAR(centre.position.x, kScreen.x + 5, 1e-3f);
    EXPECT_NEAR(centre.position.y, kScreen.y + 5, 1e-3f);
    EXPECT_NEAR(centre.uv.x, 0.25f, 1e-6f);
    EXPECT_NEAR(centre.uv.y, 0.75f, 1e-6f);
    EXPECT_RECT_NEAR(Measure(v).box, kScreen, 1e-3f);

    // Two pixels per border unit: the borders halve.
    image->pixelsPerUnitMultiplier = 2;
    EXPECT_NEAR(AllVertices(Draw())[4 * 6].position.x, kScreen.x + 2.5f, 1e-3f);

    // A rect 10 units tall cannot hold two 10-unit borders: both become 5.
    image->pixelsPerUnitMultiplier = 1;
    image->rectTransform()->SetSizeDelta({400, 10});
    v = AllVertices(Draw());
    const UiVertex& squeezed = v[4 * 6];
    EXPECT_NEAR(squeezed.position.y, 477.5f + 2.5f, 1e-3f);  // the rect's bottom edge + 5 units (2.5 px)
}

TEST_F(Images, PreserveAspectFitsTheSpriteByThePivot) {
    auto sprite = Sprite::FromTexture(Texture::Create(Image(100, 100, Color::white())));
    image->sprite = sprite;
    image->preserveAspect = true;
    EXPECT_RECT_NEAR(Measure(AllVertices(Draw())).box, (Rect{220, 430, 100, 100}), 1e-3f);
    image->rectTransform()->SetPivot({0, 0.5f});  // spare width goes to the right
    const Rect r = image->rectTransform()->ScreenRect();
    EXPECT_RECT_NEAR(Measure(AllVertices(Draw())).box, (Rect{r.x, r.y, 100, 100}), 1e-3f);
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->rect().size(), (Vector2{100, 100}));
}

}  // namespace
}  // namespace swish
