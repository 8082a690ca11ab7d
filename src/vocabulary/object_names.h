#pragma once
// src/vocabulary/object_names.h: the names of the objects that one part of the
// game creates and another looks up.
//
//     GameObject::Create(vocabulary::HoopPivot, root);                 // the hoop prefab
//     Transform* pivot = hoop->transform()->Find(vocabulary::HoopPivot);  // a behaviour
//
// A prefab and the behaviours that find its parts by name must agree to the
// letter: a renamed object would still build and quietly stop scoring. So every
// such name is written once, here, and scripts/check-vocabulary fails the build
// on a copy of one typed anywhere else in src/. Names only the prefab itself
// uses (a board, an arm) stay where they are made.

#include <array>

namespace swish::vocabulary {

// ----- The player's thrower -----
// Carries the player's Throw; its position is the throw point.
inline constexpr char BallController[] = "BallControllerForPlayer";
inline constexpr char ArrowLine[] = "Line002";                       // the aiming arrow's drawn line

// ----- A ball -----
inline constexpr char Ball[] = "Ball";              // the ball template (and the demo's ball)
inline constexpr char BallMeshes[] = "BallMeshes";  // holds the ball's drawn parts
inline constexpr char BallSkin[] = "Base";          // under BallMeshes: the sphere that wears the skin
inline constexpr char FireTrail[] = "Particle";     // the fire trail of a combo

// ----- The demo scene -----
inline constexpr char DemoHoop[] = "Hoop";               // the demo's hoop, which the window tests hide
inline constexpr char DemoBallShadow[] = "Ball Shadow";  // the demo's ball shadow, moved with the ball

// ----- The hoops -----
inline constexpr char PlayerHoop[] = "Hoop Player";
inline constexpr char BotHoop[] = "Hoop Bot";
inline constexpr char FinalHoop[] = "Hoop Final";
inline constexpr char HoopPivot[] = "HoopPivot";              // rim and board turn about it; the net hangs under it
inline constexpr char HoopModel[] = "Model";                  // under HoopPivot: the rim and board the ball hits
inline constexpr char HoopPole[] = "Cylinders";               // the stand's pole
inline constexpr char HoopBase[] = "skateboard";              // the stand's foot
inline constexpr char HoopAimPoint[] = "CorrectPosition";     // where a throw at this hoop is aimed
inline constexpr char HoopHelperPoint[] = "HelperPosition";   // the middle of the slide's helper line
inline constexpr char HoopColorPanel[] = "HoopColorPanel";    // flashes on a basket
inline constexpr char ClickTrigger[] = "ClickTrigger";        // the click colliders a tap's ray meets

// The three checkpoints a ball passes through a ring, top to bottom; all three
// make a basket.
inline constexpr std::array<const char*, 3> PlayerBasketChecks = {"BasketCheckPlayer1", "BasketCheckPlayer2",
                                                                  "BasketCheckPlayer3"};
inline constexpr std::array<const char*, 3> BotBasketChecks = {"BasketCheckBot1", "BasketCheckBot2", "BasketCheckBot3"};
inline constexpr std::array<const char*, 3> FinalBasketChecks = {"BasketCheckFinal1", "BasketCheckFinal2",
                                                                 "BasketCheckFinal3"};

// ----- The net -----
inline constexpr char NetTemplate[] = "Net_WithAnim";
inline constexpr char NetClone[] = "Net_WithAnim(Clone)";  // a net hung on a hoop
inline constexpr char NetCylinder[] = "Cylinder";          // the net's drawn mesh

// ----- The court -----
inline constexpr char DeathArea[] = "Death Area";  // takes away balls that leave the play area

// ----- The level's canvas -----
inline constexpr char ResultsScreen[] = "Next_UI";         // after a won match
inline constexpr char RestartScreen[] = "Restart_UI";      // after a lost match
inline constexpr char NextButton[] = "Button_Next";
inline constexpr char PlayAgainButton[] = "Button_PlayAgain";
inline constexpr char PressArea[] = "Press Area";          // the slide hint's moving hand area
inline constexpr char ButtonCaption[] = "Text";            // a button's label

// One row of the league table.
inline constexpr char RowFlag[] = "Flag";
inline constexpr char RowName[] = "Name";
inline constexpr char RowRank[] = "Rank Number";
inline constexpr char RowCups[] = "Cup Number";

}  // namespace swish::vocabulary
