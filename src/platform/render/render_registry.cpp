/*
 * Removes drawables and lights by pointer, ignoring unknown ones, and picks the scene's light.
 */
#include "platform/render/render_registry.h"

#include <algorithm>

#include "platform/render/drawable.h"
#include "platform/render/light.h"

namespace swish {

void RenderRegistry::Remove(Drawable* d) {
    auto it = std::find(drawables_.begin(), drawables_.end(), d);
    if (it != drawables_.end()) drawables_.erase(it);
}

void RenderRegistry::RemoveLight(Light* l) {
    auto it = std::find(lights_.begin(), lights_.end(), l);
    if (it != lights_.end()) lights_.erase(it);
}

// Searched afresh on each call, so disabling the first light hands over to the next usable one.
Light* RenderRegistry::light() const {
    for (Light* l : lights_)
        if (l->enabled && l->gameObject()->activeInHierarchy()) return l;
    return nullptr;
}

}  // namespace swish
