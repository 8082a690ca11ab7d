#pragma once
// src/platform/services/interstitial_card.h: the house advert shown between
// levels: a card over the whole screen that invites the player to keep
// playing, counts down, can be closed from its first second on and closes by
// itself after three. Its completion call runs exactly once, when it closes.
//
// Made by LocalServices on its canvas; it removes itself when it closes.

#include <functional>

#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class Button;
class Text;

class InterstitialCard : public Behaviour {
public:
    static constexpr float kClosableAfter = 1.0f;  // seconds on screen before the close button works
    static constexpr float kShowFor = 3.0f;        // seconds on screen before it closes by itself
    static constexpr char kObjectName[] = "Kesto_Interstitial";
    static constexpr char kCloseButtonName[] = "Advert Close";  // autoplay taps it by name

    // It counts its seconds with deltaTime, also while the match it covers stands still.
    InterstitialCard() { runsWhilePaused = true; }

    // Set by the services when they make the card.
    std::function<void()> onComplete;  // runs once, when the card closes
    float delay = 0;                   // seconds before the card opens (it waits hidden)
    Ref<GameObject> Card;              // the full-screen picture, hidden while waiting
    Ref<Button> CloseButton;
    Ref<Text> Countdown;               // whole seconds left: "3", "2", "1"

    // Run-time state.
    float waitedFor = 0;               // seconds waited of `delay`
    float shownFor = 0;                // seconds the card has been on screen

    bool isOpen() const { return open_ && !closed_; }
    // The close button works (the card is open and its first second is over).
    bool closable() const { return isOpen() && shownFor >= kClosableAfter; }
    bool closed() const { return closed_; }

    // The close button: closes the card if it is closable, otherwise does nothing.
    void Close();

    void VisitRefs(RefVisitor& v) override { v(Card, CloseButton, Countdown); }

protected:
    void Start() override;
    void Update() override;

private:
    void Open();
    void Finish();
    void Refresh();
    bool open_ = false;
    bool closed_ = false;
};

}  // namespace swish
