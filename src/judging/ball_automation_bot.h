#pragma once
// src/judging/ball_automation_bot.h: the judge that rides on every ball the bot throws.
//
// The twin of the player's judge: the same three checkpoints, on the bot's hoop
// and on the shared final hoop, scored through the bot's ThrowBot. The bot's
// winning basket ends the match as the player's loss and opens the restart
// panel. No coins, no pop-up, no vibration, no combo.
//
// Unlike the player's judge it keeps recording after the match is over, so a
// bot ball already in flight still counts; a bot ball that reaches "Death Area"
// after the end stops dead where it is instead of vanishing.

#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class Throw;
class ThrowBot;

class BallAutomationBot : public Behaviour {
public:
    // ----- The ball's record -----
    bool basketCheck1 = false;       // entered "BasketCheckBot1"
    bool basketCheck2 = false;       // entered "BasketCheckBot2"
    bool basketCheck3 = false;       // entered "BasketCheckBot3"
    bool basketCheckFinal1 = false;  // entered "BasketCheckFinal1"
    bool basketCheckFinal2 = false;  // entered "BasketCheckFinal2"
    bool basketCheckFinal3 = false;  // entered "BasketCheckFinal3"
    bool isAddedScore = false;       // this ball has been scored (at most once)
    Ref<ThrowBot> tb;                // the bot's thrower: the ball's parent

    void VisitRefs(RefVisitor& v) override { v(tb); }

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    // Judges the record, once per frame: the bot's winning basket on its last
    // course hoop, an ordinary basket, a final-hoop basket, in that order.
    void BasketCheck();

    // The player's thrower, found through the bot's; nullptr when it is missing.
    Throw* Player() const;
};

}  // namespace swish
