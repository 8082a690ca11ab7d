#pragma once

// Every sound of the game, synthesised in code from the engine's kit
// (platform/audio/synth.h): no audio files ship with Swishline.
//
// Each sound is a recipe, its name and length written here beside the function
// that makes it, and the art library holds it as OnFirstPlay(Sounds::kSwish):
// its length known at once, its samples made the first time it is played.
// A maker builds its clip from scratch (a few milliseconds of work) and always
// returns the same samples: noise comes from fixed seeds.
//
// All clips are mono at AudioClip::kSampleRate, start and end in silence (short
// fades, so nothing clicks), and peak below 1 so several can sound together
// before the mixer's limiter has anything to do.

#include <array>

#include "platform/audio/clip_recipe.h"

namespace swish::Sounds {

// The makers, one per sound below: each builds its clip now.
AudioClipRef MakeSwish();
AudioClipRef MakeRimClang();
AudioClipRef MakeBoardThud();
AudioClipRef MakeFloorBounce();
AudioClipRef MakeBell();
AudioClipRef MakeCashRegister();
AudioClipRef MakeCoinTick();
AudioClipRef MakeWinJingle();
AudioClipRef MakeLoseJingle();
AudioClipRef MakeFireball();
AudioClipRef MakeFuseHiss();
AudioClipRef MakeButtonClick();
AudioClipRef MakeCheerWow();
AudioClipRef MakeCheerYeah();
AudioClipRef MakeCheerGreat();
AudioClipRef MakeCheerNice();

// --- Ball and court -------------------------------------------------------

// The net brushing past a clean basket.
inline constexpr ClipRecipe kSwish{"Swish", 0.55f, MakeSwish};
// The steel rim: a ringing, inharmonic clang.
inline constexpr ClipRecipe kRimClang{"RimClang", 1.1f, MakeRimClang};
// The backboard: a panel thump with a slap on top.
inline constexpr ClipRecipe kBoardThud{"BoardThud", 0.4f, MakeBoardThud};
// A wooden floor: a hollow, falling boom.
inline constexpr ClipRecipe kFloorBounce{"FloorBounce", 0.3f, MakeFloorBounce};

// --- Rewards and shop -----------------------------------------------------

// A bright cup bell, one strike.
inline constexpr ClipRecipe kBell{"Bell", 1.6f, MakeBell};
// Cha-ching: keys, drawer, bell, coins.
inline constexpr ClipRecipe kCashRegister{"CashRegister", 1.2f, MakeCashRegister};
// A two-note coin blip; loops as a counter tick.
inline constexpr ClipRecipe kCoinTick{"CoinTick", 0.09f, MakeCoinTick};
// Rising major arpeggio into a sparkling chord.
inline constexpr ClipRecipe kWinJingle{"WinJingle", 1.9f, MakeWinJingle};
// Four falling muted-horn "wah"s, the last wobbling down.
inline constexpr ClipRecipe kLoseJingle{"LoseJingle", 2.1f, MakeLoseJingle};

// --- Effects and interface ------------------------------------------------

// A rushing, crackling whoosh for the fire trail.
inline constexpr ClipRecipe kFireball{"Fireball", 0.9f, MakeFireball};
// A short spitting fuse spark.
inline constexpr ClipRecipe kFuseHiss{"FuseHiss", 0.6f, MakeFuseHiss};
// A soft, short tock for buttons.
inline constexpr ClipRecipe kButtonClick{"ButtonClick", 0.06f, MakeButtonClick};

// --- Announcer calls ------------------------------------------------------

// A formant-synthesised voice, an excited rise-and-fall of pitch.

// "wow!"
inline constexpr ClipRecipe kCheerWow{"CheerWow", 0.7f, MakeCheerWow};
// "yeah!"
inline constexpr ClipRecipe kCheerYeah{"CheerYeah", 0.6f, MakeCheerYeah};
// "great!"
inline constexpr ClipRecipe kCheerGreat{"CheerGreat", 0.64f, MakeCheerGreat};
// "nice!"
inline constexpr ClipRecipe kCheerNice{"CheerNice", 0.64f, MakeCheerNice};

// --- Tables ---------------------------------------------------------------

// The announcer calls, for picking one at random.
inline constexpr std::array kCheers{kCheerWow, kCheerYeah, kCheerGreat, kCheerNice};

// Every sound above, in the order listed.
inline constexpr std::array kCatalogue{kSwish,     kRimClang,  kBoardThud,   kFloorBounce, kBell,     kCashRegister,
                                       kCoinTick,  kWinJingle, kLoseJingle,  kFireball,    kFuseHiss, kButtonClick,
                                       kCheerWow,  kCheerYeah, kCheerGreat,  kCheerNice};

}  // namespace swish::Sounds
