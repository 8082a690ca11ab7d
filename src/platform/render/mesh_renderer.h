#pragma once
// Draws a shared mesh with the object's transform and one or more shared materials.
//
// Every material draws the whole mesh, in order (a second, see-through material
// lays a sheen over the first). Materials are shared: material()->color = gold
// recolours every renderer that holds the same material.

#include <memory>
#include <vector>

#include "platform/render/drawable.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace swish {

class MeshRenderer : public Drawable {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat = nullptr) : mesh(std::move(m)) {
        if (mat) materials_.push_back(std::move(mat));
    }

    std::shared_ptr<Mesh> mesh;  // shared by every clone

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }
    // The first material (nullptr when there is none).
    Material* material() const { return materials_.empty() ? nullptr : materials_.front().get(); }
    const std::shared_ptr<Material>& sharedMaterial() const;
    // Replaces the first material (adds it when there is none).
    void SetMaterial(std::shared_ptr<Material> material);

    void Collect(RenderList& list) override;

protected:
    // The mesh drawn this frame (a skinned renderer draws its own copy).
    virtual std::shared_ptr<Mesh> drawnMesh() { return mesh; }

private:
    std::vector<std::shared_ptr<Material>> materials_;
};

}  // namespace swish
