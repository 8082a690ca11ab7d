// src/throwing/throw.cpp: start, the frame step, the ball's life cycle and scoring.
#include "throwing/throw.h"

#include <string>

#include "bot/throw_bot.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/services/publisher_services.h"
#include "platform/scene/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/keys.h"
#include "results/win_event.h"
#include "vocabulary/object_names.h"
#include "vocabulary/rules.h"

namespace swish {

namespace {

// The new ball appears this far below the throw point and eases up into it.
constexpr float kSpawnDepth = 3.0f;            // world units
constexpr float kBallEaseRate = 25.0f;         // per second: share of the remaining way per second
constexpr float kBallArrivedDistance = 0.03f;  // world units: the ball is ready within this
constexpr float kFocusStepPerBall = 0.15f;     // the slide pull grows by this with every new ball

// Skin 0 is a small pattern meant to repeat over the ball; every other skin wraps once.
constexpr float kPatternSkinTiling = 3.0f;

}  // namespace

void Throw::Start() {
    // The level's working totals restart from the ones committed at the last Next.
    Prefs::SetInt(keys::Money, Prefs::GetInt(keys::OldMoney));
    Prefs::SetInt(keys::Cups, Prefs::GetInt(keys::OldCups));

    PublisherServices::current().GameStarted(Scenes::activeSceneIndex());

    // Alone on the court, the player throws from the middle.
    if (!OpponentController || !OpponentController->activeInHierarchy()) {
        Vector3 p = transform()->position();
        p.x = 0.0f;
        transform()->SetPosition(p);
    }

    if (ControlMethod != Controls::Tap) {
        if (Gestures_UI) Gestures_UI->SetActive(true);
    } else if (FirstLevelTutorial()) {
        if (Gestures_UI_TapFirst) Gestures_UI_TapFirst->SetActive(true);
    } else {
        if (Gestures_UI_Tap) Gestures_UI_Tap->SetActive(true);
    }

    if (ArrowPointer) {
        arrowLocalPos = ArrowPointer->transform()->localPosition();
        arrowLocalEuler = ArrowPointer->transform()->localEulerAngles();
    }

    // The hoop starts right at its first placement; its scale stays as the scene has it.
    if (Hoop && score < int(HoopTransforms.size()) && HoopTransforms[size_t(score)]) {
        const Transform* placement = HoopTransforms[size_t(score)];
        Hoop->transform()->SetPosition(placement->position());
        Hoop->transform()->SetRotation(placement->rotation());
    }

    if (Hoop) {
        correctPosition = Hoop->transform()->Find(vocabulary::HoopAimPoint);
        if (correctPosition) correctPositionOrigin = correctPosition->localPosition();
        Calculate_CorrectPosition();
    }

    horizontalfocusOld = TargetHorizontalFocus;

    if (ScoreText) ScoreText->text = std::to_string(score);

    DressBall();

    InstantiateBall();
}

void Throw::Update() {
    if (playConfetti && isWin) {
        playConfetti = false;
        if (Confetti) Confetti->Play();
    }

    // The back key opens the settings (the panel closes itself on the next one).
    if (Input::GetBackButtonDown() && !FinishGame) Kesto_Settings();

    // A press on a button (the gear, say) is the button's: it neither starts
    // play nor throws.
    const bool interfacePress = Input::pressTakenByInterface();

    if (!TapToPlay) {
        Ball_Animate();
        if (!Input::GetMouseButton() || interfacePress) return;
        if (ControlMethod == Controls::Tap && FirstLevelTutorial() && !InsideFirstLevelPressArea()) return;

        TapToPlay = true;
        if (OpponentController)
            if (auto* bot = OpponentController->GetComponent<ThrowBot>()) bot->TapToPlay = true;
        if (Gestures_UI) Gestures_UI->SetActive(false);
        if (Gestures_UI_Tap) Gestures_UI_Tap->SetActive(false);
        if (Gestures_UI_TapFirst) Gestures_UI_TapFirst->SetActive(false);
        // The accepting press goes on into this frame's input below: a tap on a hoop throws at once.
    }

    if (!FinishGame) {
        if (interfacePress) {
            MouseIsDown = false;  // nor does it end a slide begun before it
        } else if (ControlMethod == Controls::Slide || ControlMethod == Controls::Both) {
            MouseSlideOrTap();
        } else if (Input::GetMouseButtonDown()) {
            MouseDown();
        }
        HoopController();
        Ball_Animate();
    }

    if (FinishGame) {
        if (!startCoroutine) {
            startCoroutine = true;
            LoadLevelAsync();
        }
    }
}

bool Throw::FirstLevelTutorial() const {
    return Scenes::activeSceneIndex() == 1 && Prefs::GetInt(keys::Loop) == 0;
}

bool Throw::InsideFirstLevelPressArea() const {
    // The press area is the disc spanned by the two circles on screen: centred
    // between them, its radius half their distance.
    if (!GesturesMaskCircleLeft || !GesturesMaskCircleRight) return true;  // no area drawn: nothing to miss
    Vector3 L, R;
    if (!ScreenPointOf(GesturesMaskCircleLeft, L) || !ScreenPointOf(GesturesMaskCircleRight, R)) return true;
    const Vector3 M = (L + R) / 2.0f;
    const float r = Vector3::Distance(L, R) / 2.0f;
    return Vector3::Distance(Input::mousePosition(), M) < r;
}

bool Throw::ScreenPointOf(const Transform* t, Vector3& screen) {
    // On an interface canvas a position already reads screen pixels; anything
    // standing in the world is projected by the main camera (z its depth).
    if (Canvas::RootCanvasOf(t)) {
        screen = t->position();
        return true;
    }
    const Camera* camera = Camera::main();
    if (!camera) return false;
    screen = camera->WorldToScreenPoint(t->position());
    return true;
}

void Throw::DressBall() {
    if (!Ball) return;
    Transform* meshes = Ball->transform()->Find(vocabulary::BallMeshes);
    Transform* base = meshes ? meshes->Find(vocabulary::BallSkin) : nullptr;
    auto* renderer = base ? base->gameObject()->GetComponent<MeshRenderer>() : nullptr;
    if (!renderer || renderer->sharedMaterials().empty()) return;
    Material& skin = *renderer->sharedMaterials().front();

    const WinEvent* results = Next_UI ? Next_UI->GetComponent<WinEvent>() : nullptr;
    const int skins = results ? int(results->BallSprites.size()) : 0;
    // A stored skin the list does not hold (an older save, a shorter list) shows the
    // first skin; the stored value stays until the game writes a new one.
    const int k = SkinIndexOrFirst(Prefs::GetInt(keys::UnlockBall), skins);

    const float tiling = k == 0 ? kPatternSkinTiling : 1.0f;
    skin.mainTextureScale = Vector2{tiling, tiling};
    skin.color = Color::white();
    if (skins > 0 && results->BallSprites[size_t(k)]) skin.mainTexture = results->BallSprites[size_t(k)]->texture;
}

void Throw::InstantiateBall() {
    // Every new ball pulls slides a little harder onto the aim point, up to fully.
    if (TargetHorizontalFocus < 1.0f) {
        TargetHorizontalFocus += kFocusStepPerBall;
    } else {
        TargetHorizontalFocus = 1.0f;
    }
    TargetHorizontalFocus = Mathf::Clamp(TargetHorizontalFocus, horizontalfocusOld, 1.0f);

    if (!Ball) return;
    const Vector3 spawn = transform()->position() - kSpawnDepth * Vector3::up();
    GameObject* ball = Instantiate(Ball, spawn, Ball->transform()->rotation(), transform());
    CopyBall = ball;

    const Vector3 s = ball->transform()->localScale();
    ball->transform()->SetLocalScale(s * BallScale);

    rb = ball->GetComponent<Rigidbody>();
    if (rb) rb->isKinematic = true;  // no physics until it is thrown

    BallAnimate = true;
}

void Throw::Ball_Animate() {
    if (!BallAnimate || !CopyBall) return;
    const Vector3 home = transform()->position();
    const float t = Mathf::Clamp01(Time::deltaTime() * kBallEaseRate);
    CopyBall->transform()->SetPosition(Vector3::Lerp(CopyBall->transform()->position(), home, t));
    if (Vector3::Distance(CopyBall->transform()->position(), home) < kBallArrivedDistance) {
        BallAnimate = false;
        throwLock = false;  // the ball is ready
    }
}

Routine Throw::Rebuild(float time) {
    co_await WaitForSeconds{time};
    InstantiateBall();
}

void Throw::AddPoint() {
    ChangeHoopPosition = true;
    combo += 1;
    score += 1;
    TargetHorizontalFocus = horizontalfocusOld;

    // The course is complete: the arrow now points at the final hoop.
    if (score == int(HoopTransforms.size()) && ArrowPointer && FinalHoop) {
        Transform* arrow = ArrowPointer->transform();
        arrow->SetParent(FinalHoop->transform());
        if (Transform* line = arrow->Find(vocabulary::ArrowLine))
            if (auto* renderer = line->gameObject()->GetComponent<MeshRenderer>())
                if (ArrowFinalMaterial) renderer->SetMaterial(ArrowFinalMaterial);
        arrow->SetLocalPosition(arrowLocalPos);
        arrow->SetLocalEulerAngles(arrowLocalEuler);
    }

    // From the third basket in a row the announcer cheers, never the same line twice running.
    if (combo >= vocabulary::kComboStart && !Voices.empty()) {
        const int count = int(Voices.size());
        int index = Random::Range(0, 100) % count;
        if (index == oldClipIndex) index = (index + 1) % count;
        oldClipIndex = index;
        if (Voice) {
            Voice->clip = Voices[size_t(index)];
            Voice->Play();
        }
    }
}

void Throw::Reset_Combo() { combo = 0; }

}  // namespace swish
