#include "judging/ball_automation_bot.h"

#include <string>

#include "bot/throw_bot.h"
#include "hoop/hoop_audio.h"
#include "judging/match_end.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "throwing/throw.h"
#include "vocabulary/object_names.h"

namespace swish {

namespace {

// Seconds a bot ball lives after its first contact with anything.
constexpr float kContactLifetime = 20.0f;

void PlayEffect(ParticleSystem* effect) {
    if (effect) effect->Play();
}

}  // namespace

void BallAutomationBot::Start() {
    if (Transform* parent = transform()->parent()) tb = parent->gameObject()->GetComponent<ThrowBot>();
}

void BallAutomationBot::Update() { BasketCheck(); }

void BallAutomationBot::OnTriggerEnter(Collider& other) {
    if (!tb) return;
    GameObject* entered = other.gameObject();
    const std::string& name = entered->name;

    if (name == vocabulary::DeathArea) {
        if (tb->FinishGame) {
            // After the end nothing is removed: the ball stops where it is.
            if (auto* body = GetComponent<Rigidbody>()) {
                body->isKinematic = true;
                body->SetVelocity(Vector3::zero());
            }
        } else {
            Destroy(gameObject());
        }
    }

    // The bot's course is built from the player's, so the player's count is the bot's too.
    Throw* player = Player();
    const int course = player ? int(player->HoopTransforms.size()) : int(tb->HoopTransforms.size());
    if (tb->score < course) {
        if (name == vocabulary::BotBasketChecks[0]) basketCheck1 = true;
        if (name == vocabulary::BotBasketChecks[1]) basketCheck2 = true;
        if (name == vocabulary::BotBasketChecks[2]) basketCheck3 = true;
    } else {
        if (name == vocabulary::FinalBasketChecks[0]) basketCheckFinal1 = true;
        if (name == vocabulary::FinalBasketChecks[1]) basketCheckFinal2 = true;
        if (name == vocabulary::FinalBasketChecks[2]) basketCheckFinal3 = true;
    }
}

void BallAutomationBot::BasketCheck() {
    if (!tb) return;
    const bool throughBotHoop = basketCheck1 && basketCheck2 && basketCheck3;
    const bool throughFinalHoop = basketCheckFinal1 && basketCheckFinal2 && basketCheckFinal3;
    // Most frames of a ball's life: in the air, on the floor, or scored already.
    if (isAddedScore || !(throughBotHoop || throughFinalHoop)) return;
    Throw* player = Player();
    HoopAudio* audio = GetComponent<HoopAudio>();
    const bool playerHasFinalHoop = player ? player->ApplyFinalHoop : true;

    // 1. In a level without a final hoop, the bot's basket on its last course hoop wins.
    if (throughBotHoop && !isAddedScore && !playerHasFinalHoop &&
        tb->score == int(tb->HoopTransforms.size()) - 1) {
        // A match that is already over takes nothing from this ball (and the
        // test repeats harmlessly in later frames).
        if (tb->FinishGame || (player && player->FinishGame)) return;
        PlayEffect(tb->BasketEffectFinal);
        if (audio) audio->PlayBasket();
        MatchEnd::Announce(player, audio, /*playerWon=*/false);
        tb->AddPoint();
        MatchEnd::Finish(player, tb, /*playerWon=*/false);
        isAddedScore = true;
        return;
    }

    // 2. An ordinary basket on the bot's hoop, scored even after the match is over.
    if (throughBotHoop && !isAddedScore) {
        PlayEffect(tb->BasketEffect);
        tb->AddPoint();
        if (audio) audio->PlayBasket();
        isAddedScore = true;
        return;
    }

    // 3. A basket through the final hoop: the bot wins unless the match is already over.
    if (throughFinalHoop && !isAddedScore) {
        PlayEffect(tb->BasketEffectFinal);
        if (audio) audio->PlayBasket();
        if (!tb->FinishGame) MatchEnd::Announce(player, audio, /*playerWon=*/false);
        tb->AddPoint();
        MatchEnd::Finish(player, tb, /*playerWon=*/false);
        isAddedScore = true;
    }
}

void BallAutomationBot::OnCollisionEnter(const Collision& collision) {
    (void)collision;
    if (tb && !tb->FinishGame) Destroy(gameObject(), kContactLifetime);
}

Throw* BallAutomationBot::Player() const {
    if (!tb || !tb->OpponentController) return nullptr;
    return tb->OpponentController->GetComponent<Throw>();
}

}  // namespace swish
