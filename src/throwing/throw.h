#pragma once
// src/throwing/throw.h: the player's side of a match.
//
// Lives on "BallControllerForPlayer", whose position is the throw point. Spawns
// each ball as a clone of `Ball` under itself and eases it up into the throw
// point, holds play until the first accepted press (which also starts the bot),
// turns pointer input into throws (aiming), walks the hoop through its course,
// scores the baskets the judge reports, and, once a judge ends the match, loads
// the next level in the background and releases it when the player presses on.
//
// Its operations live in four files: throw.cpp (start, frame step, ball life
// cycle, scoring), throw_aiming.cpp (input and aiming), throw_course.cpp (the
// hoop course) and throw_sequencing.cpp (the next level).

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "throwing/controls.h"

namespace swish {

class AudioSource;
class Material;
class ParticleSystem;
class RectTransform;
class Rigidbody;
class RingClickArea;
class Text;
struct RaycastHit;

class Throw : public Behaviour {
public:
    // ----- Scene settings -----
    bool ApplyFinalHoop = true;             // a final-hoop phase follows the course
    Controls ControlMethod = Controls::Slide;
    float HorizontalHelperLength = 1.2f;    // world units, 0 to 3: slides within it are pulled onto the aim point
    float TargetHorizontalFocus = 1.0f;     // 0 to 1: how far they are pulled; raised per ball
    float feedbackSize = 2.0f;              // 0.3 to 3: the pop-up stands 3.3 − this in front of the camera
    float BallScale = 1.0f;                 // factor on the ball clone's local scale
    Ref<Text> ScoreText;                    // Score Text Can Be Null
    bool isClickBotHoopWhenFinal = true;    // in the final phase the aiming ray also hits layer 8
    float timeToRebuild = 1.0f;             // seconds, 0 to 5: from a throw to the next ball
    Ref<GameObject> OpponentController;     // carries the bot's ThrowBot; inactive without a bot
    Ref<GameObject> Ball;                   // the ball template
    Ref<GameObject> Hoop;                   // the course hoop
    Ref<GameObject> OpponentHoop;
    Ref<GameObject> FinalHoop;
    Ref<GameObject> ArrowPointer;           // has a child "Line002" with a mesh renderer
    std::shared_ptr<Material> ArrowFinalMaterial;
    Ref<ParticleSystem> Confetti;
    Ref<ParticleSystem> Fuse;
    Ref<ParticleSystem> BasketEffect;
    Ref<ParticleSystem> BasketEffectFinal;
    std::vector<Ref<Transform>> HoopTransforms;  // the course; its count N is the number of course baskets
    Ref<GameObject> Next_UI;                // the results screen (carries WinEvent)
    Ref<GameObject> Restart_UI;             // the restart panel
    Ref<GameObject> Gestures_UI;            // slide hint
    Ref<GameObject> Gestures_UI_TapFirst;   // first level's tap hint with its press area
    Ref<GameObject> Gestures_UI_Tap;        // tap hint
    Ref<RectTransform> GesturesMaskCircleLeft;
    Ref<RectTransform> GesturesMaskCircleRight;

