#pragma once
// The OpenGL renderer (3.3 core on the desktop, ES 3.0 / WebGL 2 in the
// browser, the same code): one lit-or-flat shader draws the world and the
// screen-space pictures (the sky card and the 2D interface, as positions in
// normalised device units with every transform the identity); plain colours
// sample a 1 × 1 white picture. So a software rasteriser compiles one
// shader's set-up and vertex code on the first frame, not four.
//
// Meshes and textures are uploaded the first time they are drawn and again when
// their version moves on; their gpuHandle names a slot of this renderer, checked
// against the owner so that a slot is never mistaken for another mesh's. Slots of
// meshes and textures nobody holds any more are freed every few seconds.
//
// Edges are smoothed by drawing into a multisampled off-screen buffer that is
// resolved into the window at the end of Draw, on GPUs only: under a software
// rasteriser (llvmpipe) four samples cost half the frame rate, so there the
// world is drawn straight into the window unless asked otherwise.
//
// Needs a current GL context (Window::Open makes one) for its whole life.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/renderer.h"

namespace swish {

class GlRenderer : public Renderer {
public:
    struct Settings {
        int samples = 4;                     // multisampling on a GPU (0 or 1: none)
        bool multisampleInSoftware = false;  // multisample under a software rasteriser too
    };
    // Compiles the shaders; nullptr with the reason in `error` when it fails.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    static std::unique_ptr<GlRenderer> Create(std::string& error, const Settings& settings);
    ~GlRenderer() override;

    void Draw(Scene& scene, const UiDrawList& ui) override;
    bool ReadPixels(Image& out) override;
    // Waits until the GPU has finished what was drawn so far (a frame timed to
    // its end, not only to when it was asked for).
    void Finish();

    // GPU slots in use (meshes, textures), for tests of the cache.
    int meshSlotsInUse() const;
    int textureSlotsInUse() const;
    // Samples per pixel actually drawn with (0: straight into the window).
    int samples() const;
    // The GL_RENDERER string, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& gpuName() const;
    // Frees slots whose mesh or texture is gone (also done every few seconds by Draw).
    void CollectGarbage();

private:
    GlRenderer() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace swish
