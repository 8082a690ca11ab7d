#include "platform/render/drawable.h"

#include "platform/render/render_registry.h"
#include "platform/scene/scene.h"

namespace swish {

void Drawable::OnAttached() { scene()->GetSystem<RenderRegistry>().Add(this); }

void Drawable::OnDetached() {
    // FindSystem: a scene being torn down must not grow a new registry.
    if (auto* registry = scene()->FindSystem<RenderRegistry>()) registry->Remove(this);
}

}  // namespace swish
