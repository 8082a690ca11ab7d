#pragma once
// src/bot/throw_bot.h: the computer opponent's thrower.
//
// Mirrors the player's course for a hoop of its own, and once the player has
// pressed for the first time loops: bring a fresh ball up to the spawn point,
// wait a random moment, pick a random aim point, throw exactly onto it, wait
// for the rebuild, spawn the next ball. Where the aim points stand is what makes
// the bot good or bad: every throw is solved exactly.

#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class ParticleSystem;
class Text;

class ThrowBot : public Behaviour {
public:
    // ----- Scene settings -----
    Ref<Text> ScoreText;                    // optional
    float timeToRebuild = 2.0f;             // seconds from a throw to the next ball
    Ref<GameObject> OpponentController;     // the player's controller (read by the bot's judge)
    Ref<GameObject> Ball;                   // template: BallAutomationBot, rigid body, HoopAudio
    Ref<GameObject> Hoop;                   // the bot's hoop: HoopAutomation, "ClickTrigger" children
    Ref<GameObject> OpponentHoop;
    Ref<GameObject> FinalHoop;
    Ref<ParticleSystem> Fuse;
    Ref<ParticleSystem> BasketEffect;
    Ref<ParticleSystem> BasketEffectFinal;
    std::vector<Ref<Transform>> HoopTransforms;  // the bot's hoop places, built at start
    Ref<GameObject> RandomThrowPointsFolder_BotHoop;
    Ref<GameObject> RandomThrowPointsFolder_FinalHoop;

    // ----- Run-time state -----
    Ref<GameObject> CopyBall;
    int score = 0;
    bool FinishGame = false;
    std::vector<Ref<Transform>> RandomThrowPoints_BotHoop;
    std::vector<Ref<Transform>> RandomThrowPoints_FinalHoop;
    int state = 1;                          // 0 easing in, 1 waiting, 2 choosing, 3 throwing
    bool WaitToBuild = false;
    bool ChangeHoopPosition = false;
    bool flyHoop = false;
    bool timerLock = false;
    float timerCount = 0.0f;
    float waitingTime = 0.0f;
    Ref<Transform> ThrowPoint;
    bool TapToPlay = false;                 // the player has pressed once; the bot plays only after it
    int ThrowIndex = 0;

    void AddPoint();
    void PlayAfterTap() { TapToPlay = true; }

    void VisitRefs(RefVisitor& v) override {
        v(ScoreText, OpponentController, Ball, Hoop, OpponentHoop, FinalHoop, Fuse, BasketEffect,
          BasketEffectFinal, HoopTransforms, RandomThrowPointsFolder_BotHoop, RandomThrowPointsFolder_FinalHoop,
          CopyBall, RandomThrowPoints_BotHoop, RandomThrowPoints_FinalHoop, ThrowPoint);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void InstantiateBall();
    void Ball_Animate();
    void WaitTimer();
    void ChooseThrowTransform();
    void ThrowBall();
    void HoopController();
    Routine Rebuild(float time);
};

}  // namespace swish