    // ----- Run-time state -----
    Ref<GameObject> CopyBall;               // the current ball clone
    bool FinishGame = false;                // the match is over
    bool isWin = false;                     // the player won
    bool TapToPlay = false;                 // play has started
    Ref<Rigidbody> rb;                      // the current ball's rigid body
    bool throwLock = false;                 // a throw is under way
    int score = 0;                          // baskets scored by the player
    bool ChangeHoopPosition = false;        // the hoop is moving to its next placement
    bool flyHoop = false;                   // the course hoop has been sent away
    bool BallAnimate = false;               // a new ball is easing into the throw point
    Vector3 arrowLocalPos;
    Vector3 arrowLocalEuler;
    bool playConfetti = true;
    Vector3 firstMousePos;                  // slide start, screen pixels
    Vector3 currentMousePos;                // slide's latest point, screen pixels
    bool MouseIsDown = false;
    Ref<Transform> correctPosition;         // the aim point of the hoop last aimed at
    Vector3 correctPositionOrigin;
    Ref<Transform> helperPosition;
    Vector3 targetPos;                      // the last aiming hit
    Vector3 focusPos;                       // the last aimed point
    float horizontalfocusOld = 0.0f;
    bool isBasket = false;
    int combo = 0;                          // baskets in a row since the last miss
    int comboCount = 0;                     // combo baskets of this match
    int WinPoint = 0;
    int nextLevelIndex = 0;                 // build index of the scene to load next
    Ref<AudioSource> Voice;                 // plays the combo voice lines
    std::vector<AudioClipRef> Voices;
    int oldClipIndex = -1;
    bool loadLevel = false;                 // the next scene may be activated
    bool startCoroutine = false;            // the next-scene load has been started

    // ----- Ball life cycle and scoring (throw.cpp) -----
    void InstantiateBall();
    void Ball_Animate();
    Routine Rebuild(float time);
    void AddPoint();
    void Reset_Combo();

    // ----- Input and aiming (throw_aiming.cpp) -----
    void MouseSlideOrTap();
    void SlideCalculator();
    void MouseDown();
    void MouseDown_Slider(Vector3 clickPos, bool Throw);
    void Calculate_CorrectPosition();

    // ----- Hoop course (throw_course.cpp) -----
    void HoopController();

    // ----- Next level (throw_sequencing.cpp) -----
    void Get_NextIndex();
    void SavePrefs();
    void LoadLevel();
    void Button_PlayAgain();
    void LoadLevelAsync();
    Routine LoadLevelAsyncCoroutine();
    void Kesto_Settings();

    void VisitRefs(RefVisitor& v) override {
        v(ScoreText, OpponentController, Ball, Hoop, OpponentHoop, FinalHoop, ArrowPointer, Confetti, Fuse,
          BasketEffect, BasketEffectFinal, HoopTransforms, Next_UI, Restart_UI, Gestures_UI, Gestures_UI_TapFirst,
          Gestures_UI_Tap, GesturesMaskCircleLeft, GesturesMaskCircleRight, CopyBall, rb,
          correctPosition, helperPosition, Voice);
    }

protected:
    void Start() override;
    void Update() override;

private:
    // The common end of every throw: release the ball with `v` and a random spin.
    void Launch(const Vector3& v);
    // Lights the ball's fire trail after three or more baskets in a row.
    void FireTrail();
    // The aiming ray's layers for the current phase.
    int AimingMask() const;
    // Casts the aiming ray from the main camera through a screen point.
    bool CastAimingRay(const Vector3& screenPoint, RaycastHit& hit) const;
    // Scene 1 before the player has gone past level 2: the tap tutorial with its press area.
    bool FirstLevelTutorial() const;
    // Whether the pointer lies in the tutorial's press area, the disc between its two circles on screen.
    bool InsideFirstLevelPressArea() const;
    // Where a transform shows on screen: pixels from the bottom-left, z the depth
    // from the camera (0 on the interface); false without a camera to project with.
    static bool ScreenPointOf(const Transform* t, Vector3& screen);
    // The target of a tap on a hoop's ring or net: what a tap on its aim point
    // gives, where the hoop will stand; false when it cannot be found.
    bool RingTarget(const RingClickArea& ring, Vector3& target) const;
    // The course hoop's aim point, in the hoop's space, for a hoop standing at
    // `hoopPosition` turned `hoopTurn` degrees about y (z is kept as given).
    Vector3 AimPointAt(const Vector3& hoopPosition, float hoopTurn, float z) const;
    // The waiting ball shakes: a slide ended short of every hoop and threw nothing.
    Routine Shrug();
    // Puts the stored ball skin on the ball template's shared material.
    void DressBall();

    std::shared_ptr<AsyncOperation> nextLevel_;
};

}  // namespace swish
