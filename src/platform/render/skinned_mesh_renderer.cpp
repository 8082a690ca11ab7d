#include "platform/render/skinned_mesh_renderer.h"

namespace swish {

Mesh& SkinnedMeshRenderer::deformed() {
    if (!own_) ResetToRest();
    return *own_;
}

void SkinnedMeshRenderer::ResetToRest() {
    own_ = mesh ? std::make_shared<Mesh>(*mesh) : Mesh::Create();
    own_->gpuHandle = 0;  // a new mesh for the renderer, not the rest mesh's slot
    own_->MarkChanged();
}

}  // namespace swish
