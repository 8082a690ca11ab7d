#pragma once
// src/progress/keys.h: every name the game keeps in the save store, and the
// values a first launch starts from.
//
//     int level = Prefs::GetInt(keys::Level);
//     for (const KeyDefault& d : keys::kBootDefaults) WriteDefault(d);
//
// Keys are case-sensitive: "Level" (the boot's level) and "level" (the level
// loader's own) are two different keys. "UserName" is the one string; it is
// always read and written as a string, because an integer under the same name
// would be a second, separate entry.

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "platform/store/store.h"

namespace swish {

namespace keys {

inline constexpr char FirstPlay[] = "First Play";            // first-launch marker; nobody reads it
inline constexpr char Score[] = "Score";                      // ball-unlock progress carried between levels, 0 to 99
inline constexpr char Loop[] = "Loop";                        // 1 once the player went past level 2: adverts between levels, no tutorial
inline constexpr char Level[] = "Level";                      // build index of the level opened at launch
inline constexpr char Cups[] = "Cups";                        // working cup total of the level in play
inline constexpr char Money[] = "Money";                      // working coin total of the level in play
inline constexpr char OldCups[] = "OldCups";                  // committed cup total
inline constexpr char OldMoney[] = "OldMoney";                // committed coin total
inline constexpr char CompletedLevelCount[] = "CompletedLevelCount";  // the number after "Level " in the header
inline constexpr char UserName[] = "UserName";                // string: the player's name in the league table
inline constexpr char Country[] = "Country";                  // the player's country in the league table
inline constexpr char UnlockBall[] = "Unlock Ball";           // index of the current ball skin
inline constexpr char Test[] = "Test";                        // results-screen variant: 1 ranking, 0 unlock
inline constexpr char LoaderLevel[] = "level";                // the level loader's own scene index

// The results-screen variants stored under Test.
inline constexpr int kTestUnlock = 0;
inline constexpr int kTestRanking = 1;

// The A/B test that picks the results-screen variant.
inline constexpr char kRankingTest[] = "Ranking";

}  // namespace keys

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
