#include "bot/throw_bot.h"

#include <string>

#include "hoop/hoop_automation.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/scene/time.h"
#include "platform/ui/text.h"
#include "throwing/throw.h"
#include "throwing/throwing_velocity_to_reach_the_target.h"
#include "vocabulary/object_names.h"

namespace swish {

namespace {

// World units below the spawn point at which a new ball appears before it rises.
constexpr float kSpawnDepth = 3.0f;
// Rise rate of a new ball (lerp factor per second) and the distance that counts as arrived (units).
constexpr float kRiseRate = 15.0f;
constexpr float kArrived = 0.03f;
// Seconds the bot hesitates before each throw, drawn anew every time.
constexpr float kMinWait = 0.1f;
constexpr float kMaxWait = 0.8f;
// World units the aim goes past the aim point, along the point's forward direction.
constexpr float kAimLead = 0.2f;
// Each spin component of a thrown ball is drawn from [-kSpin, kSpin] (newton-units, over one step).
constexpr float kSpin = 8.0f;
// Glide rate of the hoop to its next place (lerp factor per second) and the distance that counts as there.
constexpr float kHoopGlideRate = 5.0f;
constexpr float kHoopArrived = 0.1f;

// Every transform of the folder's active subtree except the folder's own.
std::vector<Ref<Transform>> AimPointsOf(GameObject* folder) {
    std::vector<Ref<Transform>> points;
    if (!folder) return points;
    for (Transform* t : folder->transform()->Subtree(false))
        if (t != folder->transform()) points.emplace_back(t);
    return points;
}

}  // namespace

void ThrowBot::Start() {
    // 1–2. The bot's course is the player's reflected in the plane x = 0.
    std::vector<Ref<Transform>> playerCourse;
    if (GameObject* player = GameObject::Find(vocabulary::BallController))
        if (auto* th = player->GetComponent<Throw>()) playerCourse = th->HoopTransforms;
    HoopTransforms.clear();
    for (const Ref<Transform>& place : playerCourse) {
        if (!place) continue;
        GameObject* copy = Instantiate(place->gameObject(), place->position(), place->rotation());
        Transform* mirrored = copy->transform();
        HoopTransforms.emplace_back(mirrored);
        const Vector3 p = mirrored->position();
        mirrored->SetPosition(Vector3{-p.x, p.y, p.z});
        const Vector3 e = mirrored->localEulerAngles();
        mirrored->SetLocalEulerAngles(Vector3{e.x, -e.y, e.z});
    }

    // 3. The hoop starts on the first place.
    if (Hoop && score < int(HoopTransforms.size())) {
        const Transform* first = HoopTransforms[size_t(score)].get();
        Hoop->transform()->SetPosition(first->position());
        Hoop->transform()->SetRotation(first->rotation());
    }

    // 4.
    if (ScoreText) ScoreText->text = std::to_string(score);

    // 5.
    InstantiateBall();

    // 6.
    RandomThrowPoints_BotHoop = AimPointsOf(RandomThrowPointsFolder_BotHoop);
    RandomThrowPoints_FinalHoop = AimPointsOf(RandomThrowPointsFolder_FinalHoop);
}

void ThrowBot::Update() {
    if (!TapToPlay) {
        // Before the player's first press the first ball only settles into place.
        Ball_Animate();
        return;
    }
    if (FinishGame) return;

    switch (state) {
        case 0: Ball_Animate(); break;
        case 1: WaitTimer(); break;
        case 2: ChooseThrowTransform(); break;
        case 3: ThrowBall(); break;
        default: break;
    }
    HoopController();
}

void ThrowBot::AddPoint() {
    score += 1;
    ChangeHoopPosition = true;
    if (ScoreText) ScoreText->text = std::to_string(score);
}

void ThrowBot::InstantiateBall() {
    if (!Ball) return;
    const Vector3 spawn = transform()->position() - Vector3::up() * kSpawnDepth;
    GameObject* ball = Instantiate(Ball.get(), spawn, Ball->transform()->rotation(), transform());
    CopyBall = ball;
    if (auto* body = ball->GetComponent<Rigidbody>()) body->isKinematic = true;
}

void ThrowBot::Ball_Animate() {
    if (!CopyBall) return;
    Transform* ball = CopyBall->transform();
    const float t = Mathf::Clamp01(Time::deltaTime() * kRiseRate);
    ball->SetPosition(Vector3::Lerp(ball->position(), transform()->position(), t));
    if (Vector3::Distance(transform()->position(), ball->position()) < kArrived) state = 1;
}

void ThrowBot::WaitTimer() {
    if (!timerLock) {
        timerLock = true;
        waitingTime = Random::Range(kMinWait, kMaxWait);
        timerCount = 0.0f;
    }
    timerCount += Time::deltaTime();
    if (timerCount >= waitingTime) {
        state = 2;
        timerLock = false;
    }
}

void ThrowBot::ChooseThrowTransform() {
    if (score < int(HoopTransforms.size())) {
        ThrowIndex = Random::Range(0, int(RandomThrowPoints_BotHoop.size()));
        if (ThrowIndex >= int(RandomThrowPoints_BotHoop.size())) {
            // No aim points: wait again and draw again on the next pass.
            state = 0;
            return;
        }
        ThrowPoint = RandomThrowPoints_BotHoop[size_t(ThrowIndex)];
    } else {
        // The draw leaves out the last point of the final folder (with a single
        // point the empty range yields 0, so that point is used).
        ThrowIndex = Random::Range(0, int(RandomThrowPoints_FinalHoop.size()) - 1);
        if (ThrowIndex >= int(RandomThrowPoints_FinalHoop.size())) {
            // An empty final folder leaves nothing to aim at: wait instead of throwing.
            state = 0;
            return;
        }
        ThrowPoint = RandomThrowPoints_FinalHoop[size_t(ThrowIndex)];
    }
    state = 3;
}

void ThrowBot::ThrowBall() {
    if (WaitToBuild) return;
    WaitToBuild = true;

    if (CopyBall && ThrowPoint) {
        const Vector3 aim = ThrowPoint->position() + ThrowPoint->forward() * kAimLead;
        const Vector3 velocity = ThrowingVelocityToReachTheTarget::CalculateVelocity(
            CopyBall->transform()->position(), aim, Vector3::zero(), false, Physics::gravity());
        if (auto* body = CopyBall->GetComponent<Rigidbody>()) {
            body->isKinematic = false;
            body->SetVelocity(velocity);
            // Drawn one at a time so that the stream is read x, then y, then z.
            const float x = Random::Range(-kSpin, kSpin);
            const float y = Random::Range(-kSpin, kSpin);
            const float z = Random::Range(-kSpin, kSpin);
            body->AddTorque(Vector3{x, y, z}, ForceMode::Force);
        }
    }

    StartCoroutine(Rebuild(timeToRebuild));
}

void ThrowBot::HoopController() {
    if (!ChangeHoopPosition || !Hoop) return;
    const int course = int(HoopTransforms.size());
    Transform* hoop = Hoop->transform();

    if (score < course) {
        const Transform* place = HoopTransforms[size_t(score)].get();
        if (!place) return;
        const float t = Mathf::Clamp01(Time::deltaTime() * kHoopGlideRate);
        hoop->SetPosition(Vector3::Lerp(hoop->position(), place->position(), t));
        hoop->SetRotation(Quaternion::Lerp(hoop->rotation(), place->rotation(), t));
        hoop->SetLocalScale(Vector3::Lerp(hoop->localScale(), place->localScale(), t));
        if (Vector3::Distance(hoop->position(), place->position()) < kHoopArrived) ChangeHoopPosition = false;
    } else if (score == course && !flyHoop) {
        // The course is done: the hoop leaves the player's aim and flies away.
        flyHoop = true;
        HoopAutomation::Depart(*Hoop);
        if (Fuse) Fuse->Play();
    }
}

Routine ThrowBot::Rebuild(float time) {
    co_await WaitForSeconds{time};
    InstantiateBall();
    WaitToBuild = false;
    state = 0;
}

}  // namespace swish
