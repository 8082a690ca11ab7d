#pragma once
// src/judging/ball_automation.h: the judge that rides on every ball the player throws.
//
// A basket needs no geometry test: each hoop carries three small checkpoint
// triggers stacked along the ball's path through the ring, and a ball that has
// entered all three (in any order) went through. The judge records them as the
// ball flies, scores the basket through the player's Throw in the next frame
// update, pays the coins, pops up the feedback, plays the hoop's sounds and
// effects, and ends the match when the basket is the winning one. A ball that
// reaches the floor unscored breaks the combo.
//
// Flags only ever go from false to true: a ball's record grows until the ball is
// destroyed, and `isAddedScore` keeps a ball from scoring twice.

#include <memory>

#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class ParticleSystem;
class Throw;
class ThrowBot;

class BallAutomation : public Behaviour {
public:
    // ----- Scene settings -----
    Ref<GameObject> Feedback;        // the pop-up template cloned on every basket

    // ----- The ball's record -----
    bool basketCheck1 = false;       // entered "BasketCheckPlayer1"
    bool basketCheck2 = false;       // entered "BasketCheckPlayer2"
    bool basketCheck3 = false;       // entered "BasketCheckPlayer3"
    bool basketCheckFinal1 = false;  // entered "BasketCheckFinal1"
    bool basketCheckFinal2 = false;  // entered "BasketCheckFinal2"
    bool basketCheckFinal3 = false;  // entered "BasketCheckFinal3"
    bool isAddedScore = false;       // this ball has been scored (at most once)
    Ref<Throw> th;                   // the player's thrower: the ball's parent
    Ref<ParticleSystem> ps;          // the fire trail, child "Particle"
    Ref<GameObject> hoop;            // the hoop whose third checkpoint the ball entered
    bool isBasket = false;           // the ball has been judged a basket
    bool floorFirstHit = false;      // the ball has touched the floor once

    void VisitRefs(RefVisitor& v) override { v(Feedback, th, ps, hoop); }

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    // Judges the record, once per frame: the winning basket on the last course
    // hoop, an ordinary basket, a final-hoop basket, in that order.
    void BasketCheck();
    // The reward of a scored basket: the pop-up, the match points and the coins.
    void SetBasketEvents();

    // The bot's thrower, found through the player's; nullptr in a level without one.
    ThrowBot* Bot() const;
    // One short medium-impact vibration, no plain fall-back.
    static void Haptic();
    // Flashes the colour panel of the hoop the ball went through.
    void FlashHoop() const;
};

}  // namespace swish
