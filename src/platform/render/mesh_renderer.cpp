/*
 * Queues the mesh once per material with the object's world matrix, treating the front of the
 * material list as the main material.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/render_list.h"
#include "platform/scene/transform.h"

namespace swish {

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    // The function returns a reference, so the empty case needs a null pointer that outlives the
    // call.
    static const std::shared_ptr<Material> none;
    return materials_.empty() ? none : materials_.front();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_.front() = std::move(material);
}

void MeshRenderer::Collect(RenderList& list) {
    std::shared_ptr<Mesh> shown = drawnMesh();
    if (!shown) return;
    const Matrix4x4 model = transform()->localToWorldMatrix();
    if (materials_.empty()) {
        list.AddMesh(shown, model, Material(), sortingOrder);  // plain white, lit: visibly unfinished
        return;
    }
    // Null entries are skipped, so a list of nulls draws nothing, while an empty list gets the
    // default material.
    for (const auto& m : materials_)
        if (m) list.AddMesh(shown, model, *m, sortingOrder);
}

}  // namespace swish
