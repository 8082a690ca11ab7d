#pragma once
// src/throwing/hoop_transform_copy.h: two hoop placements kept with a level.
//
// Plain scene data: the level keeps a player's and an opponent's hoop transform
// here for whoever lays out the level; nothing at play time reads them.

#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class HoopTransformCopy : public Behaviour {
public:
    Ref<Transform> PlayerHoopTransform;
    Ref<Transform> OpponentHoopTransform;

    void VisitRefs(RefVisitor& v) override { v(PlayerHoopTransform, OpponentHoopTransform); }
};

}  // namespace swish
