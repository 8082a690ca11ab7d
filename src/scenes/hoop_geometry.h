#pragma once
// The hoop's measurements, in the hoop root's local space (world units before
// the placement's scale). The root stands on the floor; a placement turned 180°
// about y faces the throw point, so the ring reaches out towards the player
// along local +z from the pole.

#include "platform/math/vector3.h"

namespace swish::HoopGeometry {

// Where the ring's centre is, and where every net hangs.
constexpr Vector3 kRimCentre{0.0f, 4.98f, 2.024f};
// A ball of radius 0.3 passes a ring of inner radius 0.85 − 0.05 = 0.8 cleanly:
// an arcade ring, generous enough for a hoop that has come to rest within 0.1
// of its placement.
constexpr float kRimRadius = 0.85f;
constexpr float kRimTube = 0.05f;
// The rim collides as this many straight tube pieces around the ring.
constexpr int kRimSegments = 24;
// How far the net hangs under the ring.
constexpr float kNetDepth = 0.85f;

// The board stands behind the ring, its lower edge a little under rim height.
constexpr Vector3 kBoardSize{2.4f, 1.5f, 0.1f};
constexpr Vector3 kBoardCentre{0.0f, 5.5f, 2.024f - kRimRadius - 0.2f};
constexpr Vector3 kArmSize{0.16f, 0.16f, 1.1f};
constexpr Vector3 kArmCentre{0.0f, 5.55f, 0.5f};
constexpr float kPoleRadius = 0.13f;
constexpr float kPoleHeight = 5.7f;
constexpr Vector3 kBaseSize{1.3f, 0.25f, 1.3f};

// The click colliders. The ring's covers the ring and the net hanging under it,
// with a small margin, so that every pixel a player sees of either lies over
// it; its top is the ring's plane, where a ray through the aim point's screen
// position meets it just behind the ring's centre (the throw goes 0.2 above
// that). Its back stays in front of the board, which has a click collider of
// its own, a little proud of the board's face.
constexpr float kClickMargin = 0.15f;
constexpr Vector3 kRingClickSize{2.0f * (kRimRadius + kRimTube + kClickMargin), kNetDepth + kRimTube + 2.0f * kClickMargin,
                                 2.0f * (kRimRadius + kRimTube + kClickMargin)};
constexpr Vector3 kRingClickCentre{kRimCentre.x, kRimCentre.y - kRingClickSize.y * 0.5f, kRimCentre.z + 0.02f};
constexpr Vector3 kBoardClickSize{kBoardSize.x, kBoardSize.y, kBoardSize.z + 0.04f};
constexpr Vector3 kBoardClickCentre{kBoardCentre.x, kBoardCentre.y, kBoardCentre.z};

// The three checkpoints, stacked along a ball's path through the ring: above
// it, in it, and in the net below it. Narrower than the ring, so a ball that
// rattles on the rim top and falls outside touches at most the first.
constexpr Vector3 kCheckSize{0.9f, 0.1f, 0.9f};
constexpr float kCheckHeights[3] = {kRimCentre.y + 0.35f, kRimCentre.y - 0.02f, kRimCentre.y - 0.55f};

// The aim point sits just over the ring's centre; the helper point beside it
// makes the helper line run across the ring on screen.
constexpr Vector3 kAimPoint{kRimCentre.x, kRimCentre.y + 0.05f, kRimCentre.z + 0.2f};
constexpr Vector3 kHelperPoint{kRimCentre.x + 1.0f, kRimCentre.y + 0.05f, kRimCentre.z + 0.2f};

// The arrow that hovers over the hoop the player should aim at.
constexpr Vector3 kArrowLocal{kRimCentre.x, kRimCentre.y + 1.9f, kRimCentre.z};

}  // namespace swish::HoopGeometry
