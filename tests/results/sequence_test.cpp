// The results screen's sequence: which states each variant passes through, the
// waits, a press of Next too early, and what Next commits.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "results_world.h"

namespace swish {
namespace {

using testing::ResultsWorld;

RectTransform* RectOf(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

struct Variant {
    int test;
    int savedScore;
    std::vector<int> states;
    bool emoji;
};

class Sequence : public ::testing::TestWithParam<Variant> {};

TEST_P(Sequence, VisitsItsStatesAndRestsWithNextPressable) {
    const Variant v = GetParam();
    ResultsWorld r(v.test);
    Prefs::SetInt(keys::Score, v.savedScore);
    r.Earn(25);
    r.Show();
    EXPECT_EQ(r.Visits(), v.states);
    EXPECT_EQ(r.win->Emoji->activeSelf(), v.emoji);
    // Resting: nothing moves any more, and the button is there to be pressed.
    r.Frames(30);
    EXPECT_EQ(r.win->switcher, WinEvent::Resting);
    EXPECT_TRUE(r.win->NextButton->activeSelf());
    EXPECT_EQ(RectOf(r.win->NextButton)->anchoredPosition().x, 0.0f);
    EXPECT_TRUE(PressableButtonCentre(r.w.engine->activeScene(), kNextButton).has_value());
}

using Step = WinEvent::Step;
constexpr Step kOpening[] = {WinEvent::Pausing, WinEvent::FadingIn, WinEvent::Choosing};

// The opening steps, then `rest`.
std::vector<int> After(std::initializer_list<Step> rest) {
    std::vector<int> steps(std::begin(kOpening), std::end(kOpening));
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
}

INSTANTIATE_TEST_SUITE_P(
    Variants, Sequence,
    ::testing::Values(Variant{1, 0,
                              After({WinEvent::RankingOpening, WinEvent::RankingSliding, WinEvent::FlightTiming,
                                     WinEvent::Flying, WinEvent::Reranking, WinEvent::RowsMoving,
                                     WinEvent::RankingSettling, WinEvent::RankingDone, WinEvent::Resting}),
                              true},
                      Variant{0, 0,
                              After({WinEvent::UnlockOpening, WinEvent::UnlockSliding, WinEvent::Counting,
                                     WinEvent::UnlockSettling, WinEvent::UnlockDone, WinEvent::Resting}),
                              true},
                      // Passing 100 % inserts the pause once.
                      Variant{0, 90,
                              After({WinEvent::UnlockOpening, WinEvent::UnlockSliding, WinEvent::Counting,
                                     WinEvent::GrantPausing, WinEvent::CountResuming, WinEvent::Counting,
                                     WinEvent::UnlockSettling, WinEvent::UnlockDone, WinEvent::Resting}),
                              true},
                      // Neither variant: the button right after the fade.
                      Variant{7, 0, After({WinEvent::Resting}), false}));

TEST(SequenceWaits, ThePauseCountsGameTimeAndTheFadeFollowsOnTheNextFrame) {
    // The engine holds a frame to at most 1/3 s, so a 2 s stall reaches the
    // screen as frames of 1/3 s: the 1.5 s pause ends on the fifth of them.
    ResultsWorld r(1);
    r.Earn(25);
    r.Show();
    for (int i = 0; i < 4; ++i) {
        r.Frame(2.0f);
        EXPECT_EQ(r.win->switcher, WinEvent::Pausing) << "after stall " << i + 1;
    }
    r.Frame(2.0f);
    EXPECT_EQ(r.win->switcher, WinEvent::FadingIn);
    EXPECT_EQ(r.win->timer, 0.0f) << "each wait starts again from nothing";
    const float alpha = r.win->BackGround->color.a;
    EXPECT_EQ(alpha, 0.0f) << "the fade has not begun yet";
    r.Frame();
    EXPECT_GT(r.win->BackGround->color.a, alpha);
}

TEST(SequenceWaits, FadeEndsByAlphaAloneAndPanelsLandExactly) {
    ResultsWorld r(1);
    r.Earn(25);
    r.Show();
    ASSERT_TRUE(r.RunToState(WinEvent::FadingIn));
    r.Frame();
    EXPECT_EQ(r.win->switcher, WinEvent::FadingIn) << "the fade takes a while from clear to nearly opaque";
    // A background already at the target's alpha ends the fade at once, whatever its colour.
    r.win->BackGround->color = Color{1.0f, 0.0f, 0.0f, r.win->BackgroundColor.a};
    r.Frame();
    EXPECT_EQ(r.win->switcher, WinEvent::Choosing);

    // The ranking panel comes in from the right and lands on x = 0 exactly,
    // while the race bars slide out to the left.
    ASSERT_TRUE(r.RunToState(WinEvent::RankingSliding));
    EXPECT_EQ(RectOf(r.win->RankingPanel)->anchoredPosition().x, 1500.0f);
    const float barY = RectOf(r.singleBar)->anchoredPosition().y;
    r.Frame();
    EXPECT_NEAR(RectOf(r.win->RankingPanel)->anchoredPosition().x, 1500.0f - 2500.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(RectOf(r.singleBar)->anchoredPosition().x, -2500.0f / 60.0f, 1e-3f);
    EXPECT_EQ(RectOf(r.singleBar)->anchoredPosition().y, barY);
    ASSERT_TRUE(r.RunToState(WinEvent::FlightTiming));
    EXPECT_EQ(RectOf(r.win->RankingPanel)->anchoredPosition(), Vector3::zero());
    EXPECT_TRUE(r.win->RankingList->activeSelf());
}

TEST(SequenceWaits, ARemovedRaceBarIsSkipped) {
    ResultsWorld r(0);
    Destroy(r.singleBar);
    r.Earn(25);
    r.Show();
    ASSERT_TRUE(r.RunToState(WinEvent::Counting));
    EXPECT_FALSE(r.win->progressbarSingle);
    EXPECT_LT(RectOf(r.doubleBar)->anchoredPosition().x, -500.0f);
}

class EarlyNext : public ::testing::TestWithParam<int> {};

TEST_P(EarlyNext, SkipsToTheChosenPanelAndSavesNothing) {
    const int test = GetParam();
    ResultsWorld r(test);
    r.Earn(25);
    r.Show();
    r.Frames(10);  // still in the first pause
    ASSERT_EQ(r.win->switcher, WinEvent::Pausing);
    r.win->Button_Next();
    EXPECT_EQ(r.win->switcher, WinEvent::Choosing);
    EXPECT_EQ(Prefs::GetInt(keys::OldMoney), 0);
    EXPECT_EQ(Prefs::GetInt(keys::OldCups), 0);
    EXPECT_EQ(Prefs::GetInt(keys::CompletedLevelCount), 1);
    EXPECT_FALSE(r.th->loadLevel);
    r.Frame();
    EXPECT_EQ(r.win->switcher, test == 1 ? WinEvent::RankingOpening : WinEvent::UnlockOpening)
        << "the panel opens on the next frame";
}

INSTANTIATE_TEST_SUITE_P(Variants, EarlyNext, ::testing::Values(1, 0));

TEST(Next, CommitsTheTotalsThenHandsOverToTheThrowerOnce) {
    ResultsWorld r(1);
    Prefs::SetInt(keys::OldMoney, 120);
    Prefs::SetInt(keys::OldCups, 30);
    Prefs::SetInt(keys::Money, 120 + 45);  // the judge's coins of this match
    Prefs::SetInt(keys::Cups, 30);         // the level started it from "OldCups"
    Prefs::SetInt(keys::CompletedLevelCount, 4);
    Prefs::SetInt(keys::Score, 40);
    r.Show();
    ASSERT_TRUE(r.RunToState(WinEvent::Resting));
    EXPECT_FALSE(r.th->loadLevel);

    ASSERT_TRUE(r.TapNext());
    EXPECT_EQ(Prefs::GetInt(keys::OldMoney), 165);
    EXPECT_EQ(Prefs::GetInt(keys::OldCups), 39);
    EXPECT_EQ(Prefs::GetInt(keys::CompletedLevelCount), 5);
    EXPECT_TRUE(r.th->loadLevel) << "the thrower was told to open the next level";
    EXPECT_EQ(Prefs::GetInt(keys::Score), 55) << "the thrower saved the unlock progress";

    // The next level is still loading: more presses count nothing.
    Prefs::SetInt(keys::Money, 999);
    EXPECT_TRUE(r.TapNext());
    r.win->Button_Next();
    EXPECT_EQ(Prefs::GetInt(keys::CompletedLevelCount), 5);
    EXPECT_EQ(Prefs::GetInt(keys::OldMoney), 165);
}

TEST(Next, NoPanelVariantSavesAtOnce) {
    ResultsWorld r(7);
    r.Earn(30);
    r.Show();
    ASSERT_TRUE(r.RunToState(WinEvent::Resting));
    EXPECT_FALSE(r.win->RankingPanel->activeSelf());
    EXPECT_FALSE(r.win->UnlockPanel->activeSelf());
    ASSERT_TRUE(r.TapNext());
    EXPECT_EQ(Prefs::GetInt(keys::OldMoney), 30);
    EXPECT_EQ(Prefs::GetInt(keys::OldCups), 6);
    EXPECT_EQ(Prefs::GetInt(keys::CompletedLevelCount), 2);
}

TEST(Next, CannotBePressedWhileThePanelsRun) {
    ResultsWorld r(0);
    r.Earn(25);
    r.Show();
    Scene& scene = r.w.engine->activeScene();
    while (r.win->switcher != WinEvent::Resting) {
        ASSERT_FALSE(PressableButtonCentre(scene, kNextButton).has_value()) << "in state " << r.win->switcher;
        r.Frame();
        ASSERT_LT(Time::time(), 60.0) << "the sequence never came to rest";
    }
    EXPECT_TRUE(PressableButtonCentre(scene, kNextButton).has_value());
}

TEST(RestartPanel, ItsButtonReplaysTheLevel) {
    ResultsWorld r(1);
    GameObject* panel = r.th->Restart_UI;
    EXPECT_FALSE(panel->activeSelf());
    panel->SetActive(true);
    r.Frame();
    ASSERT_TRUE(PressableButtonCentre(r.w.engine->activeScene(), kRestartButton).has_value());
    r.pointer.Tap(*PressableButtonCentre(r.w.engine->activeScene(), kRestartButton));
    // The services show their card first, then release the level.
    EXPECT_TRUE(r.w.RunUntil([&] { return r.th->loadLevel; }, 20.0f));
    EXPECT_EQ(Prefs::GetInt(keys::CompletedLevelCount), 1) << "a lost level saves nothing";
}

}  // namespace
}  // namespace swish
