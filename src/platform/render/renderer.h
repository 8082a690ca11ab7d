#pragma once
// The one door to drawing: the OpenGL renderer in a window, the null renderer
// when headless. Both build the same RenderList each frame, so tests can see what
// would be drawn without a GPU.

#include "platform/render/image.h"
#include "platform/render/render_list.h"
#include "platform/ui/ui_draw_list.h"

namespace swish {

class Scene;

// What the last Draw did, for readouts and tests.
struct RenderStats {
    long long frames = 0;   // Draw calls so far
    int items = 0;          // world draw items last frame
    int triangles = 0;      // world triangles last frame
    int uiBatches = 0;      // interface batches last frame
    int uploads = 0;        // meshes and textures sent to the GPU last frame
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Step 8 of the frame: the 3D world from `scene`'s main camera (sky, opaque,
    // then see-through things far to near), then the 2D interface over it, on a
    // screen of Screen::width() × Screen::height() pixels.
    virtual void Draw(Scene& scene, const UiDrawList& ui) = 0;
    // The picture of the last Draw (row 0 at the top, opaque); false when there is
    // none to read (headless).
    virtual bool ReadPixels(Image& out) = 0;

    const RenderStats& stats() const { return stats_; }
    // The list the last Draw worked from.
    const RenderList& lastList() const { return list_; }

protected:
    // Builds this frame's list and counts it.
    void Prepare(Scene& scene, const UiDrawList& ui, int width, int height);

    RenderList list_;
    RenderStats stats_;
};

}  // namespace swish
