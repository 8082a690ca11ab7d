/*
 * Sets up an engine, a scene and a canvas for each test, and offers helpers that build rects, draw
 * the canvas and feed the pointer. Tests add elements under `root()`, then either collect a draw
 * list and measure its triangles, or press and release at screen points. The draw and pointer
 * helpers call the interface system directly, so no engine frame has to run. Window size and input
 * are static state shared by the whole process, so they are reset both before and after each test.
 */
#pragma once
// A real engine with an empty scene and one canvas at the default 540 × 960
// window, plus helpers to build interface objects and to work the pointer.

#include <gtest/gtest.h>

#include <string>

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"

namespace swish {

// A rect described the way it is authored.
struct Layout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector3 position;
    // Passed on as a size delta: a box whose anchors span its parent gives {0, 0} here to fill it.
    Vector2 size{100.0f, 100.0f};
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        Input::Reset();
        engine.scenes().OpenNow("ui", nullptr);
        canvasObject = GameObject::Create<RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    // The engine goes with the fixture object, but a window size set by a test would otherwise
    // last into the next one.
    void TearDown() override {
        Screen::SetSize(540, 960);
        Input::Reset();
    }

    Scene& scene() { return engine.activeScene(); }
    Transform* root() { return canvasObject->transform(); }

    static RectTransform* Element(const std::string& name, Transform* parent, const Layout& l) {
        GameObject* go = GameObject::Create<RectTransform>(name, parent);
        // The cast holds because the object was created with a `RectTransform` as its transform.
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetAnchors(l.anchorMin, l.anchorMax);
        rt->SetPivot(l.pivot);
        rt->SetSizeDelta(l.size);
        rt->SetAnchoredPosition(l.position);
        return rt;
    }
    // A plain-coloured image at the canvas centre (offset by `position`), `size` layout units.
    static UiImage* Box(const std::string& name, Transform* parent, Vector2 size, Vector3 position = {},
                        Color color = Color::white()) {
        Layout l;
        l.size = size;
        l.position = position;
        UiImage* image = Element(name, parent, l)->gameObject()->AddComponent<UiImage>();
        image->color = color;
        return image;
    }

    UiDrawList Draw() {
        UiDrawList list;
        Ui::BuildDrawList(scene(), list);
        return list;
    }

    void Press(Vector2 p) {
        Input::Feed({true, p});
        Ui::ProcessPointer(scene());
    }
    void Release(Vector2 p) {
        Input::Feed({false, p});
        Ui::ProcessPointer(scene());
    }
    // The pointer is processed once while down and once while up, so the interface sees both
    // changes.
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }

    Engine engine;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

// Bounding box and area of a run of triangles, in screen pixels.
struct Extent {
    Rect box;
    float area = 0.0f;
    size_t vertices = 0;
};

// Takes each three vertices as one triangle. The absolute value makes the winding irrelevant, and
// overlapping triangles count twice. A 100 × 50 quad gives two cross products of 5000, halved and
// summed to 5000. An empty run gives zeros.
inline Extent Measure(const std::vector<UiVertex>& v) {
    Extent e;
    e.vertices = v.size();
    if (v.empty()) return e;
    Vector2 lo = v[0].position, hi = lo;
    for (const UiVertex& p : v) {
        lo = Vector2::Min(lo, p.position);
        hi = Vector2::Max(hi, p.position);
    }
    // Written as `i + 2 < size` because `size - 2` would wrap round for a single vertex.
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
        e.area += Mathf::Abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    e.box = Rect::MinMax(lo, hi);
    return e;
}

// Joins the batches in drawing order, so `Measure` can take the whole canvas as one run; textures
// are lost.
inline std::vector<UiVertex> AllVertices(const UiDrawList& list) {
    std::vector<UiVertex> all;
    for (const UiBatch& b : list.batches) all.insert(all.end(), b.vertices.begin(), b.vertices.end());
    return all;
}

// A macro, so a failure names the calling test's line. Both rects are evaluated once, and the
// do/while makes it a single statement.
#define EXPECT_RECT_NEAR(actual, expected, tol)                  \
    do {                                                         \
        const Rect a_ = (actual), e_ = (expected);               \
        EXPECT_NEAR(a_.x, e_.x, tol) << "x";                     \
        EXPECT_NEAR(a_.y, e_.y, tol) << "y";                     \
        EXPECT_NEAR(a_.width, e_.width, tol) << "width";         \
        EXPECT_NEAR(a_.height, e_.height, tol) << "height";      \
    } while (0)

}  // namespace swish
