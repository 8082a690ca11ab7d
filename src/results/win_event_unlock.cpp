// src/results/win_event_unlock.cpp: the ball unlock bar.
//
// Every won level adds 15 points to the unlock progress kept under "Score"
// (0 to 99). In the unlock sequence the progress counts up on screen from its
// saved value at 20 points a second, as a percentage and as a cover over the
// next ball that empties as the progress grows; passing 100 % grants that ball
// (it becomes the player's, the count pauses, then goes on from 0). The
// ranking sequence shows none of this, but the new progress is saved all the same.
#include <string>

#include "platform/render/material.h"
#include "platform/scene/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "progress/keys.h"
#include "results/win_event.h"

namespace swish {

namespace {

constexpr float kCountRate = 20.0f;     // percentage points per second
constexpr float kFull = 100.0f;         // percent: the next ball is granted
constexpr float kPanelOffstage = 1500.0f;
constexpr float kSlideSpeed = 2500.0f;  // layout units per second
constexpr float kPanelArrived = 0.1f;

RectTransform* RectOf(GameObject* go) { return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr; }

void SlideTowardsX(GameObject* go, float x) {
    if (RectTransform* rect = RectOf(go)) {
        const Vector3 p = rect->anchoredPosition();
        rect->SetAnchoredPosition(Vector3::MoveTowards(p, Vector3{x, p.y, p.z}, kSlideSpeed * Time::deltaTime()));
    }
}

void SetButtonInteractable(GameObject* go, bool interactable) {
    if (auto* button = go ? go->GetComponent<Button>() : nullptr) button->interactable = interactable;
}

// The progress as the label shows it: its whole part, "37%".
std::string PercentText(float score) { return std::to_string(int(score)) + "%"; }

}  // namespace

std::shared_ptr<Sprite> WinEvent::NextBallPicture() const {
    if (UnlockBallTextures.empty()) return nullptr;
    const int n = int(UnlockBallTextures.size());
    return UnlockBallTextures[size_t(((unlockBallIndex + 1) % n + n) % n)];
}

void WinEvent::ShowCurrentSkin() {
    if (!BallMaterial || BallSprites.empty()) return;
    // A stored skin the list does not hold shows the first one, as on the court.
    const std::shared_ptr<Sprite>& skin = BallSprites[size_t(SkinIndexOrFirst(unlockBallIndex, int(BallSprites.size())))];
    if (skin) BallMaterial->mainTexture = skin->texture;
}

void WinEvent::UnlockSetUp() {
    const int saved = Prefs::GetInt(keys::Score);
    score = float(saved);
    targetScore = (saved + ConstantWinValue) % 100;
    unlockBallIndex = Prefs::GetInt(keys::UnlockBall);
    if (UnlockBall) UnlockBall->sprite = NextBallPicture();
    ShowCurrentSkin();
    // The count passes 100 % exactly when the level's points carry it over, and
    // then once only, however long the frames are.
    passesLeft_ = saved + ConstantWinValue >= 100 ? 1 : 0;
}

void WinEvent::OpenUnlockPanel(bool isZero, int SwitchIncrease) {
    SetButtonInteractable(NextButton, false);
    if (BallLoader) BallLoader->fillAmount = 1.0f - score / kFull;
    if (Percent) Percent->text = PercentText(score);
    if (!isZero)
        if (RectTransform* panel = RectOf(UnlockPanel)) panel->SetAnchoredPosition(Vector3{kPanelOffstage, 0.0f, 0.0f});
    if (UnlockPanel) UnlockPanel->SetActive(true);
    isUnlockShow = true;
    switcher += SwitchIncrease;
}

void WinEvent::LerpUnlock() {
    RectTransform* panel = RectOf(UnlockPanel);
    Vector3 p = Vector3::zero();
    if (panel) {
        p = Vector3::MoveTowards(panel->anchoredPosition(), Vector3::zero(), kSlideSpeed * Time::deltaTime());
        panel->SetAnchoredPosition(p);
    }
    if (Vector3::Distance(p, Vector3::zero()) < kPanelArrived) {
        SetButtonInteractable(NextButton, true);
        if (RectTransform* button = RectOf(NextButton)) {
            button->gameObject()->SetActive(false);
            Vector3 b = button->anchoredPosition();
            b.x = 0.0f;
            button->SetAnchoredPosition(b);
        }
        if (panel) panel->SetAnchoredPosition(Vector3::zero());
        ++switcher;
    }
    // Whatever the button and the ranking panel show slides out to the left.
    SlideTowardsX(NextButton, -kPanelOffstage);
    SlideTowardsX(RankingPanel, -kPanelOffstage);
}

void WinEvent::ScoreCounter() {
    score += kCountRate * Time::deltaTime();
    if (score >= kFull && passesLeft_ > 0) {
        // The next ball is the player's.
        --passesLeft_;
        if (!BallSprites.empty()) unlockBallIndex = (unlockBallIndex + 1) % int(BallSprites.size());
        if (BallLoader) BallLoader->fillAmount = 0.0f;
        if (Percent) Percent->text = "100%";
        score -= kFull;  // the overshoot carries over
        switcher = GrantPausing;  // a pause, then the count goes on
        return;
    }
    // With no pass left the count ends on the target: a long frame that would
    // step over it lands on it instead.
    if (passesLeft_ == 0 && int(score) > targetScore) score = float(targetScore);

    // The first frame after a grant: the preview moves on to the following ball
    // and the court's ball wears the one just granted.
    if (UnlockBall && UnlockBall->sprite != NextBallPicture()) {
        UnlockBall->sprite = NextBallPicture();
        ShowCurrentSkin();
    }
    if (Percent) Percent->text = PercentText(score);
    if (BallLoader) BallLoader->fillAmount = 1.0f - score / kFull;
    if (passesLeft_ == 0 && int(score) == targetScore) ++switcher;
}

}  // namespace swish
