#pragma once
// One walk over a scene's interface: lays out every active, enabled root
// canvas (in sortingOrder) and lists its active objects in drawing order with
// what the walk worked out for each: the mapping to the screen, the own rect,
// the clip, the group settings. Ui::ProcessPointer and Ui::BuildDrawList are
// built on it; nothing else needs it.

#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/math/vector2.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_registry.h"

namespace swish {

class Canvas;
class Graphic;
class Scene;
class Selectable;
class Transform;

class UiPass {
public:
    struct Node {
        Transform* transform = nullptr;
        Matrix4x4 toScreen;        // local layout units → screen pixels
        Rect rect;                 // own rect, local layout units
        ClipRect clip;             // what the masks above leave visible
        float pixelsPerUnit = 1;   // the canvas's scale
        float alpha = 1;           // canvas groups' product
        bool blocksRaycasts = true;
        // The object's interface components (nullptr: none). Good for the life of
        // the pass: the registry's entries stay put until the end of the frame.
        const UiRegistry::Parts* parts = nullptr;
    };
    struct Hit {
        Graphic* graphic = nullptr;
        const Node* node = nullptr;
    };

    explicit UiPass(Scene& scene);

    const std::vector<Node>& nodes() const { return nodes_; }
    // The topmost raycast target under the screen point ({} when none).
    Hit Raycast(Vector2 screenPoint) const;
    // The element a press on `hit` belongs to: the first active, enabled
    // selectable from the graphic's object up to its canvas; nullptr when none.
    Selectable* HandlerOf(const Hit& hit) const;

    void Emit(UiDrawList& out) const;
    void HandlePointer(UiRegistry& registry) const;

private:
    void Visit(Transform* t, const Matrix4x4& parentToScreen, const Rect& parentRect, const Node& inherited,
               bool isRoot, const Canvas& canvas, float canvasScale);

    UiRegistry* registry_ = nullptr;
    std::vector<Node> nodes_;
};

}  // namespace swish
