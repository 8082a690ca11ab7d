// What the draw pass emits: order, batches, mask scissors and culling,
// canvases in sorting order, groups' alpha, what is left out.
#include <gtest/gtest.h>

#include "platform/render/texture.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "ui_fixture.h"

namespace swish {
namespace {

// Small trees of coloured boxes are built under the test canvas and drawn into a list, whose
// batches, clips and vertices are then inspected. Colours identify the boxes: QuadColours reduces
// the vertices to a sequence of colours that shows the drawing order. Many tests also ask
// Ui::ObjectAt about a point, because what is drawn last should be what the pointer hits first.
// Each Draw() returns a fresh list, so a change to the tree shows after drawing again.
class DrawList : public UiTest {};

// The colours of the quads in drawing order (one per six vertices).
std::vector<Color> QuadColours(const UiDrawList& list) {
    // A colour is added when it differs from the one before it, so neighbouring quads of the same
    // colour merge into one entry. Boxes that a test wants to tell apart need different colours.
    std::vector<Color> out;
    // The lambda's deduced return type is a plain value, so the loop holds its own vertices for as
    // long as it runs.
    for (const UiVertex& v : [&] { return AllVertices(list); }())
        if (out.empty() || out.back() != v.color) out.push_back(v.color);
    return out;
}

TEST_F(DrawList, SiblingOrderDecidesDrawingOrderAndHitOrder) {
    UiImage* red = Box("red", root(), {400, 400}, {}, Color::red());
    UiImage* blue = Box("blue", root(), {400, 400}, {100, 0, 0}, Color::blue());
    // Red spans x 170..370; blue is shifted by 100 units, or 50 px, and spans 220..420. The point
    // has to be in both for the sibling order to decide the hit.
    const Vector2 overlap{280, 480};  // inside both

    UiDrawList list = Draw();
    ASSERT_EQ(list.batches.size(), 1u);  // plain colour, no clip: one batch
    EXPECT_EQ(QuadColours(list), (std::vector<Color>{Color::red(), Color::blue()}));
    EXPECT_EQ(Ui::ObjectAt(scene(), overlap), blue->gameObject());

    red->transform()->SetAsLastSibling();
    EXPECT_EQ(QuadColours(Draw()), (std::vector<Color>{Color::blue(), Color::red()}));
    EXPECT_EQ(Ui::ObjectAt(scene(), overlap), red->gameObject());

    red->transform()->SetSiblingIndex(0);
    EXPECT_EQ(QuadColours(Draw()), (std::vector<Color>{Color::red(), Color::blue()}));
    EXPECT_EQ(Ui::ObjectAt(scene(), overlap), blue->gameObject());

    // A parent draws under its children whatever the order of creation.
    UiImage* child = Box("child", blue->transform(), {50, 50}, {}, Color::green());
    UiImage* parentLater = Box("parentLater", root(), {10, 10}, {-400, 0, 0}, Color::yellow());
    // The child was created before its new parent and still draws after it: yellow, then green.
    // Passing false keeps its local layout, so it lands at the new parent's centre.
    child->transform()->SetParent(parentLater->transform(), false);
    EXPECT_EQ(QuadColours(Draw()), (std::vector<Color>{Color::red(), Color::blue(), Color::yellow(), Color::green()}));
}

TEST_F(DrawList, MaskInsetsSetTheScissorOfWhatHangsBelowAndCullWhatIsOutside) {
    // A 400 × 400 unit panel at the centre: screen 170..370 × 380..580.
    UiImage* panel = Box("panel", root(), {400, 400}, {}, Color::gray());
    auto* mask = panel->gameObject()->AddComponent<RectMask2D>();
    // Insets are halved on the way to pixels: 10, 20, 30 and 40. The panel's 170..370 × 380..580
    // shrinks to 180..340 × 400..540, the 160 × 140 clip checked below.
    mask->padding = {20, 40, 60, 80};  // left, bottom, right, top, layout units
    UiImage* inside = Box("inside", panel->transform(), {1000, 1000}, {}, Color::red());
    UiImage* outside = Box("outside", panel->transform(), {50, 50}, {600, 0, 0}, Color::blue());
    // Has the same size and offset as "outside" but is not under the mask. It is still emitted,
    // which shows that the mask is what culls the other one.
    UiImage* sibling = Box("sibling", root(), {50, 50}, {600, 0, 0}, Color::green());
    (void)inside;
    (void)outside;
    (void)sibling;

    const UiDrawList list = Draw();
    // There are no textures here, so it is the change of clip that splits the batches: off, on,
    // off again.
    ASSERT_EQ(list.batches.size(), 3u);  // panel | masked child | sibling
    EXPECT_FALSE(list.batches[0].clip.enabled) << "a mask does not clip its own graphic";
    const ClipRect& clip = list.batches[1].clip;
    ASSERT_TRUE(clip.enabled);
    EXPECT_RECT_NEAR((Rect{clip.x, clip.y, clip.width, clip.height}), (Rect{180, 400, 160, 140}), 1e-3f);
    EXPECT_EQ(QuadColours(list), (std::vector<Color>{Color::gray(), Color::red(), Color::green()}))
        << "the child wholly outside the mask is culled";
    EXPECT_FALSE(list.batches[2].clip.enabled);

    // The pointer cannot reach the clipped-away part of the child.
    EXPECT_EQ(Ui::ObjectAt(scene(), {200, 420}), inside->gameObject());
    // The child is 500 px wide and high and would cover this point, but the clip starts at x = 180
    // and y = 400, so the hit goes to the panel.
    EXPECT_EQ(Ui::ObjectAt(scene(), {175, 385}), panel->gameObject());  // in the panel, in the inset band
    EXPECT_EQ(Ui::ObjectAt(scene(), {100, 100}), nullptr);              // under only the child's clipped part
}

TEST_F(DrawList, NestedMasksIntersectAndAnEmptyMaskHidesEverything) {
    UiImage* outer = Box("outer", root(), {400, 400});  // 170..370 × 380..580
    outer->gameObject()->AddComponent<RectMask2D>();
    // 200 units each way is 100 px, so the two masks overlap in 270..370 × 480..580, the 100 × 100
    // clip expected for the leaf.
    UiImage* inner = Box("inner", outer->transform(), {400, 400}, {200, 200, 0});  // 270..470 × 480..680
    inner->gameObject()->AddComponent<RectMask2D>();
    Box("leaf", inner->transform(), {800, 800});

    UiDrawList list = Draw();
    // One batch per box, since each has a different clip: outer has none, inner has the outer
    // mask's, and the leaf has the intersection of both.
    ASSERT_EQ(list.batches.size(), 3u);
    const ClipRect& clip = list.batches[2].clip;
    EXPECT_RECT_NEAR((Rect{clip.x, clip.y, clip.width, clip.height}), (Rect{270, 480, 100, 100}), 1e-3f);

    // 300 + 300 units of inset exceed the 400-unit width, which has to count as an empty area
    // rather than a negative one. The leaf disappears; inner's own graphic stays, as its own mask
    // does not apply to it.
    inner->gameObject()->GetComponent<RectMask2D>()->padding = {300, 0, 300, 0};  // wider insets than the rect
    list = Draw();
    EXPECT_EQ(list.batches.size(), 2u) << "nothing is left to show below an empty mask";
}

// With equal sorting orders the canvas created later draws on top and takes the hit. Lowering its
// order to −1 puts it beneath the first one, for drawing and for the pointer alike.
TEST_F(DrawList, CanvasesDrawInSortingOrderThenCreationOrder) {
    Box("first", root(), {100, 100}, {}, Color::red());
    GameObject* second = GameObject::Create<RectTransform>("Second Canvas");
    Canvas* secondCanvas = second->AddComponent<Canvas>();
    Box("second", second->transform(), {100, 100}, {}, Color::blue());
    EXPECT_EQ(QuadColours(Draw()), (std::vector<Color>{Color::red(), Color::blue()}));
    EXPECT_EQ(Ui::ObjectAt(scene(), {270, 480})->name, "second");

    secondCanvas->sortingOrder = -1;
    EXPECT_EQ(QuadColours(Draw()), (std::vector<Color>{Color::blue(), Color::red()}));
    EXPECT_EQ(Ui::ObjectAt(scene(), {270, 480})->name, "first");

    // A canvas inside a canvas is just part of it.
    second->transform()->SetParent(root(), false);
    // The second canvas still has sorting order −1, yet blue is drawn last: once nested, its place
    // among the siblings counts and its own order does not.
    EXPECT_EQ(QuadColours(Draw()), (std::vector<Color>{Color::red(), Color::blue()}));
}

TEST_F(DrawList, InactiveObjectsDisabledGraphicsAndCanvasesAreLeftOut) {
    UiImage* a = Box("a", root(), {100, 100}, {}, Color::red());
    UiImage* b = Box("b", root(), {100, 100}, {}, Color::blue());
    Box("bChild", b->transform(), {10, 10}, {}, Color::green());
    b->gameObject()->SetActive(false);
    // Green is missing as well: deactivating b takes its child out with it, and the pointer then
    // reaches a underneath.
    EXPECT_EQ(QuadColours(Draw()), (std::vector<Color>{Color::red()}));
    EXPECT_EQ(Ui::ObjectAt(scene(), {270, 480}), a->gameObject());
    a->enabled = false;
    EXPECT_TRUE(Draw().batches.empty());
    EXPECT_EQ(Ui::ObjectAt(scene(), {270, 480}), nullptr);
    a->enabled = true;
    canvas->enabled = false;
    EXPECT_TRUE(Draw().batches.empty());
    // Enabled again before the object is deactivated, so that each of the two switches is shown to
    // hide the canvas by itself.
    canvas->enabled = true;
    canvasObject->SetActive(false);
    EXPECT_TRUE(Draw().batches.empty());
}

// A graphic's alpha is multiplied by that of each group from itself upwards. The panel gets 0.8 ×
// 0.5 = 0.4 and the icon 0.5 × 0.5 × 0.5 = 0.125; red stays at 1 because groups change alpha
// alone.
TEST_F(DrawList, CanvasGroupAlphaMultipliesDownTheTree) {
    UiImage* panel = Box("panel", root(), {400, 400}, {}, Color{1, 1, 1, 0.8f});
    UiImage* icon = Box("icon", panel->transform(), {100, 100}, {}, Color{1, 0, 0, 0.5f});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    auto* inner = icon->gameObject()->AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    const std::vector<Color> colours = QuadColours(Draw());
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_NEAR(colours[0].a, 0.4f, 1e-6f);
    EXPECT_NEAR(colours[1].a, 0.125f, 1e-6f);
    EXPECT_EQ(colours[1].r, 1.0f);

    group->alpha = 0.0f;  // a faded-out panel emits nothing but still blocks the pointer
    EXPECT_TRUE(Draw().batches.empty());
    EXPECT_EQ(Ui::ObjectAt(scene(), {270, 480}), icon->gameObject());
    group->blocksRaycasts = false;
    // The icon has a group of its own, but switching off raycasts on the panel's group takes both
    // the panel and the icon away from the pointer.
    EXPECT_EQ(Ui::ObjectAt(scene(), {270, 480}), nullptr);
}

TEST_F(DrawList, TexturesSplitBatchesAndSpritesGiveTheirTextureCoordinates) {
    auto texture = Texture::Create(Image(64, 32, Color::white()));
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->rect = {16, 0, 32, 16};  // the top-middle of the texture
    Box("plain", root(), {100, 100});
    UiImage* pictured = Box("pictured", root(), {100, 100});
    pictured->sprite = sprite;
    Box("plainAgain", root(), {100, 100});

    const UiDrawList list = Draw();
    // The two plain boxes share a state but cannot be merged across the pictured one, because that
    // would change which is drawn on top.
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.batches[0].texture, nullptr);
    EXPECT_EQ(list.batches[1].texture, texture);
    // Bottom-left corner of the quad: the rect's left edge, its bottom row (v = 0.5).
    const UiVertex& bl = list.batches[1].vertices[0];
    // In a 64 × 32 texture the sprite's u runs from 16 / 64 = 0.25 to 48 / 64 = 0.75, and its v
    // from 0 at the top to 16 / 32 = 0.5 at the bottom.
    EXPECT_NEAR(bl.uv.x, 0.25f, 1e-6f);
    EXPECT_NEAR(bl.uv.y, 0.5f, 1e-6f);
    // Vertex 0 of a quad is its bottom-left corner and vertex 2 its top-right.
    const UiVertex& tr = list.batches[1].vertices[2];
    EXPECT_NEAR(tr.uv.x, 0.75f, 1e-6f);
    EXPECT_NEAR(tr.uv.y, 0.0f, 1e-6f);
    // Screen y grows upwards while v grows downwards, so the corner with the smaller v must be the
    // higher one; otherwise the picture would be upside down.
    EXPECT_GT(tr.position.y, bl.position.y);
}

}  // namespace
}  // namespace swish
