#pragma once
// src/scenes/art/palette.h: the colours the game's pictures, panels and effects
// share, so that the same ink outlines every letter and the same orange marks
// the player's side everywhere.
//
//     label->outlineColor = palette::kInk;
//     ps->startColors = {palette::kPink, palette::kYellow, palette::kTeal};
//
// A colour that only one picture or panel uses stays beside it.

#include "platform/math/color.h"

namespace swish::palette {

inline constexpr Color kInk = Color::FromHex(0x1E1B3A);        // outlines and dark lettering
inline constexpr Color kOrange = Color::FromHex(0xFF7A1A);     // the player's side: lane, buttons, titles
inline constexpr Color kBotGreen = Color::FromHex(0x1F9A4A);   // the bot's side: its hoop and its lane
inline constexpr Color kRimOrange = Color::FromHex(0xFF5A1F);  // a hoop's rim
inline constexpr Color kGold = Color::FromHex(0xFFE066);       // highlighted lettering, sparkles
inline constexpr Color kAmber = Color::FromHex(0xFFB347);      // warm fills and the course hoop's sparkles
inline constexpr Color kTangerine = Color::FromHex(0xFF8A1F);  // buttons of the demo, confetti
// The confetti's three main colours, also the aim aids' markers.
inline constexpr Color kPink = Color::FromHex(0xFF3B6B);
inline constexpr Color kYellow = Color::FromHex(0xFFD23F);
inline constexpr Color kTeal = Color::FromHex(0x3BCEAC);

}  // namespace swish::palette
