// src/throwing/throw_aiming.cpp: from the pointer to a throw.
//
// Every throw ends the same way: a ray from the main camera through a screen
// point meets a hoop's click collider, the hit pushed 0.2 units out along the
// surface normal is the target, the solver gives the launch velocity, and the
// ball leaves with it and a random spin. A tap picks the screen point directly
// (one on a hoop's ring or net is read as a tap on the hoop's aim point); a
// slide picks the hoop it ends on, crosses its direction (laid out from the
// ball on screen) with the hoop's helper line, and pulls the result onto the
// aim point when it lands close to it.
#include <cmath>
#include <limits>
#include <string>

#include "hoop/hoop_audio.h"
#include "judging/ball_automation.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/ray.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/scene/time.h"
#include "throwing/hoop_velocity.h"
#include "throwing/ring_click_area.h"
#include "throwing/throw.h"
#include "throwing/throwing_velocity_to_reach_the_target.h"
#include "vocabulary/layers.h"
#include "vocabulary/object_names.h"
#include "vocabulary/rules.h"

namespace swish {

namespace {

// The target stands this far off the click collider's surface, along its normal.
constexpr float kTargetLift = 0.2f;     // world units
// Each component of the spin given at release is drawn from [-kSpin, kSpin].
constexpr float kSpin = 8.0f;           // newton-units of torque over one step
// A slide must be longer than this share of the screen width; shorter is a press.
constexpr float kSlideShare = 10.0f;    // width / kSlideShare pixels

// A slide that ends on no hoop shakes the waiting ball: this long, this many
// times, this far to either side at first.
constexpr float kShrugSeconds = 0.4f;
constexpr float kShrugShakes = 3.0f;
constexpr float kShrugWidth = 0.12f;    // world units

// The aiming ray's masks, made of the hoops' click layers.
// The course hoop, and the bot's hoop, which a tap may pick in both phases.
constexpr int kCourseMask =
    vocabulary::LayerMask(vocabulary::kPlayerHoopClickLayer) | vocabulary::LayerMask(vocabulary::kBotHoopClickLayer);
// The final hoop, and the bot's hoop as well.
constexpr int kFinalMask =
    vocabulary::LayerMask(vocabulary::kFinalHoopClickLayer) | vocabulary::LayerMask(vocabulary::kBotHoopClickLayer);
// The final hoop alone.
constexpr int kFinalOnlyMask = vocabulary::LayerMask(vocabulary::kFinalHoopClickLayer);

// Throws onto the player's own hoops take the high arc and may light the fire trail.
bool IsOwnHoop(const GameObject* hoop) {
    return hoop && (hoop->name == vocabulary::PlayerHoop || hoop->name == vocabulary::FinalHoop);
}

// Where the line through a and b crosses the line through c and d, on screen
// (x and y; z is ignored). Written with the lines' directions rather than
// their slopes, so that a slide straight up, the commonest slide of all,
// crosses like any other; for lines that are not vertical it is the same
// point as the slope form y = a.y + m (x - a.x). False for parallel lines.
bool CrossScreenLines(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float& X, float& Y) {
    const float ux = b.x - a.x, uy = b.y - a.y;  // along the first line
    const float vx = d.x - c.x, vy = d.y - c.y;  // along the second
    const float denominator = ux * vy - uy * vx;
    if (std::fabs(denominator) <= 1e-6f * (std::fabs(ux * vy) + std::fabs(uy * vx))) return false;
    const float s = ((c.x - a.x) * vy - (c.y - a.y) * vx) / denominator;
    X = a.x + s * ux;
    Y = a.y + s * uy;
    return std::isfinite(X) && std::isfinite(Y);
}

bool IsHoopTag(const std::string& tag) {
    return tag == vocabulary::PlayerHoop || tag == vocabulary::BotHoop || tag == vocabulary::FinalHoop;
}

// The hoop a click collider belongs to: the collider's parent object.
GameObject* HoopOf(const RaycastHit& hit) {
    Transform* t = hit.transform();
    return t && t->parent() ? t->parent()->gameObject() : nullptr;
}

}  // namespace

int Throw::AimingMask() const {
    if (score < int(HoopTransforms.size())) return kCourseMask;
    return isClickBotHoopWhenFinal ? kFinalMask : kFinalOnlyMask;
}

bool Throw::CastAimingRay(const Vector3& screenPoint, RaycastHit& hit) const {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(Vector3{screenPoint.x, screenPoint.y, 0.0f});
    return Physics::Raycast(ray, hit, Physics::kInfinity, AimingMask());
}

void Throw::Launch(const Vector3& v) {
    rb->isKinematic = false;
    rb->SetVelocity(v);
    const float sx = Random::Range(-kSpin, kSpin);
    const float sy = Random::Range(-kSpin, kSpin);
    const float sz = Random::Range(-kSpin, kSpin);
    rb->AddTorque(Vector3{sx, sy, sz});

    throwLock = true;
    StartCoroutine(Rebuild(timeToRebuild));
}

void Throw::FireTrail() {
    if (!CopyBall) return;
    if (auto* judge = CopyBall->GetComponent<BallAutomation>())
        if (judge->ps) judge->ps->Play();
    if (auto* audio = CopyBall->GetComponent<HoopAudio>())
        if (audio->Fireball) audio->Fireball->Play();
}

bool Throw::RingTarget(const RingClickArea& ring, Vector3& target) const {
    const Transform* area = ring.transform();
    GameObject* hoop = area->parent() ? area->parent()->gameObject() : nullptr;
    Transform* aim = hoop ? hoop->transform()->Find(vocabulary::HoopAimPoint) : nullptr;
    const Camera* camera = Camera::main();
    if (!aim || !camera) return false;

    // Where the hoop will stand: a course hoop gliding on to its next
    // placement is aimed at there (the ball takes longer than the glide).
    const Transform* place = hoop->transform();
    Vector3 aimLocal = aim->localPosition();
    if (hoop == Hoop.get() && ChangeHoopPosition && score < int(HoopTransforms.size()) && HoopTransforms[size_t(score)]) {
        place = HoopTransforms[size_t(score)];
        aimLocal = AimPointAt(place->position(), place->localEulerAngles().y, aimLocal.z);
    }
    const Matrix4x4 standing = Matrix4x4::TRS(place->position(), place->rotation(), place->localScale());
    const Vector3 up = place->rotation() * Vector3::up();

    // The ray through the aim point's screen position, met with the ring's
    // plane: the point a tap on the aim point finds on the area's top.
    const Vector3 aimScreen = camera->WorldToScreenPoint(standing.MultiplyPoint3x4(aimLocal));
    const Ray ray = camera->ScreenPointToRay(Vector3{aimScreen.x, aimScreen.y, 0.0f});
    const Vector3 onPlane = standing.MultiplyPoint3x4(Vector3{0.0f, ring.planeHeight, 0.0f});
    const float facing = Vector3::Dot(ray.direction, up);
    if (std::fabs(facing) < 1e-4f) return false;  // seen edge-on: no such point
    const Vector3 hit = ray.GetPoint(Vector3::Dot(onPlane - ray.origin, up) / facing);
    target = hit + kTargetLift * up;
    return true;
}

void Throw::MouseDown() {
    if (throwLock || BallAnimate) return;  // only a ball that has arrived can be thrown
    if (!CopyBall || !rb) return;  // no ball to throw (it has been taken away)

    RaycastHit hit;
    if (!CastAimingRay(Input::mousePosition(), hit)) return;

    // A tap on the ring or the net means "into that hoop": the target is the
    // one a tap on the hoop's aim point gives, where the hoop will stand.
    Vector3 target = hit.point + kTargetLift * hit.normal;
    if (const auto* ring = hit.gameObject()->GetComponent<RingClickArea>()) RingTarget(*ring, target);

    const Vector3 ball = CopyBall->transform()->position();
    Vector3 v;
    if (IsOwnHoop(HoopOf(hit))) {
        v = ThrowingVelocityToReachTheTarget::CalculateVelocity(ball, target, Vector3::zero(), false,
                                                                Physics::gravity());
        if (combo >= vocabulary::kComboStart) FireTrail();
    } else {
        v = ThrowingVelocityToReachTheTarget::CalculateVelocity(ball, target, Vector3::zero(), true,
                                                                Physics::gravity());
    }
    Launch(v);
}

void Throw::MouseSlideOrTap() {
    const bool held = Input::GetMouseButton();
    if (held && !MouseIsDown) {
        MouseIsDown = true;
        firstMousePos = Input::mousePosition();
    } else if (held && MouseIsDown) {
        currentMousePos = Input::mousePosition();
    } else if (!held && MouseIsDown) {
        MouseIsDown = false;
        if (Vector3::Distance(firstMousePos, currentMousePos) > float(Screen::width()) / kSlideShare) {
            SlideCalculator();
        } else if (ControlMethod == Controls::Both) {
            MouseDown();  // a short press is a tap where the pointer let go
        }
    }
}

void Throw::SlideCalculator() {
    RaycastHit hit;
    if (!CastAimingRay(currentMousePos, hit) || !IsHoopTag(hit.gameObject()->tag)) {
        // The slide ended short of every hoop: nothing is thrown, and the ball says so.
        if (!throwLock && CopyBall && !BallAnimate) StartCoroutine(Shrug());
        return;
    }

    GameObject* hoop = HoopOf(hit);
    if (!hoop) return;
    helperPosition = hoop->transform()->Find(vocabulary::HoopHelperPoint);
    correctPosition = hoop->transform()->Find(vocabulary::HoopAimPoint);
    const Camera* camera = Camera::main();
    if (!helperPosition || !correctPosition || !CopyBall || !camera) return;

    const Vector3 H = camera->WorldToScreenPoint(helperPosition->position());
    const Vector3 C = camera->WorldToScreenPoint(correctPosition->position());
    const Vector3 B = camera->WorldToScreenPoint(CopyBall->transform()->position());

    // The slide's direction counts, not where it was made: lay it out from the ball.
    const Vector3 d = B - firstMousePos;
    firstMousePos += d;
    currentMousePos += d;

    // Where the slide's line crosses the hoop's helper line on screen.
    float X = 0.0f, Y = 0.0f;
    if (!CrossScreenLines(H, C, firstMousePos, currentMousePos, X, Y)) {
        X = Y = std::numeric_limits<float>::quiet_NaN();  // parallel: no crossing, the throw below refuses it
    }

    MouseDown_Slider(Vector3{X, Y, 0.0f}, false);  // aiming pass: where on the hoop it points

    const Vector3 aim = correctPosition->position();
    const float dist = Vector3::Distance(aim, targetPos);
    if (dist < HorizontalHelperLength) {
        // Close to the aim point: pull the throw onto it by the focus share
        // (1 lands on the aim point, 0 stays where the slide pointed).
        const Vector3 focus = targetPos + TargetHorizontalFocus * dist * (aim - targetPos).normalized();
        focusPos = focus;
        MouseDown_Slider(camera->WorldToScreenPoint(focus), true);
    } else {
        MouseDown_Slider(Vector3{X, Y, 0.0f}, true);
    }
}

Routine Throw::Shrug() {
    // A quick shake of the waiting ball, side to side and dying away, back
    // exactly at the throw point; a throw or a new ball ends it at once.
    const Ref<GameObject> ball = CopyBall;
    const Vector3 home = transform()->position();
    for (float t = 0.0f; t < kShrugSeconds; t += Time::deltaTime()) {
        if (!ball || ball != CopyBall || throwLock || BallAnimate) co_return;
        const float fade = 1.0f - t / kShrugSeconds;
        const float swing = std::sin(t / kShrugSeconds * kShrugShakes * 2.0f * Mathf::PI);
        ball->transform()->SetPosition(home + Vector3::right() * (kShrugWidth * fade * swing));
        co_await NextFrame{};
    }
    if (ball && ball == CopyBall && !throwLock && !BallAnimate) ball->transform()->SetPosition(home);
}

void Throw::MouseDown_Slider(Vector3 clickPos, bool Throw) {
    if (throwLock || (Throw && BallAnimate)) return;  // only a ball that has arrived can be thrown
    if (!std::isfinite(clickPos.x) || !std::isfinite(clickPos.y)) return;

    RaycastHit hit;
    if (!CastAimingRay(Vector3{clickPos.x, clickPos.y, 0.0f}, hit)) return;

    if (!Throw) {
        targetPos = hit.point;
        return;
    }
    if (!CopyBall || !rb) return;

    focusPos = hit.point;

    GameObject* hoop = HoopOf(hit);
    Vector3 targetVelocity = Vector3::zero();
    if (hoop)
        if (auto* tracker = hoop->GetComponent<HoopVelocity>()) targetVelocity = tracker->velocity;

    const Vector3 target = hit.point + kTargetLift * hit.normal;
    const Vector3 ball = CopyBall->transform()->position();
    Vector3 v;
    if (IsOwnHoop(hoop)) {
        v = ThrowingVelocityToReachTheTarget::CalculateVelocity(ball, target, targetVelocity, false,
                                                                Physics::gravity());
        if (combo >= vocabulary::kComboStart) FireTrail();
    } else {
        v = ThrowingVelocityToReachTheTarget::CalculateVelocity(ball, target, targetVelocity, true,
                                                                Physics::gravity());
    }
    Launch(v);
}

Vector3 Throw::AimPointAt(const Vector3& hoopPosition, float hoopTurn, float z) const {
    float a = hoopTurn;  // degrees
    if (a < 0.0f) a += 360.0f;
    const float x = hoopPosition.x;
    const float D = Mathf::Clamp(Vector3::Distance(hoopPosition, transform()->position()), 0.0f, 15.0f);
    // How far the hoop stands off to the side (x / 30) and how far it is turned
    // away from facing the player (180°); both shift the aim point.
    const float s = x / 30.0f - (a - 180.0f) / 180.0f;
    return Vector3{0.8f * s, correctPositionOrigin.y + Mathf::Abs(1.2f * s) + 0.17f * (1.0f - D / 15.0f) - 0.05f, z};
}

void Throw::Calculate_CorrectPosition() {
    if (!Hoop) return;
    const Transform* hoop = Hoop->transform();
    correctPosition = hoop->Find(vocabulary::HoopAimPoint);
    if (!correctPosition) return;
    correctPosition->SetLocalPosition(
        AimPointAt(hoop->position(), hoop->localEulerAngles().y, correctPosition->localPosition().z));
}

}  // namespace swish
