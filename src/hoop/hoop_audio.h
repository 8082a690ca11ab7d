#pragma once
// src/hoop/hoop_audio.h: the sounds a ball makes against the hoops.
//
// Only what the player's thrower plays directly so far; the rest of the ball's
// sounds join this class with the hoop effects.

#include "platform/audio/audio_source.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class HoopAudio : public Behaviour {
public:
    Ref<AudioSource> Fireball;  // played by the thrower when it throws with a combo of 3 or more

    void VisitRefs(RefVisitor& v) override { v(Fireball); }
};

}  // namespace swish
