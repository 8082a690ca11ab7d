#pragma once
// src/vocabulary/tags.h: the tags prefabs give objects and behaviours test for.
//
//     floor->tag = vocabulary::FloorTag;
//     if (other->CompareTag(vocabulary::FloorTag)) Play(Bounce);
//
// Besides these, each hoop's click colliders carry the hoop's own name as their
// tag (vocabulary::PlayerHoop, BotHoop, FinalHoop), so a tap's ray says which
// hoop it met.

namespace swish::vocabulary {

inline constexpr char FloorTag[] = "Floor";  // the court's floor: a ball's first touch ends its flight
inline constexpr char HoopTag[] = "Hoop";    // a hoop's rim and board; any tag holding it counts as a hoop

}  // namespace swish::vocabulary
