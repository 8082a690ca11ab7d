#pragma once
// Can every hoop of a level be scored? Worked out from the level file alone,
// the way a player scores: the camera shows the hoop, a tap on the ring as
// drawn meets the hoop's click face from above, and the ball the solver sends
// there drops through the ring's opening. No physics runs, so checking a
// level at load costs microseconds.
//
//     if (auto problem = FindUnreachable(level)) refuse(problem->field, problem->what);
//     const HoopReach reach = ReachOf(level, level.course[2]);   // the playability test taps reach.viewport
//
// The ring, the click face and the aim point are the prefab's (HoopGeometry);
// the screen is the portrait reference shape (1080 × 1920).

#include <optional>
#include <string>

#include "platform/math/vector3.h"
#include "scenes/level_file.h"

namespace swish {

// The screen's width over its height that levels are made for.
inline constexpr float kReferenceAspect = 1080.0f / 1920.0f;

// What a tap on the aim point of one hoop placement does, step by step.
struct HoopReach {
    Vector3 aimPoint;       // world point drawn where the player taps (the aim point over the ring)
    Vector3 viewport;       // that point on screen: x, y in [0, 1] from the bottom left; z depth
    bool upright = false;   // the ring's opening faces up enough for a falling ball
    bool inView = false;    // the camera shows the aim point
    bool meetsFace = false; // the tap's ray meets the click face from above
    Vector3 target;         // where the throw is aimed (the face's hit, lifted)
    Vector3 launch;         // the solver's launch velocity
    bool ballFits = false;      // the ball is smaller than the ring's opening
    bool dropsThrough = false;  // the arc falls through the ring's opening (its centre inside the rim)
    float missBy = 0;       // distance from the ring's centre where the arc crosses the ring's plane
};

// One placement of the player's hoop, seen from the level's camera and throw point.
HoopReach ReachOf(const LevelData& level, const Placement& hoop, float aspect = kReferenceAspect);

// The first hoop (the course in order, then the final hoop when the level has
// one) that cannot be scored, named by its field with what is wrong; nothing
// when every hoop can be.
struct Unreachable {
    std::string field;
    std::string what;
};
std::optional<Unreachable> FindUnreachable(const LevelData& level);

}  // namespace swish
