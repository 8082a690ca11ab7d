/*
 * Rebuilds the draw list, then counts it; uploads restarts at zero, so they must be counted after
 * this call.
 */
#include "platform/render/renderer.h"

namespace swish {

void Renderer::Prepare(Scene& scene, const UiDrawList& ui, int width, int height) {
    list_.Build(scene, width, height);
    stats_.frames += 1;
    stats_.items = int(list_.opaque.size() + list_.transparent.size());
    stats_.triangles = list_.triangleCount();
    stats_.uiBatches = int(ui.batches.size());
    stats_.uploads = 0;
}

}  // namespace swish
