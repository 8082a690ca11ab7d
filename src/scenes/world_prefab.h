#pragma once
// The court around the hoops: the main camera, the light, the floor and the
// "Death Area" that takes away balls that leave the play area.

#include <vector>

#include "platform/scene/game_object.h"
#include "scenes/level_file.h"

namespace swish {

class Camera;

// What the camera must show whole on every screen: a point and the room
// around it, world units.
struct FramedPoint {
    Vector3 centre;
    float radius = 0.0f;
};

// The main camera with its two presets, both where the level places it: HD
// with its view widened as far as the narrowest HD screen (9:19) needs to show
// every point of `keepInFrame`, FHD the same for its narrowest screen.
Camera* BuildCamera(const CameraData& data, const std::vector<FramedPoint>& keepInFrame = {});
void BuildLight();
GameObject* BuildFloor();
GameObject* BuildDeathArea();

}  // namespace swish
