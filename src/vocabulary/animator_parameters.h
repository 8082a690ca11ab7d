#pragma once
// src/vocabulary/animator_parameters.h: the names of the animator clips that
// prefabs build and behaviours play.
//
//     animator->AddTriggerClip(vocabulary::BendTrigger, kBendSeconds, bend);  // the prefab
//     animator->SetTrigger(vocabulary::BendTrigger);                          // a basket

namespace swish::vocabulary {

inline constexpr char BendTrigger[] = "Bend";      // the hoop's nod when a ball hits it
inline constexpr char NetSwingBool[] = "Basket";   // the net's swing after a basket
inline constexpr char DemoSwingBool[] = "Swing";   // the demo's net swing
inline constexpr char DemoThrowBool[] = "Throw";   // the demo's looping throw

}  // namespace swish::vocabulary
