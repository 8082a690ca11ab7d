#include "app/autoplay/autoplay_player.h"

#include <cmath>

#include "app/autoplay/screen_targets.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "judging/ball_automation.h"
#include "scenes/hoop_geometry.h"
#include "throwing/throw.h"
#include "vocabulary/object_names.h"

namespace swish {

namespace {

// How far a wild player's finger lands from where it meant to, in pixels per
// 1000 pixels of screen width (one standard deviation at skill 0).
constexpr float kWildNoise = 95.0f;
// How long a player looks before throwing or pressing, in frames: exactly the
// first at skill 1; at skill 0 between half the second and the second (0.75 to
// 1.5 s); a good player (0.8) takes 0.18 to 0.33 s.
constexpr int kQuickLook = 2, kSlowLook = 90;
// How far a slide turns away from the way it was meant to go, in degrees (one
// standard deviation at skill 0); it shrinks with the square root of what the
// skill lacks, so a good player (0.8) is off by 10°, an average one (0.5) by
// 16°. A flick is steered by its direction, which a hand gets less exactly
// than a fingertip's landing place; one that strays off the hoop throws nothing.
constexpr float kWildSlideTurn = 22.4f;
// Slide gesture length, in frames.
constexpr int kSlideFrames = 7;

}  // namespace

AutoplayPlayer::AutoplayPlayer(float skill, std::uint64_t seed) : skill_(skill), random_(seed) {}

PointerSample AutoplayPlayer::NextSample(Scene& scene) {
    if (queue_.empty()) Plan(scene);
    if (!queue_.empty()) {
        last_ = queue_.front();
        queue_.pop_front();
    } else {
        last_.held = false;
    }
    return last_;
}

void AutoplayPlayer::Hesitate(int minFrames, int maxFrames) {
    // Skill 1 takes exactly minFrames; below it a player needs a moment to
    // look at all, and the less skilled the longer and the more it varies.
    const float slack = (1.0f - skill_) * float(maxFrames - minFrames);
    const int quickest = minFrames + int(std::lround(slack * 0.5f));
    const int slowest = minFrames + int(std::lround(slack));
    const int frames = random_.Range(quickest, slowest + 1);
    for (int i = 0; i < frames; ++i) queue_.push_back({false, last_.position});
}

Vector2 AutoplayPlayer::Noisy(Vector2 p) {
    const float sigma = (1.0f - skill_) * kWildNoise * float(Screen::width()) / 1000.0f;
    if (sigma <= 0.0f) return p;
    // Box–Muller from the model's own stream.
    const float u1 = std::max(random_.value(), 1e-6f), u2 = random_.value();
    const float r = std::sqrt(-2.0f * std::log(u1)) * sigma;
    return {p.x + r * std::cos(6.2831853f * u2), p.y + r * std::sin(6.2831853f * u2)};
}

Vector2 AutoplayPlayer::Turned(Vector2 from, Vector2 to) {
    const float sigma = std::sqrt(1.0f - skill_) * kWildSlideTurn * 0.017453293f;  // radians
    if (sigma <= 0.0f) return to;
    const float u1 = std::max(random_.value(), 1e-6f), u2 = random_.value();
    const float angle = std::sqrt(-2.0f * std::log(u1)) * std::cos(6.2831853f * u2) * sigma;
    const Vector2 d = to - from;
    const float c = std::cos(angle), s = std::sin(angle);
    return {from.x + c * d.x - s * d.y, from.y + s * d.x + c * d.y};
}

void AutoplayPlayer::QueueTap(Vector2 at) {
    // A finger stays down for a few frames; the frames after the first also
    // tell a slide-reading level where the press is.
    const int heldFrames = 2 + random_.Range(0, 3);
    for (int i = 0; i < heldFrames; ++i) queue_.push_back({true, at});
    queue_.push_back({false, at});
}

void AutoplayPlayer::QueueSlide(Vector2 from, Vector2 to) {
    queue_.push_back({true, from});
    for (int i = 1; i <= kSlideFrames; ++i) {
        const float t = float(i) / float(kSlideFrames);
        queue_.push_back({true, from + (to - from) * t});
    }
    queue_.push_back({false, to});
}

bool AutoplayPlayer::PressButtonNamed(Scene& scene, const char* name) {
    std::optional<Vector2> centre = PressableButtonCentre(scene, named_.Find(scene, name));
    if (!centre) return false;
    Hesitate(kQuickLook, kSlowLook);
    QueueTap(*centre);
    Hesitate(2, 4);  // let the press land before looking again
    return true;
}

void AutoplayPlayer::Plan(Scene& scene) {
    // Screens first: an advert card, the results' Next, the restart button.
    if (PressButtonNamed(scene, kAdvertCloseButton)) return;
    if (PressButtonNamed(scene, kNextButton)) return;
    if (PressButtonNamed(scene, kRestartButton)) return;

    GameObject* controller = named_.Find(scene, vocabulary::BallController);
    Throw* thrower = controller ? controller->GetComponent<Throw>() : nullptr;
    if (!thrower || thrower->FinishGame) return;
    // A ball is ready when it has arrived at the throw point.
    if (thrower->throwLock || thrower->BallAnimate || !thrower->CopyBall) return;
    // A careful player watches the last ball come down before the next throw,
    // and waits for a gliding hoop to come to rest; an impatient one throws on
    // (at a gliding hoop, mostly missing). When the last ball is still the one
    // waiting at the throw point, the press threw nothing (it missed the hoop)
    // and there is nothing to watch: press again.
    if (!impatient_ && lastBall_ && lastBall_ != thrower->CopyBall) {
        const BallAutomation* judge = lastBall_->GetComponent<BallAutomation>();
        if (judge && !judge->isBasket && !judge->floorFirstHit) return;
    }
    const bool gliding = thrower->ChangeHoopPosition && thrower->score < int(thrower->HoopTransforms.size());
    if (gliding && !impatient_) return;
    lastBall_ = thrower->CopyBall;
    impatient_ = random_.value() > skill_;
    PlanThrow(*thrower);
}

void AutoplayPlayer::PlanThrow(Throw& thrower) {
    Camera* camera = Camera::main();
    if (!camera) return;
    const int course = int(thrower.HoopTransforms.size());
    GameObject* hoop = thrower.score < course ? thrower.Hoop.get() : thrower.FinalHoop.get();
    if (!hoop) return;
    // A person aims at the hoop as it shows: the middle of the ring and the
    // net hanging under it, not at any point the game keeps to itself.
    const Vector3 visibleMiddle = HoopGeometry::kRimCentre - Vector3(0.0f, HoopGeometry::kNetDepth * 0.5f, 0.0f);
    const Vector3 aimScreen = camera->WorldToScreenPoint(hoop->transform()->TransformPoint(visibleMiddle));
    const Vector3 ballScreen = camera->WorldToScreenPoint(thrower.CopyBall->transform()->position());

    Hesitate(kQuickLook, kSlowLook);
    const Vector2 target = Noisy({aimScreen.x, aimScreen.y});
    bool slide = thrower.ControlMethod == Controls::Slide;
    if (thrower.ControlMethod == Controls::Both) slide = random_.Range(0, 2) == 1;
    if (!thrower.TapToPlay && FirstPressGate(thrower)) {
        // The tutorial's first press must land in its marked area, which lies over the hoop.
        slide = false;
    }
    // A slide starts on the ball and runs towards the hoop: straight up the
    // screen when the hoop stands right above the ball.
    if (slide) {
        const Vector2 from{ballScreen.x, ballScreen.y};
        QueueSlide(from, Turned(from, target));
    } else {
        QueueTap(target);
    }
    ++throws_;
    // Watch the throw before planning the next one.
    for (int i = 0; i < 3; ++i) queue_.push_back({false, target});
}

}  // namespace swish
