// Canvas scaling, anchors, pivot and size → screen rects; the transform's
// world position agrees with the layout.
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace swish {
namespace {

class Layouts : public UiTest {};

struct LayoutCase {
    const char* what;
    Layout layout;
    Rect units;  // expected rect in canvas layout units (the canvas is 1080 × 1920)
};

const LayoutCase kCases[] = {
    {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0, 0}, {200, 100}}, {440, 910, 200, 100}},
    {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {20, 30, 0}, {100, 50}}, {20, 30, 100, 50}},
    {"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -20, 0}, {300, 100}}, {770, 1800, 300, 100}},
    {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0, 0}, {-100, -200}}, {50, 100, 980, 1720}},
    {"top band", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -50, 0}, {-40, 200}}, {20, 1670, 1040, 200}},
    {"pivot top-left at the centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0, 7}, {100, 100}}, {540, 860, 100, 100}},
};

TEST_F(Layouts, AnchorsPivotAndSizeGiveTheScreenRectAtBothWindowSizes) {
    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt = Element(c.what, root(), c.layout);
        for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
            Screen::SetSize(w, h);
            const float s = float(w) / 1080.0f;
            const Rect expected{c.units.x * s, c.units.y * s, c.units.width * s, c.units.height * s};
            EXPECT_RECT_NEAR(rt->ScreenRect(), expected, 1e-3f);
            // The draw pass puts the image exactly there.
            auto* image = rt->gameObject()->AddComponent<UiImage>();
            EXPECT_RECT_NEAR(Measure(AllVertices(Draw())).box, expected, 1e-3f);
            Destroy(image);
            image->enabled = false;
            engine.Frame(1.0f / 60.0f);
        }
        rt->gameObject()->SetActive(false);
    }
}

TEST_F(Layouts, CanvasScaleKeepsTheReferenceAreaOnScreen) {
    struct Case {
        int w, h;
        Canvas::ScaleMode mode;
        float scale;
    } cases[] = {
        {540, 960, Canvas::ScaleMode::Expand, 0.5f},      // the default window: exactly half
        {1080, 1920, Canvas::ScaleMode::Expand, 1.0f},
        {960, 960, Canvas::ScaleMode::Expand, 0.5f},      // wider: the height decides
        {540, 1920, Canvas::ScaleMode::Expand, 0.5f},     // taller: the width decides
        {960, 960, Canvas::ScaleMode::MatchWidth, 960.0f / 1080.0f},
        {540, 1920, Canvas::ScaleMode::MatchHeight, 1.0f},
        {0, 0, Canvas::ScaleMode::Expand, 0.0f},           // minimised
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " mode " << int(c.mode));
        Screen::SetSize(c.w, c.h);
        canvas->scaleMode = c.mode;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-6f);
        if (c.scale > 0) {
            EXPECT_NEAR(canvas->size().x * c.scale, float(c.w), 1e-3f);
            EXPECT_NEAR(canvas->size().y * c.scale, float(c.h), 1e-3f);
        }
    }
}

TEST_F(Layouts, AWideWindowKeepsCornerElementsInTheirCorners) {
    RectTransform* topRight = Element("topRight", root(), kCases[2].layout);
    RectTransform* band = Element("band", root(), kCases[4].layout);
    Screen::SetSize(960, 960);  // scale 0.5, the canvas is 1920 × 1920 units
    EXPECT_RECT_NEAR(topRight->ScreenRect(), (Rect{805, 900, 150, 50}), 1e-3f);
    EXPECT_RECT_NEAR(band->ScreenRect(), (Rect{10, 835, 940, 100}), 1e-3f);
}

TEST_F(Layouts, ChildrenLayOutInTheirParentsRectWithItsScaleAndRotation) {
    RectTransform* panel = Element("panel", root(), kCases[3].layout);  // 50..1030 × 100..1820 units
    Layout foot;
    foot.anchorMin = foot.anchorMax = {0.5f, 0.0f};
    foot.pivot = {0.5f, 0.0f};
    foot.size = {100, 100};
    RectTransform* child = Element("child", panel, foot);
    EXPECT_RECT_NEAR(child->ScreenRect(), (Rect{245, 50, 50, 50}), 1e-3f);

    // Doubling the panel's scale doubles the child's offset from the panel's pivot (540, 960).
    panel->SetLocalScale({2, 2, 1});
    EXPECT_RECT_NEAR(child->ScreenRect(), (Rect{220, -380, 100, 100}), 1e-3f);

    // A quarter turn of the child about its pivot (bottom middle) swings it to the left.
    panel->SetLocalScale({1, 1, 1});
    child->SetLocalEulerAngles({0, 0, 90});
    Vector3 c[4];
    child->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 270.0f, 1e-3f);  // bottom-left corner rotates to (pivot.x, pivot.y - 25)
    EXPECT_NEAR(c[0].y, 25.0f, 1e-3f);
    EXPECT_RECT_NEAR(child->ScreenRect(), (Rect{220, 25, 50, 50}), 1e-3f);
    // The drawn quad's corners are the world corners.
    child->gameObject()->AddComponent<UiImage>();
    EXPECT_RECT_NEAR(Measure(AllVertices(Draw())).box, child->ScreenRect(), 1e-3f);
}

TEST_F(Layouts, WorldPositionReadsScreenPixelsAndMovingTheTransformMovesTheRect) {
    Layout l = kCases[1].layout;  // bottom-left corner, pivot (0, 0) at (20, 30) units
    RectTransform* rt = Element("corner", root(), l);
    Draw();
    EXPECT_NEAR(rt->position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(rt->position().y, 15.0f, 1e-3f);

    // Moved through the Transform calls (as a flying coin is): the layout follows.
    rt->SetPosition({100, 200, 0});
    EXPECT_NEAR(rt->anchoredPosition().x, 200.0f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, 400.0f, 1e-3f);
    EXPECT_RECT_NEAR(rt->ScreenRect(), (Rect{100, 200, 50, 25}), 1e-3f);
    Draw();
    EXPECT_NEAR(rt->position().x, 100.0f, 1e-3f);

    // After a resize the next pass re-places it from its anchored position.
    Screen::SetSize(1080, 1920);
    Draw();
    EXPECT_NEAR(rt->position().x, 200.0f, 1e-3f);
    EXPECT_NEAR(rt->position().y, 400.0f, 1e-3f);
}

TEST_F(Layouts, OffsetsAndSizeWithAnchorsEditTheSameRect) {
    Layout l = kCases[3].layout;
    RectTransform* rt = Element("panel", root(), l);
    EXPECT_EQ(rt->offsetMin(), (Vector2{50, 100}));
    EXPECT_EQ(rt->offsetMax(), (Vector2{-50, -100}));
    rt->SetOffsetMin({0, 0});
    EXPECT_RECT_NEAR(rt->ScreenRect(), (Rect{0, 0, 515, 910}), 1e-3f);
    rt->SetOffsetMax({0, 0});
    EXPECT_RECT_NEAR(rt->ScreenRect(), (Rect{0, 0, 540, 960}), 1e-3f);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 540);
    EXPECT_NEAR(rt->rect().width, 540.0f, 1e-3f);
    EXPECT_NEAR(rt->ScreenRect().center().x, 270.0f, 1e-3f);
}

}  // namespace
}  // namespace swish
