#pragma once
// src/hoop/hoop_audio.h: the sounds a ball makes against the hoops.
//
// Only what the throwers and the ball judges play directly so far; the ball's
// contact sounds (board, rim, floor) join this class with the hoop effects.

#include "platform/audio/audio_source.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class HoopAudio : public Behaviour {
public:
    Ref<AudioSource> HoopPlane;  // the ball strikes the backboard
    Ref<AudioSource> HoopRim;    // the ball strikes the rim
    Ref<AudioSource> Basket;     // every basket of either side
    Ref<AudioSource> Bounce;     // the ball lands on the floor
    Ref<AudioSource> Win;        // the player's match-winning basket
    Ref<AudioSource> Lose;       // the bot's match-winning basket
    Ref<AudioSource> Fireball;   // played by the thrower when it throws with a combo of 3 or more

    // Called by the ball judges on the ball that scored.
    void PlayBasket() { Play(Basket); }
    void PlayWin() { Play(Win); }
    void PlayLose() { Play(Lose); }

    void VisitRefs(RefVisitor& v) override { v(HoopPlane, HoopRim, Basket, Bounce, Win, Lose, Fireball); }

private:
    static void Play(AudioSource* source) {
        if (source) source->Play();
    }
};

}  // namespace swish
