// src/results/win_event.cpp: start-up, the sequence of the results screen, and Next.
#include "results/win_event.h"

#include <cmath>

#include "platform/scene/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "progress/keys.h"
#include "throwing/throw.h"

namespace swish {

namespace {

// The pause before anything moves, seconds.
constexpr float kFirstWait = 1.5f;
// The background's fade: share of the remaining way per second, and the alpha
// difference at which it has arrived.
constexpr float kFadeRate = 5.0f;
constexpr float kFadeArrived = 0.03f;
// Panels come in from the right and the race bars leave to the left, at a
// constant speed (layout units, units per second).
constexpr float kPanelOffstage = 1500.0f;
constexpr float kSlideSpeed = 2500.0f;
constexpr float kPanelArrived = 0.1f;
// The pause after the league has settled and after the unlock count, seconds.
constexpr float kAfterRanking = 0.1f;
constexpr float kAfterUnlock = 0.5f;
constexpr float kAfterGrant = 0.5f;

RectTransform* RectOf(GameObject* go) { return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr; }

}  // namespace

// ----- Start-up ---------------------------------------------------------------------

void WinEvent::Start() {
    // 1. The variant of this player's results screen.
    showRanking = false;
    showUnlockScreen = false;
    const int test = Prefs::GetInt(keys::Test);
    if (test == keys::kTestRanking) {
        if (Emoji) Emoji->SetActive(true);
        showRanking = true;
    } else if (test == keys::kTestUnlock) {
        if (Emoji) Emoji->SetActive(true);
        showUnlockScreen = true;
    }

    EarningsSetUp();  // 2.
    UnlockSetUp();    // 3.
    ShowCombo();      // 4.
    if (showRanking) {  // 5. The league is placed by the totals of step 2.
        UpdateFlags();
        SetPlayerRanks();
        CreateOwnRankingCell();
        CreateOtherCells();
    }
    MakeBellPool();   // 6.
}

void WinEvent::Update() { Switcher(); }

// ----- The sequence -------------------------------------------------------------------

void WinEvent::Switcher() {
    switch (switcher) {
        case Pausing: Delay(kFirstWait); break;
        case FadingIn: BackgroundLerp(); break;
        case Choosing: ChoosePanel(); break;

        // The ranking sequence.
        case RankingOpening:
            isRankingShow = true;
            OpenRankingPanel(1);
            OpenRankingListOnZero();
            break;
        case RankingSliding:
            Lerp_ProgressBars();
            LerpRanking(1);
            break;
        case FlightTiming: CalculateMoneyAndCupThrowFrequenceTime(); break;
        case Flying:
            MoneyThrow(true);
            CupThrow(true);
            CheckThrowComplete();
            break;
        case Reranking: CalculateNewRanks(); break;
        case RowsMoving: RankCells(); break;
        case RankingSettling: Delay(kAfterRanking); break;
        case RankingDone: Open_NextButton(); break;

        // The unlock sequence.
        case UnlockOpening:
            CloseRankingPanel(0);
            OpenUnlockPanel(false, 1);
            break;
        case UnlockSliding:
            Lerp_ProgressBars();
            LerpUnlock();
            break;
        case Counting: ScoreCounter(); break;
        case GrantPausing: Delay(kAfterGrant); break;
        case CountResuming: switcher = Counting; break;
        case UnlockSettling: Delay(kAfterUnlock); break;
        case UnlockDone: Open_NextButton(); break;

        default: break;  // Resting waits with the Next button shown; unknown steps wait too
    }
}

void WinEvent::Delay(float time) {
    timer += Time::deltaTime();
    if (timer >= time) {
        timer = 0.0f;  // every wait starts from nothing
        ++switcher;
    }
}

void WinEvent::BackgroundLerp() {
    if (!BackGround) {
        ++switcher;
        return;
    }
    const Color c = Color::Lerp(BackGround->color, BackgroundColor, kFadeRate * Time::deltaTime());
    BackGround->color = c;
    if (std::fabs(BackgroundColor.a - c.a) < kFadeArrived) ++switcher;
}

void WinEvent::ChoosePanel() {
    if (showRanking && !isRankingShow) {
        switcher = RankingOpening;
    } else if (showUnlockScreen && !isUnlockShow) {
        switcher = UnlockOpening;
    } else {
        if (NextButton) NextButton->SetActive(true);
        switcher = Resting;
    }
}

void WinEvent::OpenRankingPanel(int SwitchIncrease) {
    if (RectTransform* panel = RectOf(RankingPanel)) {
        panel->SetAnchoredPosition(Vector3{kPanelOffstage, 0.0f, 0.0f});
        panel->gameObject()->SetActive(true);
    }
    switcher += SwitchIncrease;
}

void WinEvent::OpenRankingListOnZero() {
    if (RectTransform* list = RectOf(RankingList)) {
        list->SetAnchoredPosition(Vector3::zero());
        list->gameObject()->SetActive(true);
    }
}

void WinEvent::LerpRanking(int SwitchIncrease) {
    RectTransform* panel = RectOf(RankingPanel);
    if (!panel) {
        switcher += SwitchIncrease;
        return;
    }
    const Vector3 p = panel->anchoredPosition();
    const Vector3 home{0.0f, p.y, p.z};
    const Vector3 next = Vector3::MoveTowards(p, home, kSlideSpeed * Time::deltaTime());
    panel->SetAnchoredPosition(next);
    if (Vector3::Distance(next, home) < kPanelArrived) {
        panel->SetAnchoredPosition(home);
        switcher += SwitchIncrease;
    }
}

void WinEvent::CloseRankingPanel(int SwitchIncrease) {
    if (RankingPanel) RankingPanel->SetActive(false);
    switcher += SwitchIncrease;
}

void WinEvent::Lerp_ProgressBars() {
    // The level removes the race bar it does not use, so either may be gone.
    for (GameObject* bar : {progressbarDouble.get(), progressbarSingle.get()}) {
        RectTransform* rect = RectOf(bar);
        if (!rect) continue;
        const Vector3 p = rect->anchoredPosition();
        rect->SetAnchoredPosition(
            Vector3::MoveTowards(p, Vector3{-kPanelOffstage, p.y, p.z}, kSlideSpeed * Time::deltaTime()));
    }
}

void WinEvent::Open_NextButton() {
    if (RectTransform* button = RectOf(NextButton)) {
        Vector3 p = button->anchoredPosition();
        p.x = 0.0f;
        button->SetAnchoredPosition(p);
        button->gameObject()->SetActive(true);
    }
    switcher = Resting;
}

// ----- Next -------------------------------------------------------------------------

void WinEvent::Button_Next() {
    // Pressed before the chosen panel has opened: skip the wait or the fade and
    // open it now.
    if ((showRanking && !isRankingShow) || (showUnlockScreen && !isUnlockShow)) {
        switcher = Choosing;
        return;
    }
    // The next level is loading: a second press would count this level twice.
    if (committed_) return;
    committed_ = true;

    // The match's coins and cups become permanent; the next level's thrower
    // restarts its working totals from these.
    Prefs::SetInt(keys::OldMoney, money);
    Prefs::SetInt(keys::OldCups, cups);
    Prefs::SetInt(keys::CompletedLevelCount, keys::AddToCount(Prefs::GetInt(keys::CompletedLevelCount), 1));
    if (t) t->LoadLevel();
}

}  // namespace swish
