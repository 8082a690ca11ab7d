#pragma once

// The ball skins of the shop, from the classic orange basketball to the
// rainbow: each a pattern over the sphere, painted into the picture the ball's
// mesh wraps round itself. A skin costs 5-80 ms on a desktop core (noisy ones
// dearest). They want TextureWrap::Repeat.

#include <string>

#include "platform/render/image.h"

namespace swish {
namespace Pictures {

// Equirectangular pictures for MeshGen::UvSphere (u = longitude from +x towards
// +z, v = 0 at the top pole), painted from the direction on the ball so seams
// and patterns are true on the sphere, pole included.
constexpr int kBallSkinWidth = 256;
constexpr int kBallSkinHeight = 128;

// How many skins there are: 0 is the classic orange basketball.
int BallSkinCount();
// The shop name of a skin ("Classic", "Beach", ...); "" outside 0..BallSkinCount()-1.
std::string BallSkinName(int index);
// A 256 × 128 opaque picture; an index outside the range gives skin 0.
Image BallSkin(int index);

}  // namespace Pictures
}  // namespace swish
