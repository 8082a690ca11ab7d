#pragma once
// src/results/country.h: the ten countries of the league table.
//
// The save keeps the player's country under "Country" as one of these numbers
// (9, the United States, on a first launch); league.json numbers the other
// players' countries the same way.

namespace swish {

enum class Country {
    Belgium = 0,
    Brazil = 1,
    Germany = 2,
    Japan = 3,
    France = 4,
    Netherlands = 5,
    Spain = 6,
    Turkey = 7,
    UnitedKingdom = 8,
    UnitedStates = 9,
};

// How many countries have a flag; a stored number outside 0 .. kCountryCount − 1 has none.
inline constexpr int kCountryCount = 10;

}  // namespace swish
