/*
 * Derives the canvas's scale, layout size and pixel matrix from the screen size, and finds the
 * root canvas for a transform. size() and localToScreenMatrix() call scaleFactor() afresh each
 * time, so a resized window counts from the next call on. Canvases join the scene's UiRegistry
 * when attached and leave it when detached, and root lookups inside a scene go through that
 * registry.
 */
#include "platform/ui/canvas.h"

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_registry.h"

namespace swish {

float Canvas::scaleFactor() const {
    const float w = float(Screen::width()), h = float(Screen::height());
    if (w <= 0.0f || h <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 0.0f;
    const float byWidth = w / referenceResolution.x;
    const float byHeight = h / referenceResolution.y;
    switch (scaleMode) {
        case ScaleMode::MatchWidth: return byWidth;
        case ScaleMode::MatchHeight: return byHeight;
        case ScaleMode::Expand: break;
    }
    // At 1600 × 960 with the default reference, byWidth is about 1.48 and byHeight 0.5; taking 0.5
    // gives a canvas of 3200 × 1920 units.
    return Mathf::Min(byWidth, byHeight);
}

Vector2 Canvas::size() const {
    const float s = scaleFactor();
    // With no usable scale the reference size stands in, which also avoids dividing by zero.
    if (s <= 0.0f) return referenceResolution;
    return {float(Screen::width()) / s, float(Screen::height()) / s};
}

static Vector2 PivotOf(const Transform* t) {
    const auto* rt = dynamic_cast<const RectTransform*>(t);
    return rt ? rt->pivot() : Vector2{0.5f, 0.5f};
}

Rect Canvas::rect() const {
    const Vector2 s = size();
    const Vector2 p = PivotOf(transform());
    // With the pivot at 0.5, 0.5 and a size of 1080 × 1920, the rect starts at -540, -960.
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

// The pivot sits at pivot · screen size in pixels, and a layout unit is
// scaleFactor pixels: screen = pivot · screen + scale · local.
Matrix4x4 Canvas::localToScreenMatrix() const {
    const Vector2 p = PivotOf(transform());
    const float s = scaleFactor();
    return Matrix4x4::Translate({p.x * float(Screen::width()), p.y * float(Screen::height()), 0.0f}) *
           Matrix4x4::Scale({s, s, 1.0f});
}

// The canvas on one object: from the scene's registry when the object lives
// in a scene, else (a template) by searching its components.
static Canvas* CanvasOn(const GameObject* go, const UiRegistry* registry) {
    if (!registry) return go->GetComponent<Canvas>();
    const UiRegistry::Parts* parts = registry->PartsOf(go);
    return parts ? parts->canvas : nullptr;
}

// A null result, for a template or when Of() finds none, sends CanvasOn to the component search.
static const UiRegistry* RegistryFor(const Transform* t) {
    const GameObject* go = t->gameObject();
    return go->isTemplate() ? nullptr : UiRegistry::Of(go);
}

Canvas* Canvas::RootCanvasAt(const Transform* t) {
    if (!t || !t->gameObject()) return nullptr;
    const UiRegistry* registry = RegistryFor(t);
    Canvas* canvas = CanvasOn(t->gameObject(), registry);
    if (!canvas) return nullptr;
    for (const Transform* p = t->parent(); p; p = p->parent())
        if (CanvasOn(p->gameObject(), registry)) return nullptr;
    return canvas;
}

Canvas* Canvas::RootCanvasOf(const Transform* t) {
    if (!t || !t->gameObject()) return nullptr;
    const UiRegistry* registry = RegistryFor(t);
    Canvas* found = nullptr;
    // The walk goes on to the top, each canvas replacing the one found below it, so the outermost
    // wins.
    for (; t; t = t->parent())
        if (Canvas* c = CanvasOn(t->gameObject(), registry)) found = c;
    return found;
}

void Canvas::OnAttached() { scene()->GetSystem<UiRegistry>().Add(this); }

void Canvas::OnDetached() {
    if (UiRegistry* registry = UiRegistry::Of(gameObject())) registry->Remove(this);
}

}  // namespace swish
