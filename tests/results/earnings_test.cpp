// Coins into cups, and both counted over into the header one flying icon at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "results/thrower_rect.h"
#include "results_world.h"

namespace swish {
namespace {

using testing::Number;
using testing::ResultsWorld;

// Icons in flight are direct children of the ranking panel that carry a ThrowerRect. Counting
// those gives the number still in the air, and zero means that every launched icon has gone.
int Icons(ResultsWorld& r) {
    int n = 0;
    for (Transform* child : r.win->RankingPanel->transform()->children())
        n += child->gameObject()->GetComponent<ThrowerRect>() != nullptr;
    return n;
}

// Coins earned in a match and the cups expected for them.
struct Pay {
    int coins;
    int cups;
};

class Earnings : public ::testing::TestWithParam<Pay> {};

// Checks each pay twice: before any icon flies, when the header still shows the old totals, and at
// rest, when the flights have moved the earnings over.
TEST_P(Earnings, FiveCoinsMakeACupAtMostTenALevel) {
    const Pay p = GetParam();
    ResultsWorld r(1);
    Prefs::SetInt(keys::OldMoney, 100);
    Prefs::SetInt(keys::OldCups, 20);
    // The working cup count starts equal to the committed one, as it does when a level begins, so
    // any difference afterwards comes from this match.
    Prefs::SetInt(keys::Cups, 20);
    r.Earn(p.coins);
    r.Show();
    r.Frame();
    EXPECT_EQ(WinEvent::CupsFor(p.coins), p.cups);
    EXPECT_EQ(r.win->earnedMoney, p.coins);
    EXPECT_EQ(r.win->earnedCups, p.cups);
    EXPECT_EQ(r.win->cups, 20 + p.cups);
    EXPECT_EQ(r.win->totalMoney->text, "100");
    EXPECT_EQ(r.win->totalCups->text, "20");
    // The earned label shows the raw amount, so a pay of -4 reads "-4" here, while the total below
    // must not drop to 96.
    EXPECT_EQ(r.win->earnMoney->text, std::to_string(p.coins));
    EXPECT_EQ(r.win->earnCups->text, std::to_string(p.cups));

    // Whatever was earned, nothing at all included, the flights end and the
    // screen comes to rest with the new totals in the header.
    ASSERT_TRUE(r.RunToState(WinEvent::Resting)) << "stuck in state " << r.win->switcher;
    r.Frames(30);  // the last icons land
    EXPECT_EQ(Number(r.win->totalMoney), p.coins > 0 ? 100 + p.coins : 100);
    EXPECT_EQ(Number(r.win->totalCups), 20 + p.cups);
    EXPECT_EQ(Icons(r), 0);
    if (p.coins <= 0) {
        EXPECT_FALSE(r.win->MoneyRegister->isPlaying()) << "no coins, nothing to ring up";
    }
}

// The values sit on the edges of the rule: 4 coins fall short of a cup, 5 make one, 49 round down
// to 9, 50 reach the limit of ten, and 500 would give 100 without it.
INSTANTIATE_TEST_SUITE_P(Table, Earnings,
                         ::testing::Values(Pay{-4, 0}, Pay{0, 0}, Pay{4, 0}, Pay{5, 1}, Pay{49, 9}, Pay{50, 10},
                                           Pay{500, 10}));

TEST(CoinFlight, TenCoinsLeaveAFifthOfASecondApartAndTheLastRingsTheRegister) {
    ResultsWorld r(1);
    r.Earn(10);
    r.Show();
    ASSERT_TRUE(r.RunToState(WinEvent::Flying));
    EXPECT_FLOAT_EQ(r.win->moneyTime, 0.2f);

    std::vector<long long> launches;
    int shown = Number(r.win->earnMoney);
    ASSERT_EQ(shown, 10);
    // Nine gaps of at most 13 frames make 117, so 300 frames are ample and a stalled flight still
    // ends the loop.
    for (int i = 0; i < 300 && launches.size() < 10; ++i) {
        r.Frame();
        // A drop in the earned label marks a launch, so the frame in which it changes is recorded
        // as the launch frame.
        const int now = Number(r.win->earnMoney);
        if (now == shown) continue;
        ASSERT_EQ(now, shown - 1) << "one coin a frame at most";
        shown = now;
        launches.push_back(Time::frameCount());
        // The tenth coin is left out because it swaps the two sounds, which is checked after the
        // loop.
        if (launches.size() < 10) {
            EXPECT_TRUE(r.win->MoneyCount->isPlaying()) << "the count sound runs while coins leave";
            EXPECT_FALSE(r.win->MoneyRegister->isPlaying());
        }
    }
    ASSERT_EQ(launches.size(), 10u);
    // The first coin leaves on the first frame of the flights, then every 0.2 s
    // rounded up to whole frames.
    for (size_t k = 1; k < launches.size(); ++k) {
        const long long gap = launches[k] - launches[k - 1];
        EXPECT_GE(gap, 12) << "coin " << k + 1;
        EXPECT_LE(gap, 13) << "coin " << k + 1;
    }
    EXPECT_FALSE(r.win->MoneyCount->isPlaying()) << "the tenth coin stops the count";
    EXPECT_TRUE(r.win->MoneyRegister->isPlaying()) << "and rings up the register";
    EXPECT_TRUE(r.win->isMoneyThrowComplete);
}

TEST(CoinFlight, IconsFlyFromTheEarnedAmountToTheTotalBehindTheHeader) {
    ResultsWorld r(1);
    r.Earn(5);
    r.Show();
    ASSERT_TRUE(r.RunToState(WinEvent::Flying));
    r.Frame();
    ASSERT_EQ(Icons(r), 2) << "the coin and the cup leave together";
    Transform* panel = r.win->RankingPanel->transform();
    // Two icons put in at child 3 push the header to child 5. Later siblings draw over earlier
    // ones, so the icons pass behind it. Which of the two is the coin is left open, and the money
    // flag tells them apart.
    for (int k = 3; k <= 4; ++k) {
        auto* flight = panel->GetChild(k)->gameObject()->GetComponent<ThrowerRect>();
        ASSERT_TRUE(flight) << "icons go in at child 3, over the card, the league and the earned amounts";
        EXPECT_TRUE(flight->t);
        EXPECT_EQ(flight->v, 3000.0f);
        EXPECT_EQ(flight->target, flight->money ? r.win->ThrowMoneyEnd : r.win->ThrowCupEnd);
    }
    EXPECT_EQ(panel->GetChild(5)->gameObject()->name, "Header") << "the header totals stay on top";
    // Each lands within 0.5 units of its end, adds one to its total and goes
    // (the next coin leaves only after the first has landed).
    ASSERT_TRUE(r.w.RunUntil([&] { return Icons(r) == 0; }, 2.0f));
    // Four of the five coins have yet to leave, so this is the count after one landing and not the
    // final total.
    EXPECT_EQ(Number(r.win->totalMoney), 1);
    EXPECT_EQ(Number(r.win->totalCups), 1);
}

TEST(CupFlight, ComboLabelIsUsedUpCupByCup) {
    ResultsWorld r(1);
    r.th->comboCount = 2;
    r.Earn(20);  // four cups
    r.Show();
    r.Frame();
    // The label's parent is what gets hidden, so visibility is read from the pill and the wording
    // from the label.
    GameObject* pill = r.win->comboCount->transform()->parent()->gameObject();
    EXPECT_EQ(r.win->comboCount->text, "Combo x2");
    ASSERT_TRUE(r.RunToState(WinEvent::Flying));

    std::vector<std::string> seen;
    int left = Number(r.win->earnCups);
    // The time limit stops a stuck flight from hanging the test. The list would then be too short
    // and the comparison below would fail.
    while (left > 0 && Time::time() < 60.0) {
        r.Frame();
        if (Number(r.win->earnCups) == left) continue;
        left = Number(r.win->earnCups);
        seen.push_back(pill->activeSelf() ? r.win->comboCount->text : "(hidden)");
    }
    // Starting from "Combo x2", the first two cups use up the combos, the third takes the level
    // cup and hides the pill, and the fourth leaves it hidden.
    EXPECT_EQ(seen, (std::vector<std::string>{"Combo x1", "Level Cup", "(hidden)", "(hidden)"}));
    EXPECT_EQ(r.th->comboCount, 0) << "the thrower's own count was used up";
}

TEST(CupFlight, NoCombosReadsLevelCupUntilTheFirstCup) {
    ResultsWorld r(1);
    r.Earn(10);
    r.Show();
    r.Frame();
    GameObject* pill = r.win->comboCount->transform()->parent()->gameObject();
    EXPECT_EQ(r.win->comboCount->text, "Level Cup");
    ASSERT_TRUE(r.RunToState(WinEvent::Flying));
    r.Frame();
    // Ten coins make two cups. With no combos the first one to leave already uses up the level
    // cup.
    EXPECT_EQ(Number(r.win->earnCups), 1);
    EXPECT_FALSE(pill->activeSelf());
}

TEST(CupFlight, EveryLandingCupRingsTheNextBellOfFive) {
    ResultsWorld r(1);
    r.Earn(30);  // six cups
    r.Show();
    r.Frame();
    ASSERT_EQ(r.win->MoneyBells.size(), 5u);
    for (const auto& bell : r.win->MoneyBells) {
        EXPECT_EQ(bell->clip, r.win->MoneyBell->clip);
        EXPECT_EQ(bell->volume, r.win->MoneyBell->volume);
        EXPECT_FALSE(bell->isPlaying());
    }
    ASSERT_TRUE(r.RunToState(WinEvent::Flying));
    int landed = 0;
    std::vector<int> rung;
    while (landed < 6 && Time::time() < 60.0) {
        r.Frame();
        if (Number(r.win->totalCups) == landed) continue;
        // Landings must come one a frame, or a bell index would be missing from the list.
        ASSERT_EQ(Number(r.win->totalCups), landed + 1);
        ++landed;
        rung.push_back(r.win->bellIndex);
        if (landed == 5) r.win->MoneyBells[0]->Stop();  // so that the sixth cup's ring shows
    }
    // The index is read after the ring and already points to the next bell, so the fifth landing
    // wraps it to 0 and the sixth, having rung bell 0, leaves it at 1.
    EXPECT_EQ(rung, (std::vector<int>{1, 2, 3, 4, 0, 1}));
    EXPECT_TRUE(r.win->MoneyBells[0]->isPlaying()) << "the sixth cup rings the first bell again";
}

TEST(CupFlight, AtTheEndTheHeaderHoldsTheNewTotalsAndNothingIsLeftToFly) {
    ResultsWorld r(1);
    Prefs::SetInt(keys::OldMoney, 200);
    Prefs::SetInt(keys::OldCups, 40);
    Prefs::SetInt(keys::Cups, 40);
    r.Earn(37);
    r.Show();
    ASSERT_TRUE(r.RunToState(WinEvent::Resting));
    r.Frames(30);
    EXPECT_EQ(r.win->totalMoney->text, "237");
    // 37 coins make seven cups, and the two coins over earn none, though all 37 are added to the
    // money.
    EXPECT_EQ(r.win->totalCups->text, "47");
    EXPECT_EQ(r.win->earnMoney->text, "0");
    EXPECT_EQ(r.win->earnCups->text, "0");
}

// In this variant the screen comes to rest with the earned amount still on its label, and only
// pressing Next adds it to the saved totals.
TEST(UnlockVariant, NoIconFliesAndTheHeaderKeepsTheOldTotals) {
    ResultsWorld r(0);
    Prefs::SetInt(keys::OldMoney, 200);
    r.Earn(20);
    r.Show();
    ASSERT_TRUE(r.RunToState(WinEvent::Resting));
    EXPECT_EQ(r.win->totalMoney->text, "200");
    EXPECT_EQ(r.win->earnMoney->text, "20");
    ASSERT_TRUE(r.TapNext());
    EXPECT_EQ(Prefs::GetInt(keys::OldMoney), 220) << "the new totals are saved all the same";
    // No old cups were set, so the four made from 20 coins are the whole total.
    EXPECT_EQ(Prefs::GetInt(keys::OldCups), 4);
}

}  // namespace
}  // namespace swish
