#pragma once
// src/throwing/trajectory.h: draws the free flight a push would give a ball.
//
// A force F applied for one physics step gives a body of mass m the velocity
// v = F / m · Δt; the path is drawn as N points of its flight under gravity g,
// from the start point until one segment short of falling back to launch height.

#include <vector>

#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class LineRenderer;
class Rigidbody;

class Trajectory : public Behaviour {
public:
    // ----- Scene settings -----
    Ref<LineRenderer> lineRenderer;
    int lineSegments = 20;            // N, the points drawn; 5 to 50 in the scene editor
    // ----- The last path -----
    std::vector<Vector3> linePoints;

    // The most recently created Trajectory of the game on this thread, through
    // which DragAndShoot reaches it.
    static inline thread_local Ref<Trajectory> Instance;

    void UpdateTrajectory(Vector3 forceVector, Rigidbody& rigidbody, Vector3 startingPoint);
    void HideLine();

    void VisitRefs(RefVisitor& v) override { v(lineRenderer); }

protected:
    void Awake() override { Instance = this; }
};

}  // namespace swish
