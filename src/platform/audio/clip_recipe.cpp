/*
 * Defers a recipe's synthesis; the lambda copies its function pointer, so `recipe` need not
 * outlive the call.
 */
#include "platform/audio/clip_recipe.h"

#include "platform/audio/synth.h"

namespace swish {

AudioClipRef OnFirstPlay(const ClipRecipe& recipe) {
    return AudioClip::Later(recipe.name, Synth::Frames(recipe.seconds),
                            [make = recipe.make] { return make()->samples; });
}

}  // namespace swish
