/*
 * Flattens the active canvases into nodes_ once, at construction: a list in drawing order that
 * holds each object's screen mapping, rect, clip, alpha and raycast flag. Emit reads the list
 * forwards to build batches, while Raycast reads it backwards so that what is drawn last is hit
 * first. HandlePointer combines Raycast with HandlerOf to turn mouse state into Selectable
 * callbacks. The press in progress lives in the registry, so it carries over from one pass to the
 * next. Nodes hold raw pointers to transforms and registry parts, so a pass must not be used after
 * those are gone.
 */
#include "platform/ui/ui_pass.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_registry.h"

namespace swish {

namespace {

// The screen box around a local rect.
Rect ScreenBox(const Matrix4x4& toScreen, const Rect& r) {
    // All four corners are mapped because a rotated rect can reach its extremes at any of them: a
    // 2×2 square turned by 45° needs a box about 2.83 wide.
    const Vector3 c[4] = {toScreen.MultiplyPoint3x4({r.xMin(), r.yMin(), 0.0f}),
                          toScreen.MultiplyPoint3x4({r.xMin(), r.yMax(), 0.0f}),
                          toScreen.MultiplyPoint3x4({r.xMax(), r.yMax(), 0.0f}),
                          toScreen.MultiplyPoint3x4({r.xMax(), r.yMin(), 0.0f})};
    Vector2 lo{c[0].x, c[0].y}, hi = lo;
    for (const Vector3& p : c) {
        lo = Vector2::Min(lo, {p.x, p.y});
        hi = Vector2::Max(hi, {p.x, p.y});
    }
    return Rect::MinMax(lo, hi);
}

Rect AsRect(const ClipRect& c) { return {c.x, c.y, c.width, c.height}; }

// True when the clip lets nothing of `box` through (an empty clip lets nothing through at all).
bool ClippedAway(const ClipRect& c, const Rect& box) {
    return c.enabled && (c.width <= 0.0f || c.height <= 0.0f || !box.Overlaps(AsRect(c)));
}

bool SameClip(const ClipRect& a, const ClipRect& b) {
    if (a.enabled != b.enabled) return false;
    // Two disabled clips match whatever their rectangles hold, so unclipped graphics can share a
    // batch.
    return !a.enabled || (a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height);
}

// The screen point in a node's local layout units (the x-y part of its mapping).
bool ToLocal(const Matrix4x4& m, Vector2 screen, Vector2& local) {
    // Inverts the 2×2 part directly. With scale 2 and offset (10, 10), screen (30, 10) gives det
    // 4, dx 20, dy 0 and local (10, 0). A determinant near zero means the node is flattened on
    // screen, so no single local point exists.
    const float det = m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0);
    if (Mathf::Abs(det) < 1e-12f) return false;
    const float dx = screen.x - m(0, 3), dy = screen.y - m(1, 3);
    local = {(m(1, 1) * dx - m(0, 1) * dy) / det, (m(0, 0) * dy - m(1, 0) * dx) / det};
    return true;
}

}  // namespace

UiPass::UiPass(Scene& scene) : registry_(scene.FindSystem<UiRegistry>()) {
    // Without a registry nodes_ stays empty, so Emit adds nothing and Raycast finds nothing.
    if (!registry_) return;
    std::vector<Canvas*> canvases;
    // A canvas under another root is left out here because the walk from that root reaches it;
    // starting from it as well would list its objects twice.
    for (Canvas* c : registry_->canvases())
        if (c->isActiveAndEnabled() && Canvas::RootCanvasAt(c->transform()) == c) canvases.push_back(c);
    // Lower sortingOrder comes first and so is drawn beneath; the stable sort keeps registry order
    // among equals.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) Visit(c->transform(), Matrix4x4::identity(), Rect{}, Node{}, true, *c, c->scaleFactor());
}

