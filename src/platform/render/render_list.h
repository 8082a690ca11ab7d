#pragma once
// One frame's drawing, worked out on the CPU: the camera's view, the light, and
// every draw item in the order the GPU should draw it. Both renderers build it
// (the headless one only counts it), so what gets drawn is testable without GL.
//
// Mesh items point at a shared mesh and a model matrix. Camera-facing geometry
// (sprites, lines, particles) is written as world-space triangles into
// `vertices`, and its items name a range of them.

#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace swish {

class Camera;
class Scene;

// The vertex every world draw uses: 48 bytes, interleaved.
struct RenderVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color color = Color::white();
};

struct DrawItem {
    std::shared_ptr<Mesh> mesh;        // a mesh drawn with `model`; nullptr: vertices [first, first + count)
    Matrix4x4 model = Matrix4x4::identity();
    int first = 0;
    int count = 0;
    std::shared_ptr<Texture> texture;  // nullptr: plain colour
    Color color = Color::white();
    Color emission = Color::black();
    Vector4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};  // uv · (x, y) + (z, w)
    bool lit = false;
    bool transparent = false;
    bool doubleSided = false;
    BlendMode blend = BlendMode::Alpha;
    float depth = 0.0f;                // view-space z of the item's centre (metres), for sorting
    int sortingOrder = 0;
};

// What the camera sees with: matrices and axes in world space, screen size in pixels.
struct RenderView {
    Matrix4x4 view = Matrix4x4::identity();
    Matrix4x4 projection = Matrix4x4::identity();
    Matrix4x4 viewProjection = Matrix4x4::identity();
    Vector3 position;
    Vector3 forward = Vector3::forward();
    Vector3 right = Vector3::right();
    Vector3 up = Vector3::up();
    int width = 1;
    int height = 1;
    Color background = Color::black();
    std::shared_ptr<Texture> backgroundTexture;
};

struct RenderLighting {
    Vector3 toLight = Vector3::up();   // unit, towards the light
    Color light = Color::black();      // colour · intensity; black when the scene has no light
    Color ambient = Color::white();
    bool fog = false;
    Color fogColor;
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
};

class RenderList {
public:
    // Clears the list and fills it with what `scene`'s main camera sees on a
    // width × height screen. Without a main camera the list stays empty and
    // `hasCamera` is false (the renderer then clears to black).
    void Build(Scene& scene, int width, int height);
    void Clear();

    bool hasCamera = false;
    RenderView view;
    RenderLighting lighting;
    std::vector<DrawItem> opaque;       // in collection order
    std::vector<DrawItem> transparent;  // back to front after Build
    std::vector<RenderVertex> vertices; // camera-facing geometry, world space, triangle lists

    // ----- For drawables' Collect -----

    // One item per material: the whole mesh drawn with each material in turn.
    void AddMesh(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& model, const Material& material,
                 int sortingOrder = 0);
    // Begins an item of camera-facing geometry; append its triangles with
    // AddTriangle / AddQuad, then EndGeometry. Unlit; colours come per vertex.
    void BeginGeometry(std::shared_ptr<Texture> texture, BlendMode blend, bool transparent, Vector3 centre,
                       int sortingOrder = 0);
    void AddTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c);
    // Corners in order around the quad (a-b-c-d), either winding (geometry items are drawn double-sided).
    void AddQuad(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, const RenderVertex& d);
    void EndGeometry();

    // View-space depth (metres along the camera's forward) of a world point.
    float DepthOf(const Vector3& world) const;

    int triangleCount() const;

private:
    DrawItem pending_;
    bool building_ = false;
};

}  // namespace swish
