/*
 * Keeps two indexes in step: the canvas list and a map from each object to its parts. Add makes an
 * object's entry on first use. Remove takes the component out and then prunes, so an entry goes
 * with its last part and PartsOf answers nullptr again.
 */
#include "platform/ui/ui_registry.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/selectable.h"

namespace swish {

void UiRegistry::Add(Canvas* c) {
    canvases_.push_back(c);
    PartsFor(c->gameObject()).canvas = c;
}

void UiRegistry::Remove(Canvas* c) {
    std::erase(canvases_, c);
    Parts& p = PartsFor(c->gameObject());
    // A later canvas on the same object replaces the earlier one here, so removing the earlier one
    // leaves the later in place.
    if (p.canvas == c) p.canvas = nullptr;
    // Must come last: it may erase the entry p refers to.
    Prune(c->gameObject());
}

void UiRegistry::Add(Graphic* g) { PartsFor(g->gameObject()).graphics.push_back(g); }

void UiRegistry::Remove(Graphic* g) {
    std::erase(PartsFor(g->gameObject()).graphics, g);
    Prune(g->gameObject());
}

void UiRegistry::Add(Selectable* s) { PartsFor(s->gameObject()).selectables.push_back(s); }

void UiRegistry::Remove(Selectable* s) {
    std::erase(PartsFor(s->gameObject()).selectables, s);
    Prune(s->gameObject());
}

// One mask and one group per object count; a second one waits for the first to go.
void UiRegistry::Add(RectMask2D* m) {
    Parts& p = PartsFor(m->gameObject());
    if (!p.mask) p.mask = m;
}

void UiRegistry::Remove(RectMask2D* m) {
    Parts& p = PartsFor(m->gameObject());
    // Removing a mask that was not recorded leaves the recorded one alone.
    if (p.mask == m) p.mask = nullptr;
    Prune(m->gameObject());
}

void UiRegistry::Add(CanvasGroup* g) {
    Parts& p = PartsFor(g->gameObject());
    if (!p.group) p.group = g;
}

void UiRegistry::Remove(CanvasGroup* g) {
    Parts& p = PartsFor(g->gameObject());
    if (p.group == g) p.group = nullptr;
    Prune(g->gameObject());
}

void UiRegistry::Prune(const GameObject* object) {
    auto it = parts_.find(object);
    if (it == parts_.end()) return;
    const Parts& p = it->second;
    if (!p.canvas && p.graphics.empty() && p.selectables.empty() && !p.mask && !p.group) parts_.erase(it);
}

// Gives nullptr for a null object or one outside a scene, so callers must check.
UiRegistry* UiRegistry::Of(const GameObject* object) {
    return object && object->scene() ? object->scene()->FindSystem<UiRegistry>() : nullptr;
}

}  // namespace swish
