#include "judging/ball_automation.h"

#include <string>

#include "bot/throw_bot.h"
#include "hoop/hoop_audio.h"
#include "hoop/hoop_color_panel.h"
#include "judging/feedback_automation.h"
#include "judging/match_end.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/render/particle_system.h"
#include "progress/keys.h"
#include "platform/services/haptics.h"
#include "platform/store/prefs.h"
#include "throwing/throw.h"
#include "vocabulary/object_names.h"
#include "vocabulary/rules.h"
#include "vocabulary/tags.h"

namespace swish {

namespace {

// Coins paid per basket outside a combo, and per combo step inside one.
constexpr int kCoinsPerBasket = 5;
// The pop-up stands this far in front of the camera, less the level's feedbackSize (world units).
constexpr float kFeedbackDistance = 3.3f;
// Seconds an unscored or scored ball lies on the floor before it goes.
constexpr float kFloorLifetime = 20.0f;

void PlayEffect(ParticleSystem* effect) {
    if (effect) effect->Play();
}

void StopEffect(ParticleSystem* effect) {
    if (effect) effect->Stop();
}

}  // namespace

void BallAutomation::Start() {
    if (Transform* particle = transform()->Find(vocabulary::FireTrail))
        ps = particle->gameObject()->GetComponent<ParticleSystem>();
    StopEffect(ps);
    if (Transform* parent = transform()->parent()) th = parent->gameObject()->GetComponent<Throw>();
}

void BallAutomation::Update() { BasketCheck(); }

void BallAutomation::OnTriggerEnter(Collider& other) {
    if (!th || th->FinishGame) return;
    GameObject* entered = other.gameObject();
    const std::string& name = entered->name;

    // A ball that left the play area goes at the end of this frame; what it
    // touched on the way still counts.
    if (name == vocabulary::DeathArea) Destroy(gameObject());

    if (th->score < int(th->HoopTransforms.size())) {
        // Still on the course hoops.
        if (name == vocabulary::PlayerBasketChecks[0]) basketCheck1 = true;
        if (name == vocabulary::PlayerBasketChecks[1]) basketCheck2 = true;
        if (name == vocabulary::PlayerBasketChecks[2]) {
            basketCheck3 = true;
            Transform* parent = entered->transform()->parent();
            hoop = parent ? parent->gameObject() : nullptr;
        }
    } else {
        // On the final hoop.
        if (name == vocabulary::FinalBasketChecks[0]) basketCheckFinal1 = true;
        if (name == vocabulary::FinalBasketChecks[1]) basketCheckFinal2 = true;
        if (name == vocabulary::FinalBasketChecks[2]) basketCheckFinal3 = true;
    }
}

void BallAutomation::BasketCheck() {
    if (!th) return;
    const bool throughCourseHoop = basketCheck1 && basketCheck2 && basketCheck3;
    const bool throughFinalHoop = basketCheckFinal1 && basketCheckFinal2 && basketCheckFinal3;
    // Most frames of a ball's life: in the air, on the floor, or scored already.
    if (isAddedScore || !(throughCourseHoop || throughFinalHoop)) return;
    HoopAudio* audio = GetComponent<HoopAudio>();
    const int course = int(th->HoopTransforms.size());

    // 1. In a level without a final hoop, the basket on the last course hoop wins.
    if (throughCourseHoop && !isAddedScore && !th->ApplyFinalHoop && th->score == course - 1) {
        Haptic();
        isBasket = true;
        ThrowBot* bot = Bot();
        if (th->FinishGame || (bot && bot->FinishGame)) {
            // The match is already over: the ball is spent, nothing is scored.
            isAddedScore = true;
            return;
        }
        FlashHoop();
        PlayEffect(th->Confetti);
        th->AddPoint();
        PlayEffect(th->BasketEffect);
        if (audio) audio->PlayBasket();
        MatchEnd::Announce(th, audio, /*playerWon=*/true);
        MatchEnd::Finish(th, bot, /*playerWon=*/true);
        isAddedScore = true;
        SetBasketEvents();
        return;
    }

    // 2. An ordinary basket on a course hoop.
    if (throughCourseHoop && !isAddedScore) {
        Haptic();
        isBasket = true;
        th->AddPoint();
        isAddedScore = true;
        if (audio) audio->PlayBasket();
        PlayEffect(th->BasketEffect);
        SetBasketEvents();
        FlashHoop();
        return;
    }

    // 3. A basket through the final hoop wins, unless the match is already won.
    if (throughFinalHoop && !isAddedScore) {
        Haptic();
        isBasket = true;
        PlayEffect(th->BasketEffectFinal);
        if (audio) audio->PlayBasket();
        if (!th->FinishGame) {
            PlayEffect(th->Confetti);
            MatchEnd::Announce(th, audio, /*playerWon=*/true);
        }
        th->AddPoint();
        MatchEnd::Finish(th, Bot(), /*playerWon=*/true);
        isAddedScore = true;
        SetBasketEvents();
    }
}

void BallAutomation::SetBasketEvents() {
    // AddPoint has already counted this basket into the combo.
    FeedbackAutomation* feedback = nullptr;
    if (Feedback) {
        GameObject* popUp = Instantiate(Feedback.get());
        feedback = popUp->GetComponent<FeedbackAutomation>();
        if (feedback) feedback->Set_Feedback(kFeedbackDistance - th->feedbackSize);
    }

    if (th->combo < vocabulary::kComboStart) {
        th->WinPoint += 1;
        Prefs::SetInt(keys::Money, keys::AddToCount(Prefs::GetInt(keys::Money), kCoinsPerBasket));
    } else {
        // The badge shows the baskets of the combo beyond the first.
        if (feedback) feedback->Set_Combo(th->combo - 1);
        th->WinPoint += th->combo;
        th->comboCount += 1;
        Prefs::SetInt(keys::Money, keys::AddToCount(Prefs::GetInt(keys::Money), (long long)kCoinsPerBasket * th->combo));
    }
}

void BallAutomation::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject) return;
    const std::string& tag = collision.gameObject->tag;

    // The rim or the board puts the fire trail out.
    if (tag.find(vocabulary::HoopTag) != std::string::npos) StopEffect(ps);

    if (tag == vocabulary::FloorTag && !floorFirstHit) {
        StopEffect(ps);
        floorFirstHit = true;
        if (!th) return;
        if (!isBasket) th->Reset_Combo();  // a miss breaks the combo
        if (!th->FinishGame) Destroy(gameObject(), kFloorLifetime);
    }
}

ThrowBot* BallAutomation::Bot() const {
    if (!th || !th->OpponentController) return nullptr;
    return th->OpponentController->GetComponent<ThrowBot>();
}

void BallAutomation::FlashHoop() const {
    if (!hoop) return;
    if (Transform* panel = hoop->transform()->Find(vocabulary::HoopColorPanel))
        if (auto* colorPanel = panel->gameObject()->GetComponent<HoopColorPanel>()) colorPanel->AnimateColor();
}

void BallAutomation::Haptic() { Haptics::current().Haptic(HapticTypes::MediumImpact, false); }

}  // namespace swish
