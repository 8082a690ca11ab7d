#pragma once
// The ball templates of the two throwers.
//
//   Ball                  rigid body, sphere collider, the judge, HoopAudio and its sources
//     BallMeshes
//       Base              the skin renderer (its first material is the shared skin)
//     Particle            the fire trail

#include <memory>

#include "platform/scene/game_object.h"

namespace swish {

class Material;

constexpr float kBallRadius = 0.3f;
constexpr float kBallMass = 0.6f;

// The shared skin material of the player's balls (every clone shows it).
std::shared_ptr<Material> MakeBallMaterial();

// Builds a ball template: physics, looks and sounds. The judge is added by the
// caller (the player's or the bot's).
GameObject* BuildBallTemplate(const std::string& name, std::shared_ptr<Material> skin);

}  // namespace swish
