#pragma once
// src/vocabulary/layers.h: the object layers the game uses and their masks.
//
//     click->SetLayer(vocabulary::kPlayerHoopClickLayer);           // the hoop prefab
//     Physics::Raycast(ray, hit, Physics::kInfinity,
//                      vocabulary::LayerMask(vocabulary::kPlayerHoopClickLayer));  // aiming
//
// A tap aims by casting a ray against the hoops' click colliders only; each
// hoop's colliders sit on a layer of their own so that the thrower can say
// which hoops a tap may pick in each phase of the match.

namespace swish::vocabulary {

inline constexpr int kDefaultLayer = 0;          // everything else; a spent click collider goes back here
inline constexpr int kPlayerHoopClickLayer = 6;  // the player's course hoop
inline constexpr int kFinalHoopClickLayer = 7;   // the final hoop
inline constexpr int kBotHoopClickLayer = 8;     // the bot's course hoop

// The ray-cast mask that holds `layer` alone.
constexpr int LayerMask(int layer) { return 1 << layer; }

}  // namespace swish::vocabulary
