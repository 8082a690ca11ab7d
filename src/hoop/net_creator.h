#pragma once
// src/hoop/net_creator.h: hangs a net on every hoop of the level, once, at its first frame.
//
// Each net is placed relative to its hoop's root and only then hung under the
// hoop's "HoopPivot", so it sits right whatever the pivot's own offset is, and
// afterwards follows the hoop as it moves, turns, bends and departs.

#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class NetCreator : public Behaviour {
public:
    // ----- Scene settings -----
    Ref<GameObject> net;  // the net template, named "Net_WithAnim"

    // The net's pose in the hoop root's space; the same in every level (it suits the hoop model).
    const Vector3 localPos{0.0f, 4.98f, 2.024f};
    const Vector3 localRot{0.0f, 357.6471f, 0.0f};  // degrees

    // ----- Found at start (an inactive hoop is not found) -----
    Ref<GameObject> player;
    Ref<GameObject> bot;
    Ref<GameObject> final;

    void VisitRefs(RefVisitor& v) override { v(net, player, bot, final); }

protected:
    void Start() override;

private:
    // Clones the net onto `hoop` and hangs it under the hoop's "HoopPivot".
    void Hang(GameObject& hoop);
};

}  // namespace swish
