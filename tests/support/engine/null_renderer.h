#pragma once
// The headless renderer: works out each frame's draw list (so particles, lines and
// sprites build their geometry exactly as in a window) but touches no GPU.

#include "platform/render/renderer.h"

namespace swish {

class NullRenderer : public Renderer {
public:
    void Draw(Scene& scene, const UiDrawList& ui) override;
    bool ReadPixels(Image& out) override;
};

}  // namespace swish
