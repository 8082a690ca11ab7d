// src/results/win_event_earnings.cpp: the match's coins turned into cups, and
// both counted over into the header one flying icon at a time.
//
// During the match the ball judge pays coins into "Money"; the level started it
// from the committed "OldMoney", so the difference is this match's coins. Every
// 5 coins make a cup, at most 10 a level. In the ranking sequence every coin
// and every cup flies from its earned amount to its header total, spread over
// about 2 s whatever the count; the totals become permanent only on Next.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/scene/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/keys.h"
#include "results/thrower_rect.h"
#include "results/win_event.h"
#include "throwing/throw.h"

namespace swish {

namespace {

constexpr int kCoinsPerCup = 5;
constexpr int kMostCupsPerLevel = 10;
// Each kind's icons leave over this many seconds, whatever their number.
constexpr float kFlightSpread = 2.0f;
// Icon speed, layout units per second.
constexpr float kIconSpeed = 3000.0f;
// Flying icons go in front of the panel's first three children (its card, the
// league and the earned amounts) and behind the rest (the header counters).
constexpr int kIconSiblingIndex = 3;
// Bell players in the pool: up to this many bells ring at once.
constexpr int kBellPlayers = 5;

// The number a counted label shows; only this screen writes them, always as plain integers.
int NumberIn(const Text* label) { return label ? int(std::strtol(label->text.c_str(), nullptr, 10)) : 0; }
void Show(Text* label, int n) {
    if (label) label->text = std::to_string(n);
}

}  // namespace

int WinEvent::CupsFor(int earnedCoins) {
    return std::clamp(earnedCoins / kCoinsPerCup, 0, kMostCupsPerLevel);  // integer division truncates towards zero
}

void WinEvent::EarningsSetUp() {
    money = Prefs::GetInt(keys::Money);
    oldMoney = Prefs::GetInt(keys::OldMoney);
    Show(totalMoney, oldMoney);
    earnedMoney = money - oldMoney;
    Show(earnMoney, earnedMoney);

    oldCups = Prefs::GetInt(keys::OldCups);
    cups = keys::AddToCount(Prefs::GetInt(keys::Cups), CupsFor(money - oldMoney));
    Show(totalCups, oldCups);
    earnedCups = cups - oldCups;
    Show(earnCups, earnedCups);
}

void WinEvent::ShowCombo() {
    if (!comboCount) return;
    const int combos = t ? t->comboCount : 0;
    comboCount->text = combos > 0 ? "Combo x" + std::to_string(combos) : "Level Cup";
}

void WinEvent::MakeBellPool() {
    if (!MoneyBell) return;
    for (int i = 0; i < kBellPlayers; ++i) {
        auto* bell = gameObject()->AddComponent<AudioSource>();
        bell->playOnAwake = false;
        bell->volume = MoneyBell->volume;
        bell->clip = MoneyBell->clip;
        MoneyBells.emplace_back(bell);
    }
}

void WinEvent::CalculateMoneyAndCupThrowFrequenceTime() {
    // A kind with nothing to fly is done before it starts; otherwise its
    // interval would be endless and the sequence would never move on.
    if (earnedMoney > 0) {
        moneyTime = kFlightSpread / float(earnedMoney);
    } else {
        isMoneyThrowComplete = true;
    }
    if (earnedCups > 0) {
        cupTime = kFlightSpread / float(earnedCups);
    } else {
        isCupThrowComplete = true;
    }
    // The first coin and the first cup leave on the first frame of the flights.
    moneyTimer = moneyTime;
    cupTimer = cupTime;
    ++switcher;
}

void WinEvent::Launch(const GameObject* icon, Vector3 from, Vector3 to, bool isMoney, bool siblingBack) {
    if (!icon || !RankingPanel) return;
    GameObject* clone = Instantiate(icon, RankingPanel->transform());
    if (siblingBack) clone->transform()->SetSiblingIndex(kIconSiblingIndex);
    if (auto* flight = clone->GetComponent<ThrowerRect>()) flight->Throw(from, to, kIconSpeed, isMoney, this);
}

void WinEvent::MoneyThrow(bool siblingBack) {
    if (isMoneyThrowComplete) return;
    moneyTimer += Time::deltaTime();
    if (!(moneyTimer > moneyTime)) return;
    if (MoneyCount && !MoneyCount->isPlaying()) MoneyCount->Play();
    moneyTimer = 0.0f;
    ++totalThrowedMoney;
    Launch(throwMoney, ThrowMoneyStart, ThrowMoneyEnd, true, siblingBack);
    Show(earnMoney, NumberIn(earnMoney) - 1);
    if (totalThrowedMoney == earnedMoney) {
        if (MoneyCount) MoneyCount->Stop();
        if (MoneyRegister) MoneyRegister->Play();
        isMoneyThrowComplete = true;
    }
}

void WinEvent::CupThrow(bool siblingBack) {
    if (isCupThrowComplete) return;
    cupTimer += Time::deltaTime();
    if (!(cupTimer > cupTime)) return;
    cupTimer = 0.0f;  // cups leave silently; each rings a bell when it lands
    ++totalThrowedCups;
    Launch(throwCup, ThrowCupStart, ThrowCupEnd, false, siblingBack);
    Show(earnCups, NumberIn(earnCups) - 1);
    if (totalThrowedCups == earnedCups) isCupThrowComplete = true;

    // Each cup uses up one combo basket of the match; the label goes when none is left.
    if (!t || t->comboCount <= 0) {
        if (comboCount && comboCount->transform()->parent())
            comboCount->transform()->parent()->gameObject()->SetActive(false);
    } else {
        --t->comboCount;
        ShowCombo();
    }
}

void WinEvent::CheckThrowComplete() {
    // The sequence goes on as soon as the last icons have left, while they still fly.
    if (isMoneyThrowComplete && isCupThrowComplete) ++switcher;
}

void WinEvent::IncreaseMoney() { Show(totalMoney, NumberIn(totalMoney) + 1); }

void WinEvent::IncreaseCup() {
    Show(totalCups, NumberIn(totalCups) + 1);
    if (MoneyBells.empty()) return;
    if (AudioSource* bell = MoneyBells[size_t(bellIndex)]) bell->Play();
    bellIndex = (bellIndex + 1) % int(MoneyBells.size());
}

}  // namespace swish
