// src/throwing/throw_sequencing.cpp: from a finished match to the next level.
//
// As soon as a match ends the next scene starts loading in the background with
// its activation held, so it is ready by the time the player presses on. A win
// moves one level on (wrapping to level 1 after the last), a loss replays the
// level. Next (after a win) saves progress and releases the load, after an
// interstitial advert once the player is past the first two levels; the restart
// button (after a loss) always asks for an advert and saves nothing.
#include "platform/services/publisher_services.h"
#include "platform/store/prefs.h"
#include "progress/keys.h"
#include "results/win_event.h"
#include "throwing/throw.h"

namespace swish {

namespace {

// The first two levels are played without adverts until the player goes past them.
constexpr int kLastLevelWithoutAdverts = 2;
// The interstitial request: no delay before the advert, and the frequency cap applies.
constexpr float kAdvertDelay = -1.0f;
constexpr bool kAdvertForce = false;

}  // namespace

void Throw::LoadLevelAsync() {
    Get_NextIndex();
    StartCoroutine(LoadLevelAsyncCoroutine());
}

void Throw::Get_NextIndex() {
    const int i = Scenes::activeSceneIndex() + (isWin ? 1 : 0);
    const int r = i % Scenes::sceneCount();
    nextLevelIndex = r == 0 ? 1 : r;  // the boot scene is never chosen again
}

Routine Throw::LoadLevelAsyncCoroutine() {
    nextLevel_ = Scenes::LoadSceneAsync(nextLevelIndex);
    nextLevel_->allowSceneActivation = false;
    for (;;) {
        if (loadLevel) {
            nextLevel_->allowSceneActivation = true;
            // The new scene replaces this one (and ends this routine) at the end of a frame.
            while (!nextLevel_->isDone) co_await NextFrame{};
            co_return;
        }
        co_await NextFrame{};
    }
}

void Throw::LoadLevel() {
    if (nextLevelIndex > kLastLevelWithoutAdverts || Prefs::GetInt(keys::Loop) != 0) {
        if (Prefs::GetInt(keys::Loop) == 0) Prefs::SetInt(keys::Loop, 1);
        // Progress is saved only once the advert is over: leaving the game during
        // it keeps the old values.
        const Ref<Throw> self(this);
        const auto proceed = [self] {
            if (!self) return;
            self->SavePrefs();
            self->loadLevel = true;
        };
        PublisherServices::current().ShowInterstitial(proceed, kAdvertDelay, kAdvertForce);
    } else {
        SavePrefs();
        loadLevel = true;
    }
}

void Throw::SavePrefs() {
    Prefs::SetInt(keys::Level, nextLevelIndex);
    if (const WinEvent* results = Next_UI ? Next_UI->GetComponent<WinEvent>() : nullptr) {
        Prefs::SetInt(keys::Score, results->targetScore);
        Prefs::SetInt(keys::UnlockBall, results->unlockBallIndex);
    }
}

void Throw::Button_PlayAgain() {
    const Ref<Throw> self(this);
    const auto proceed = [self] {
        if (self) self->loadLevel = true;
    };
    PublisherServices::current().ShowInterstitial(proceed, kAdvertDelay, kAdvertForce);
}

void Throw::Kesto_Settings() { PublisherServices::current().ShowSettings(); }

}  // namespace swish
