#pragma once
// A mesh renderer whose mesh game code reshapes on the CPU every frame (a net's
// swing, a hoop's bend). Each live renderer owns its copy of the rest mesh, so two
// hoops made from one prefab bend independently; the renderer uploads the copy
// again whenever its version moves on (Mesh::MarkChanged).
//
// A reshape can also be left for later (Reshape): it runs when the mesh is next
// drawn or read, so a run that draws nothing (headless) never pays for it, and
// of several reshapes in one frame only the last is worked out.

#include <functional>
#include <memory>

#include "platform/render/mesh_renderer.h"

namespace swish {

class SkinnedMeshRenderer : public MeshRenderer {
public:
    SkinnedMeshRenderer() = default;
    explicit SkinnedMeshRenderer(std::shared_ptr<Mesh> restMesh, std::shared_ptr<Material> mat = nullptr)
        : MeshRenderer(std::move(restMesh), std::move(mat)) {}
    // A clone starts from the rest mesh with a copy of its own.
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other) : MeshRenderer(other) {}

    // The rest pose is `mesh` (shared, never written). This is the copy to reshape:
    // made from the rest pose on first use; write its vertices, then MarkChanged().
    Mesh& deformed();
    const Mesh* restMesh() const { return mesh.get(); }
    // Puts the copy back in the rest pose (dropping a reshape still waiting).
    void ResetToRest();
    // How to reshape the copy from the rest pose: kept until the copy is next
    // needed (drawn, or read through deformed()), replacing any reshape still
    // waiting. The copy is marked changed after it runs.
    using Shape = std::function<void(const Mesh& rest, Mesh& out)>;
    void Reshape(Shape shape) { pending_ = std::move(shape); }

protected:
    std::shared_ptr<Mesh> drawnMesh() override;

private:
    void CopyRest();
    void ApplyPending();

    std::shared_ptr<Mesh> own_;
    Shape pending_;
};

}  // namespace swish
