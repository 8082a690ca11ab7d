#pragma once
// src/results/user.h: one entry of the league table, the player's or another's.

#include <string>

#include "platform/scene/game_object.h"
#include "results/country.h"

namespace swish {

struct User {
    std::string name;                     // shown in the row
    Country country = Country::UnitedStates;  // the row's flag
    int cups = 0;                         // the sort key, highest first
    Ref<GameObject> cell;                 // this entry's row, once it has been made
    bool rankMove = false;                // the row is sliding in the current re-ranking
};

}  // namespace swish
