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

#include <memory>
#include <string>

#include "platform/math/color.h"
#include "platform/scene/game_object.h"

namespace swish {

class Material;

// Object layers of the click colliders.
constexpr int kLayerPlayerHoopClick = 6;
constexpr int kLayerFinalHoopClick = 7;
constexpr int kLayerBotHoopClick = 8;

struct HoopStyle {
    std::string name;          // "Hoop Player", "Hoop Bot" or "Hoop Final"
    std::string checkPrefix;   // "BasketCheckPlayer", "BasketCheckBot" or "BasketCheckFinal"
    int clickLayer = kLayerPlayerHoopClick;
    Color rim = Color::FromHex(0xFF5A1F);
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
