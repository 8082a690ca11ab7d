#pragma once
// The net every hoop wears, and the hoop's bend.
//
//   Net_WithAnim     animator (bool "Basket": the swing), NetAnimator, trigger through the net
//     Cylinder       the net itself: a skinned mesh renderer, hanging from the ring down
//
// NetCreator clones the template onto each hoop at the level's first frame, so
// each clone is named "Net_WithAnim(Clone)" and hangs under its hoop's "HoopPivot".

#include <memory>

#include "platform/scene/game_object.h"

namespace swish {

class Material;

// How long one swing of the net lasts, seconds. A little longer than the half
// second "Basket" stays on, so one basket gives exactly one swing.
constexpr float kNetSwingSeconds = 0.55f;
// How long the hoop's wobble lasts after a hit, seconds.
constexpr float kBendSeconds = 0.4f;

// A net material: white cords, see-through when alpha < 1 (the final hoop's veiled net).
std::shared_ptr<Material> MakeNetMaterial(float alpha = 1.0f);

// Builds the template "Net_WithAnim" (outside the scene, never updated).
GameObject* BuildNetTemplate();

// Gives the hoop's pivot an animator (if it has none) with the trigger clip
// "Bend": a short damped nod of the pivot about the top of the pole.
void AddBendClip(GameObject& hoopPivot);

}  // namespace swish
