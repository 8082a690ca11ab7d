#pragma once

// Every picture the game shows, painted in code: ball skins, country flags,
// icons, the praise words that pop up after a basket, combo badges, the
// textures of the court and plain shapes for particles and panels. Bright,
// flat, thick dark outlines: an arcade look that reads on a phone. Each kind
// has a file of its own in this folder; this header gathers them.
//
// Each call paints a fresh Image, so callers make their textures once and share
// them: Texture::Create(Pictures::Flag(i)), or Texture::Painted with the
// picture's size to paint it only when it is first shown. Ball skins, the floor
// tile and the rim bands want TextureWrap::Repeat, the rest Clamp.

#include "scenes/art/app_icon.h"
#include "scenes/art/ball_skins.h"
#include "scenes/art/combo_badges.h"
#include "scenes/art/flags.h"
#include "scenes/art/icons.h"
#include "scenes/art/plain_shapes.h"
#include "scenes/art/praise_words.h"
#include "scenes/art/scene_textures.h"
