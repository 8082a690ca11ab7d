/*
 * Prepares each frame at the current screen size and stops there; reading pixels empties the image
 * and fails.
 */
#include "support/engine/null_renderer.h"

#include "platform/input/input.h"

namespace swish {

void NullRenderer::Draw(Scene& scene, const UiDrawList& ui) {
    Prepare(scene, ui, Screen::width(), Screen::height());
}

bool NullRenderer::ReadPixels(Image& out) {
    out = Image();
    return false;
}

}  // namespace swish
