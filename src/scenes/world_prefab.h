#pragma once
// The court around the hoops: the main camera, the light, the floor and the
// "Death Area" that takes away balls that leave the play area.

#include "platform/scene/game_object.h"
#include "scenes/level_file.h"

namespace swish {

class Camera;

Camera* BuildCamera(const CameraData& data);
void BuildLight();
GameObject* BuildFloor();
GameObject* BuildDeathArea();

}  // namespace swish
