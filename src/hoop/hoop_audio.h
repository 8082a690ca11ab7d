#pragma once
// src/hoop/hoop_audio.h: the sounds a ball makes, carried by each ball template.
//
// The ball's own contacts pick the sound by what was hit: the board (the box
// collider of "Model"), the rim (the mesh collider of "Model") or the floor
// (anything tagged "Floor"). The ball judges call PlayBasket, PlayWin and
// PlayLose; the player's thrower plays Fireball itself when it throws with a
// hot combo.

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

protected:
    // The contact sounds: board, rim, floor.
    void OnCollisionEnter(const Collision& collision) override;

private:
    // A source the scene left empty stays quiet rather than stopping the match.
    static void Play(AudioSource* source) {
        if (source) source->Play();
    }
};

}  // namespace swish
