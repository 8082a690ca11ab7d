#include "throwing/trajectory.h"

#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/time.h"

namespace swish {

void Trajectory::UpdateTrajectory(Vector3 forceVector, Rigidbody& rigidbody, Vector3 startingPoint) {
    const float m = rigidbody.mass;
    const float dt = Time::fixedDeltaTime();
    const float g = Physics::gravity().y;
    const Vector3 v = forceVector / m * dt;
    // Negative for an upward push under a downward pull: its size is the time
    // until the ball is back at launch height.
    const float T = 2.0f * v.y / g;
    const int N = lineSegments;

    linePoints.clear();
    for (int i = 0; i < N; ++i) {
        const float t = (T / float(N)) * float(i);
        linePoints.push_back(startingPoint - Vector3{v.x * t, v.y * t - 0.5f * g * t * t, v.z * t});
    }
    if (lineRenderer) lineRenderer->SetPositions(linePoints);
}

void Trajectory::HideLine() {
    if (lineRenderer) lineRenderer->positions.clear();
}

}  // namespace swish