// Depth-first, the object before its children, children in sibling order.
// Each node's mapping is its parent's composed with its laid-out local pose;
// the layout is written back so Transform queries agree with what is drawn.
void UiPass::Visit(Transform* t, const Matrix4x4& parentToScreen, const Rect& parentRect, const Node& inherited,
                   bool isRoot, const Canvas& canvas, float canvasScale) {
    GameObject* go = t->gameObject();
    // Returning here drops the whole subtree, since children are reached only through their
    // parent.
    if (!go->activeSelf()) return;
    auto* rt = dynamic_cast<RectTransform*>(t);

    Node node;
    node.transform = t;
    node.clip = inherited.clip;
    node.alpha = inherited.alpha;
    node.blocksRaycasts = inherited.blocksRaycasts;
    node.pixelsPerUnit = canvasScale;
    if (isRoot) {
        // A root ignores parentToScreen and parentRect. The pose written back puts its pivot at a
        // screen pixel: pivot (0.5, 0.5) on a 1920×1080 screen gives (960, 540).
        node.toScreen = canvas.localToScreenMatrix();
        node.rect = canvas.rect();
        const Vector2 p = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
        const Vector3 pose{p.x * float(Screen::width()), p.y * float(Screen::height()), 0.0f};
        if (rt) {
            rt->ApplyCanvasPose(pose, canvasScale);
        } else {
            t->SetLocalPosition(pose);
            t->SetLocalRotation(Quaternion::identity());
            t->SetLocalScale({canvasScale, canvasScale, 1.0f});
        }
    } else {
        Vector3 position = t->localPosition();
        if (rt) {
            rt->ApplyLayout(parentRect);
            // Read again after ApplyLayout, because the layout decides the position.
            position = rt->localPosition();
            const Vector2 size = rt->SizeIn(parentRect);
            const Vector2 pivot = rt->pivot();
            // The local origin is the pivot: size 200×100 with pivot (0.5, 0) spans x from −100 to
            // 100 and y from 0 to 100.
            node.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        } else {
            node.rect = Rect{};
        }
        node.toScreen = parentToScreen * Matrix4x4::TRS(position, t->localRotation(), t->localScale());
    }

    const UiRegistry::Parts* parts = registry_->PartsOf(go);
    node.parts = parts;
    if (const CanvasGroup* group = parts ? parts->group : nullptr; group && group->enabled) {
        // Group alphas multiply down the tree, so 0.5 inside 0.5 gives 0.25. Once an outer group
        // stops blocking raycasts, no inner group can turn that back on.
        node.alpha *= Mathf::Clamp01(group->alpha);
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
    }

    // Elements bring their parts up to date before the parts are laid out.
    if (parts)
        for (Selectable* s : parts->selectables)
            if (s->enabled) s->Refresh();

    // A mask clips what hangs below it: the inset rect's screen box, within any outer clip.
    Node below;
    // The mask changes only this copy, so graphics on the mask's own object keep the outer clip.
    below.clip = node.clip;
    below.alpha = node.alpha;
    below.blocksRaycasts = node.blocksRaycasts;
    if (const RectMask2D* mask = parts ? parts->mask : nullptr; mask && mask->enabled) {
        const Rect& r = node.rect;
        const Vector4& pad = mask->padding;
        // Padding is left, bottom, right, top: a width of 100 with x = 10 and z = 20 leaves 70.
        // Padding larger than the rect leaves a zero size instead of a negative one.
        const Rect inset{r.x + pad.x, r.y + pad.y, Mathf::Max(0.0f, r.width - pad.x - pad.z),
                         Mathf::Max(0.0f, r.height - pad.y - pad.w)};
        Rect box = ScreenBox(node.toScreen, inset);
        if (below.clip.enabled) box = Rect::Intersect(box, AsRect(below.clip));
        // The clip stays enabled even when the box is empty; that is how ClippedAway and Raycast
        // know to reject everything instead of treating it as unclipped.
        below.clip = {box.x, box.y, box.width, box.height, true};
    }
    // Copied out before node is moved from. References into nodes_ would not do either, as the
    // recursion below appends to it and may reallocate it.
    const Matrix4x4 toScreen = node.toScreen;
    const Rect rect = node.rect;
    nodes_.push_back(std::move(node));
    // A copy, so that nothing done during the walk can pull the list from under it.
    const std::vector<Transform*> children = t->children();
    for (Transform* child : children) Visit(child, toScreen, rect, below, false, canvas, canvasScale);
}

UiPass::Hit UiPass::Raycast(Vector2 screenPoint) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        const Node& node = *it;
        if (!node.blocksRaycasts || !node.parts || node.parts->graphics.empty()) continue;
        const ClipRect& c = node.clip;
        if (c.enabled && (c.width <= 0.0f || c.height <= 0.0f || !AsRect(c).Contains(screenPoint))) continue;
        Vector2 local;
        // The test runs in local units, so rotated and scaled graphics are hit by their true
        // shape; a flattened node cannot be hit.
        if (!ToLocal(node.toScreen, screenPoint, local)) continue;
        const std::vector<Graphic*>& graphics = node.parts->graphics;
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->enabled && (*g)->raycastTarget && (*g)->Raycast(local, node.rect)) return {*g, &node};
    }
    return {};
}

Selectable* UiPass::HandlerOf(const Hit& hit) const {
    if (!hit.graphic || !registry_) return nullptr;
    // Climbs from the graphic to the nearest enabled Selectable, so a label inside a button acts
    // for the button. One that is not interactable is still returned, and so keeps the press from
    // reaching an element further up.
    for (Transform* t = hit.graphic->transform(); t; t = t->parent()) {
        const UiRegistry::Parts* parts = registry_->PartsOf(t->gameObject());
        if (!parts) continue;
        for (Selectable* s : parts->selectables)
            if (s->enabled) return s;
        // Checked after the selectables, so one on the root canvas object itself still counts.
        if (parts->canvas && Canvas::RootCanvasAt(t) == parts->canvas) break;
    }
    return nullptr;
}

