#pragma once
// src/judging/hoop_material_changer.h: the final hoop's reveal.
//
// Until a side has finished its course the final hoop hides behind a question
// mark, with a see-through net. In the first frame in which either thrower's
// score reaches the number of its course hoops, the hoop takes its colour
// materials and an opaque net, drops the question mark and plays its particle
// effect, once. It lives with the judges because, like them, it watches the
// race's scores; the hoop it dresses only carries it.
//
// Sits on a child of the final hoop's root beside "HoopPivot" that has a mesh
// renderer (the stand, "Cylinders").

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"
#include "vocabulary/object_names.h"

namespace swish {

class Material;
class MeshRenderer;
class ParticleSystem;
class Throw;
class ThrowBot;

class HoopMaterialChanger : public Behaviour {
public:
    // ----- Scene settings -----
    Ref<Throw> throwScript;                          // the player's thrower
    Ref<ThrowBot> throwBotSctipt;                    // the bot's thrower (set even when its object is inactive)
    Ref<GameObject> QuestionMark;                    // the sign shown until the reveal
    Ref<ParticleSystem> particle;                    // played once at the reveal
    std::vector<std::shared_ptr<Material>> ColorMaterials;  // the revealed set, one per material slot
    std::shared_ptr<Material> NetTransparent;        // the net before the reveal
    std::shared_ptr<Material> NetOpaque;             // the net after it

    // ----- Run-time state -----
    Ref<MeshRenderer> m;                             // this object's renderer
    Ref<MeshRenderer> mHoop;                         // "HoopPivot"/"Model" beside this object
    std::string hoopName = vocabulary::NetClone;    // the net to look for under "HoopPivot"
    Ref<GameObject> net;                             // the net's "Cylinder"
    bool check = true;                               // the reveal is still pending
    bool catchNet = false;                           // the net has been found

    void VisitRefs(RefVisitor& v) override { v(throwScript, throwBotSctipt, QuestionMark, particle, m, mHoop, net); }

protected:
    void Start() override;
    void Update() override;
};

}  // namespace swish
