#include "judging/hoop_material_changer.h"

#include "bot/throw_bot.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "throwing/throw.h"
#include "vocabulary/object_names.h"

namespace swish {

namespace {

// "HoopPivot" under the parent of `self`, or nullptr.
Transform* PivotBeside(const Transform* self) {
    const Transform* parent = self->parent();
    return parent ? parent->Find(vocabulary::HoopPivot) : nullptr;
}

}  // namespace

void HoopMaterialChanger::Start() {
    m = GetComponent<MeshRenderer>();
    mHoop = nullptr;
    if (Transform* pivot = PivotBeside(transform()))
        if (Transform* model = pivot->Find(vocabulary::HoopModel))
            mHoop = model->gameObject()->GetComponent<MeshRenderer>();
}

void HoopMaterialChanger::Update() {
    if (!check) return;

    // 1. The net is made at the level's first frame; catch it once and veil it.
    if (Transform* pivot = PivotBeside(transform())) {
        Transform* found = pivot->Find(hoopName);
        if (found && !catchNet) {
            catchNet = true;
            Transform* cylinder = found->Find(vocabulary::NetCylinder);
            net = cylinder ? cylinder->gameObject() : nullptr;
            if (net)
                if (auto* skin = net->GetComponent<SkinnedMeshRenderer>()) skin->SetMaterial(NetTransparent);
        }
    }

    // 2. Nothing to reveal until one side has finished its course.
    const bool playerDone = throwScript && throwScript->score >= int(throwScript->HoopTransforms.size());
    const bool botDone = throwBotSctipt && throwBotSctipt->score >= int(throwBotSctipt->HoopTransforms.size());
    if (!playerDone && !botDone) return;

    // 3. The reveal. A net that never turned up keeps whatever it has: there
    // is no renderer to write.
    if (m) m->SetSharedMaterials(ColorMaterials);
    if (mHoop) mHoop->SetSharedMaterials(ColorMaterials);
    if (net)
        if (auto* skin = net->GetComponent<SkinnedMeshRenderer>()) skin->SetMaterial(NetOpaque);
    if (QuestionMark) Destroy(QuestionMark.get());
    if (particle) particle->Play();
    check = false;
}

}  // namespace swish
