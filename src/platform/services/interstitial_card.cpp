#include "platform/services/interstitial_card.h"

#include <cmath>
#include <string>

#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace swish {

void InterstitialCard::Start() {
    if (CloseButton) CloseButton->onClick.AddListener([this] { Close(); });
    if (delay <= 0)
        Open();
    else if (Card)
        Card->SetActive(false);
    Refresh();
}

void InterstitialCard::Update() {
    if (closed_) return;
    if (!open_) {
        waitedFor += Time::deltaTime();
        if (waitedFor >= delay) Open();
        return;
    }
    shownFor += Time::deltaTime();
    if (shownFor >= kShowFor) {
        Finish();
        return;
    }
    Engine::current().HoldPause();  // the game waits behind the card
    Refresh();
}

void InterstitialCard::Open() {
    open_ = true;
    if (Card) Card->SetActive(true);
    Refresh();
}

void InterstitialCard::Refresh() {
    // The close button appears once it works, so a tap in the first second
    // (meant for the game) cannot dismiss the card by accident.
    if (CloseButton) {
        CloseButton->interactable = closable();
        CloseButton->gameObject()->SetActive(closable());
    }
    if (Countdown) Countdown->text = std::to_string(int(std::ceil(kShowFor - shownFor)));
}

void InterstitialCard::Close() {
    if (closable()) Finish();
}

void InterstitialCard::Finish() {
    if (closed_) return;
    closed_ = true;
    if (Card) Card->SetActive(false);
    Destroy(gameObject());
    // Moved out first: the completion may ask for the next card at once.
    std::function<void()> complete = std::move(onComplete);
    onComplete = nullptr;
    if (complete) complete();
}

}  // namespace swish
