#pragma once

// The country flags of the league's players, with softly rounded corners and a
// faint dark edge, and a neutral flag for players without a country. A flag
// costs about 3 ms on a desktop core.

#include <string>

#include "platform/render/image.h"

namespace swish {
namespace Pictures {

// Countries, in the order the game numbers them.
enum class Country {
    Belgium,
    Brazil,
    Germany,
    Japan,
    France,
    Netherlands,
    Spain,
    Turkey,
    UnitedKingdom,
    UnitedStates,
};
constexpr int kFlagCount = 10;
constexpr int kFlagWidth = 192;
constexpr int kFlagHeight = 128;

int FlagCount();
// "Belgium" ... "United States"; "" outside 0..FlagCount()-1.
std::string CountryName(int index);
// A 192 × 128 flag with softly rounded corners and a faint dark edge (so white
// flags still show on white panels); an index outside the range gives NeutralFlag().
Image Flag(int index);
Image Flag(Country country);
// A grey flag with a white ball on it, for players without a country.
Image NeutralFlag();

}  // namespace Pictures
}  // namespace swish
