#pragma once
// The hoop family: "Hoop Player", "Hoop Bot" and "Hoop Final".
//
//   Hoop <name>            rigid body (kinematic until it departs)
//     HoopPivot            what bends and carries the net
//       Model              rim mesh collider + board box collider, own kinematic body, rim renderer
//         Board, Arm       drawn parts
//     Cylinders            the stand (left behind when the hoop departs)
//     skateboard           its foot
//     ClickTrigger         trigger box around the ring and its net (RingClickArea), on the hoop's
//                          click layer, tagged with the hoop's name
//     ClickTrigger         trigger box on the board, the same layer and tag
//     CorrectPosition      the aim point, just over the ring's centre
//     HelperPosition       the helper line's second point
//     BasketCheck<Side>1…3 the checkpoints through the ring
//     HoopColorPanel       the flash panel on the board
//
// The hoop's behaviours (bend, flash, departure, reveal) are attached by the
// level assembler.

#include <array>
#include <memory>
#include <string>

#include "platform/math/color.h"
#include "platform/scene/game_object.h"
#include "scenes/art/palette.h"
#include "vocabulary/layers.h"
#include "vocabulary/object_names.h"

namespace swish {

class Material;

struct HoopStyle {
    std::string name;                       // vocabulary::PlayerHoop, BotHoop or FinalHoop
    std::array<const char*, 3> checks;      // the names of its basket checks, top to bottom
    int clickLayer = vocabulary::kPlayerHoopClickLayer;
    Color rim = palette::kRimOrange;
    Color stand = Color::FromHex(0x2F3A56);
    // The bot's hoop also differs by pattern: bands round its rim and striped board marks.
    bool botPattern = false;
};

HoopStyle PlayerHoopStyle();
HoopStyle BotHoopStyle();
HoopStyle FinalHoopStyle();

// Builds a hoop in the scene under construction, standing at the origin.
GameObject* BuildHoop(const HoopStyle& style);

}  // namespace swish
