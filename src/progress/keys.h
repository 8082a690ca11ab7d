#pragma once
// src/progress/keys.h: the values a first launch starts from and the sound
// range of every stored key (the key names themselves are in
// vocabulary/stored_keys.h).
//
//     for (const KeyDefault& d : keys::kBootDefaults) WriteDefault(d);

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "platform/store/store.h"
#include "vocabulary/stored_keys.h"

namespace swish {

// A key the boot fills in when it is missing, with its starting value.
struct KeyDefault {
    const char* key;
    bool isString;
    int intValue;             // when !isString
    const char* stringValue;  // when isString
};

namespace keys {

// The twelve keys the boot seeds, in the order it writes them (and the order
// the developer menu's reset writes them again). Test and the loader's "level"
// are not among them: the boot stores Test on every launch anyway.
inline constexpr int kUnitedStates = 9;  // the default country, in the league's numbering
inline constexpr std::array<KeyDefault, 12> kBootDefaults = {{
    {FirstPlay, false, 1, ""},
    {Score, false, 0, ""},
    {Loop, false, 0, ""},
    {Level, false, 1, ""},
    {Cups, false, 0, ""},
    {Money, false, 0, ""},
    {OldCups, false, 0, ""},
    {OldMoney, false, 0, ""},
    {CompletedLevelCount, false, 1, ""},
    {UserName, true, 0, "You"},
    {Country, false, kUnitedStates, ""},
    {UnlockBall, false, 0, ""},
}};

}  // namespace keys

// Writes `d`'s starting value under its key (as a string for the string key).
void WriteDefault(const KeyDefault& d);

namespace keys {

// The most coins, cups and completed levels a save counts: nine digits, what the header shows.
inline constexpr int kMostCount = 999'999'999;
// The most levels a build holds, and the most ball skins a save may point at.
inline constexpr int kMostLevels = 200;
inline constexpr int kMostSkins = 1000;
// The longest name the league table shows, in characters.
inline constexpr std::size_t kLongestUserName = 16;

// Every key's sound values. A save edited by hand (or by another build) may hold anything:
// what is outside reads as the nearest sound value, what is no number as the boot default.
inline constexpr std::array<IntRule, 13> kIntRules = {{
    {FirstPlay, 0, 1, 1},
    {Score, 0, 99, 0},
    {Loop, 0, 1, 0},
    {Level, 1, kMostLevels, 1},
    {Cups, 0, kMostCount, 0},
    {Money, 0, kMostCount, 0},
    {OldCups, 0, kMostCount, 0},
    {OldMoney, 0, kMostCount, 0},
    {CompletedLevelCount, 1, kMostCount, 1},
    {Country, 0, 9, kUnitedStates},
    {UnlockBall, 0, kMostSkins - 1, 0},
    {Test, INT_MIN, INT_MAX, kTestUnlock},  // the developer menu may store any number
    {LoaderLevel, 1, kMostLevels, 1},
}};
inline constexpr std::array<TextRule, 1> kTextRules = {{{UserName, kLongestUserName, "You"}}};

// a + b for a count (coins, cups, completed levels): held within 0 … kMostCount instead of
// wrapping round past the 32-bit limit.
constexpr int AddToCount(int a, long long b) {
    return int(std::clamp<long long>((long long)a + b, 0, kMostCount));
}

}  // namespace keys

// Holds `store`'s reads to the rules above; its notices go to `messages`.
void UseKeyRules(Store& store, std::ostream& messages);

// The ball skin to show for a stored "Unlock Ball": the stored index when it
// names one of `skinCount` skins, otherwise skin 0 (a save from a build with
// more skins, or a damaged value, must not index past the list). The stored
// value itself is left alone; the game overwrites it when a level is won.
inline int SkinIndexOrFirst(int stored, int skinCount) {
    return stored >= 0 && stored < skinCount ? stored : 0;
}

}  // namespace swish
