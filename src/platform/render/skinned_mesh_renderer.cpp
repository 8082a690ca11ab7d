/*
 * Reshapes a private copy of the rest mesh only when it is read or drawn; until a copy exists, the
 * shared mesh is drawn.
 */
#include "platform/render/skinned_mesh_renderer.h"

namespace swish {

Mesh& SkinnedMeshRenderer::deformed() {
    if (!own_) CopyRest();
    ApplyPending();
    return *own_;
}

std::shared_ptr<Mesh> SkinnedMeshRenderer::drawnMesh() {
    if (pending_) deformed();
    return own_ ? own_ : mesh;
}

void SkinnedMeshRenderer::ApplyPending() {
    if (!pending_ || !mesh) return;
    // Taken out before the call, so a Reshape made inside the shape stays queued.
    const Shape shape = std::move(pending_);
    pending_ = nullptr;
    shape(*mesh, *own_);
    own_->MarkChanged();
}

void SkinnedMeshRenderer::ResetToRest() {
    pending_ = nullptr;
    CopyRest();
}

void SkinnedMeshRenderer::CopyRest() {
    own_ = mesh ? std::make_shared<Mesh>(*mesh) : Mesh::Create();
    own_->gpuHandle = 0;  // a new mesh for the renderer, not the rest mesh's slot
    own_->MarkChanged();
}

}  // namespace swish
