#pragma once
// src/vocabulary/stored_keys.h: every name the game keeps in the save store.
//
//     int level = Prefs::GetInt(keys::Level);
//
// Keys are case-sensitive: "Level" (the boot's level) and "level" (the level
// loader's own) are two different keys. "UserName" is the one string; it is
// always read and written as a string, because an integer under the same name
// would be a second, separate entry. The values a first launch starts from and
// the sound range of each key are in progress/keys.h.

namespace swish::keys {

inline constexpr char FirstPlay[] = "First Play";            // first-launch marker; nobody reads it
inline constexpr char Score[] = "Score";                      // ball-unlock progress carried between levels, 0 to 99
inline constexpr char Loop[] = "Loop";                        // 1 past level 2: adverts between levels, no tutorial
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

}  // namespace swish::keys
