/*
 * Keeps a light listed in its scene's RenderRegistry from attachment to detachment.
 */
#include "platform/render/light.h"

#include "platform/render/render_registry.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace swish {

Vector3 Light::direction() const { return transform()->forward(); }

void Light::OnAttached() { scene()->GetSystem<RenderRegistry>().AddLight(this); }

void Light::OnDetached() {
    // The lookup may give null, in which case there is nothing to leave.
    if (auto* registry = scene()->FindSystem<RenderRegistry>()) registry->RemoveLight(this);
}

}  // namespace swish
