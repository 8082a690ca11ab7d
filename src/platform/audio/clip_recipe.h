#pragma once

// How a game hands its sounds to the engine: a table of recipes, each a clip's
// name, its length and the function that makes it. The engine makes a clip from
// its recipe only when the clip is first played, so a run without a sound card,
// or one that never plays a sound, never pays for it:
//
//     const ClipRecipe kBoom{"Boom", 0.3f, MakeBoom};
//     AudioClipRef boom = OnFirstPlay(kBoom);   // its length known now, its samples later
//
// A recipe must make exactly Synth::Frames(seconds) samples, every time the same
// ones (the game's tests hold each recipe to this).

#include "platform/audio/audio_clip.h"

namespace swish {

struct ClipRecipe {
    const char* name;
    float seconds;          // the clip's length, known before it is made
    AudioClipRef (*make)();  // makes the clip now, from scratch
};

// The clip as the game holds it: its name and length known at once, its samples made by the
// recipe the first time they are needed (AudioClip::Later).
AudioClipRef OnFirstPlay(const ClipRecipe& recipe);

}  // namespace swish