// Graphics in node order; consecutive ones with the same texture and clip
// share a batch. Anything wholly outside its clip is left out.
void UiPass::Emit(UiDrawList& out) const {
    UiGeometry geometry;
    for (const Node& node : nodes_) {
        if (node.alpha <= 0.0f || !node.parts) continue;
        for (Graphic* g : node.parts->graphics) {
            if (!g->enabled) continue;
            // One buffer serves every graphic, so the previous texture and vertices must be
            // cleared first.
            geometry.Clear();
            g->Populate(node.rect, node.pixelsPerUnit, geometry);
            if (geometry.empty()) continue;
            const Color tint = g->stateTint() * Color{1.0f, 1.0f, 1.0f, node.alpha};
            Vector2 lo{Mathf::Infinity, Mathf::Infinity}, hi{-Mathf::Infinity, -Mathf::Infinity};
            for (UiVertex& v : geometry.vertices) {
                const Vector3 p = node.toScreen.MultiplyPoint3x4({v.position.x, v.position.y, 0.0f});
                v.position = {p.x, p.y};
                v.color = v.color * tint;
                lo = Vector2::Min(lo, v.position);
                hi = Vector2::Max(hi, v.position);
            }
            if (ClippedAway(node.clip, Rect::MinMax(lo, hi))) continue;
            const Matrix4x4& m = node.toScreen;
            // Moves the whole graphic by one offset, keeping its size: a first corner at x = 10.3
            // shifts everything by −0.3. Rotated or skewed nodes are left alone, as their edges do
            // not follow the pixel grid.
            if (g->snapsToPixels() && m(0, 1) == 0.0f && m(1, 0) == 0.0f) {
                const Vector2 corner = geometry.vertices[0].position;
                const Vector2 shift{Mathf::Round(corner.x) - corner.x, Mathf::Round(corner.y) - corner.y};
                for (UiVertex& v : geometry.vertices) v.position += shift;
            }
            // Only the last batch is compared, because joining an earlier one would change the
            // drawing order: textures A, B, A make three batches.
            if (out.batches.empty() || out.batches.back().texture != geometry.texture ||
                !SameClip(out.batches.back().clip, node.clip)) {
                out.batches.push_back({geometry.texture, node.clip, {}});
            }
            auto& vertices = out.batches.back().vertices;
            vertices.insert(vertices.end(), geometry.vertices.begin(), geometry.vertices.end());
        }
    }
}

// Down: the press goes to the element owning the topmost target, if it can
// take it. Held: it is dragged, and shows pressed while the pointer is over
// it. Up: released, and clicked when the pointer is still over it.
void UiPass::HandlePointer(UiRegistry& registry) const {
    const Vector3 p3 = Input::mousePosition();
    const Vector2 pointer{p3.x, p3.y};
    if (Input::GetMouseButtonDown()) {
        // A press still recorded is dropped without OnPointerUp or a click. If nothing takes the
        // new press, the cleared reference ends the function at the null check below.
        if (Selectable* old = registry.pressed.get()) *old->pressed_ = false;
        registry.pressed = nullptr;
        registry.pressedTarget = nullptr;
        const Hit hit = Raycast(pointer);
        Selectable* s = HandlerOf(hit);
        if (s && s->IsInteractable()) {
            Input::TakePressForInterface();
            registry.pressed = s;
            registry.pressedTarget = hit.graphic->transform();
            registry.pressPosition = pointer;
            *s->pressed_ = true;
            *s->pointerInside_ = true;
            s->OnPointerDown({pointer, pointer, hit.graphic->transform()});
            return;
        }
    }
    Selectable* s = registry.pressed.get();
    if (!s) return;
    // Built before the release clears pressedTarget, so the up and click callbacks still receive
    // the target.
    const PointerEventData e{pointer, registry.pressPosition, registry.pressedTarget.get()};
    // Checked on every call: an element disabled during a press gets no drag or click, but still
    // gets OnPointerUp.
    const bool able = s->isActiveAndEnabled() && s->IsInteractable();
    // Compares owners, not graphics, so sliding from a button's label to its background still
    // counts as over it.
    const bool over = HandlerOf(Raycast(pointer)) == s;
    *s->pointerInside_ = over;
    if (Input::GetMouseButton()) {
        if (able) s->OnPointerDrag(e);
        return;
    }
    *s->pressed_ = false;
    // Cleared before the callbacks run, so they find no press in progress in the registry.
    registry.pressed = nullptr;
    registry.pressedTarget = nullptr;
    s->OnPointerUp(e);
    // A button found no longer held, without a release reported now, ends the press with no click.
    if (able && over && Input::GetMouseButtonUp()) s->OnPointerClick(e);
}

}  // namespace swish
