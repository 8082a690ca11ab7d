#pragma once
// src/vocabulary/rules.h: the few rule values that several parts of the game
// must agree on.
//
//     if (combo >= vocabulary::kComboStart) FireTrail();

namespace swish::vocabulary {

// From this many baskets in a row a basket counts as a combo: it pays more
// coins, the badge shows it, the ball catches fire and the crowd cheers.
inline constexpr int kComboStart = 3;

}  // namespace swish::vocabulary
