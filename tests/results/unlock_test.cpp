// The ball unlock: the count from the saved progress, the grant on passing
// 100 %, what is saved, and long frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/material.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "results_world.h"
#include "scenes/art/art_library.h"

namespace swish {
namespace {

using testing::ResultsWorld;

// An unlock screen from saved progress `score` with skin `skin` current; the
// ball's material is there to be dressed.
struct Unlock {
    // The saved progress, the skin and the material are written before the first frame, because
    // that frame runs the screen's start-up, which reads them. After construction the target, the
    // preview picture and the dressed material can be checked at once.
    explicit Unlock(int score, int skin = 0, int test = 0) : r(test) {
        Prefs::SetInt(keys::Score, score);
        Prefs::SetInt(keys::UnlockBall, skin);
        r.win->BallMaterial = Material::Create();
        r.Earn(25);
        r.Show();
        r.Frame();
    }
    // The preview picture and the skin's texture of skin number k (wrapping).
    std::shared_ptr<Sprite> Preview(int k) const {
        // The remainder lets a caller ask for the ball after the last one: with n pictures,
        // Preview(n) is picture 0.
        const int n = int(r.win->UnlockBallTextures.size());
        return r.win->UnlockBallTextures[size_t(k % n)];
    }
    // Unlike Preview this does not wrap, so k has to be a valid skin number.
    std::shared_ptr<Texture> Skin(int k) const { return r.win->BallSprites[size_t(k)]->texture; }
    ResultsWorld r;
};

// What the count shows frame by frame in state 152, until it leaves the count for good.
struct Count {
    // Each new label once, in order: repeats in neighbouring frames are dropped.
    std::vector<std::string> percents;
    // One entry for each counting frame. The fill is the covered part, so it falls from 1 at 0% to
    // 0 at 100%.
    std::vector<float> fills;
    int countFrames = 0;
    int pauseFrames = 0;
};
// Steps the screen to the end of the count, filing each frame under the state it started in. The
// frame that leaves the count is therefore still recorded, and with it the final label. The time
// limit ends the loop if the sequence gets stuck.
Count RunCount(ResultsWorld& r, float frame = 1.0f / 60.0f) {
    Count c;
    while (r.win->switcher != WinEvent::UnlockSettling && Time::time() < 60.0) {
        const bool counting = r.win->switcher == WinEvent::Counting;
        r.Frame(frame);
        if (counting) {
            ++c.countFrames;
            // At 60 frames a second a point lasts about three frames, so the same text comes up
            // several times in a row.
            if (c.percents.empty() || c.percents.back() != r.win->Percent->text) c.percents.push_back(r.win->Percent->text);
            c.fills.push_back(r.win->BallLoader->fillAmount);
        } else if (r.win->switcher == WinEvent::GrantPausing || r.win->switcher == WinEvent::CountResuming) {
            ++c.pauseFrames;
        }
    }
    return c;
}

// A match adds 15 points to the saved progress: 0 becomes 15, short of 100, so the skin in use
// stays 2.
TEST(Unlock, FromZeroCountsToFifteenAndGrantsNothing) {
    Unlock u(0, 2);
    EXPECT_EQ(u.r.win->targetScore, 15);
    EXPECT_EQ(u.r.win->UnlockBall->sprite, u.Preview(3)) << "the next ball is the one after skin 2";
    EXPECT_EQ(u.r.win->BallMaterial->mainTexture, u.Skin(2));
    ASSERT_TRUE(u.r.RunToState(WinEvent::Counting));
    EXPECT_EQ(u.r.win->Percent->text, "0%");
    EXPECT_EQ(u.r.win->BallLoader->fillAmount, 1.0f);
    EXPECT_FALSE(u.r.win->NextButton->activeSelf());

    const Count c = RunCount(u.r);
    std::vector<std::string> want;
    for (int p = 0; p <= 15; ++p) want.push_back(std::to_string(p) + "%");
    EXPECT_EQ(c.percents, want);
    EXPECT_NEAR(c.countFrames, 45, 2) << "15 points at 20 a second";
    // One frame adds 20 / 60 = 1/3 of a point, which is 1/300 of the fill.
    EXPECT_NEAR(c.fills.back(), 0.85f, 1.0f / 300.0f + 1e-4f) << "within the last frame's third of a point";
    for (size_t k = 1; k < c.fills.size(); ++k) EXPECT_LE(c.fills[k], c.fills[k - 1]);
    EXPECT_EQ(c.pauseFrames, 0);
    EXPECT_EQ(u.r.win->unlockBallIndex, 2);

    ASSERT_TRUE(u.r.RunToState(WinEvent::Resting));
    ASSERT_TRUE(u.r.TapNext());
    EXPECT_EQ(Prefs::GetInt(keys::Score), 15);
    EXPECT_EQ(Prefs::GetInt(keys::UnlockBall), 2);
}

// 90 + 15 = 105, so the count runs to 100, grants a ball and goes on from 0 to 5.
TEST(Unlock, PassingAHundredGrantsTheNextBallPausesAndGoesOn) {
    Unlock u(90, 0);
    EXPECT_EQ(u.r.win->targetScore, 5);
    ASSERT_TRUE(u.r.RunToState(WinEvent::GrantPausing));
    // The grant: the bar full, the ball the player's.
    EXPECT_EQ(u.r.win->Percent->text, "100%");
    EXPECT_EQ(u.r.win->BallLoader->fillAmount, 0.0f);
    EXPECT_EQ(u.r.win->unlockBallIndex, 1);
    // A frame adds a third of a point, so what is left after taking off 100 is below 1.
    EXPECT_LT(u.r.win->score, 1.0f) << "the overshoot carries over";
    // Ball 1 is granted already, yet the preview still shows it. Picture 2 is expected only once
    // the count has run on.
    EXPECT_EQ(u.r.win->UnlockBall->sprite, u.Preview(1)) << "the preview moves on after the pause";

    const Count c = RunCount(u.r);
    // Half a second is 30 frames, and CountResuming takes one more.
    EXPECT_NEAR(c.pauseFrames, 31, 1) << "half a second, then the state that returns to the count";
    // The run starts inside the pause, and labels are taken only from counting frames, so the 100%
    // shown at the grant is not in the list.
    EXPECT_EQ(c.percents.front(), "0%");
    EXPECT_EQ(c.percents.back(), "5%");
    EXPECT_EQ(u.r.win->UnlockBall->sprite, u.Preview(2));
    EXPECT_EQ(u.r.win->BallMaterial->mainTexture, u.Skin(1)) << "the court's ball wears the new skin";

    ASSERT_TRUE(u.r.RunToState(WinEvent::Resting));
    ASSERT_TRUE(u.r.TapNext());
    EXPECT_EQ(Prefs::GetInt(keys::Score), 5);
    EXPECT_EQ(Prefs::GetInt(keys::UnlockBall), 1);
}

// 85 + 15 = 100 exactly, which leaves a target of 0. The count resumes with its whole part already
// on the target, so a single frame finishes it.
TEST(Unlock, FromEightyFiveTheCountEndsRightAfterThePause) {
    Unlock u(85, 0);
    EXPECT_EQ(u.r.win->targetScore, 0);
    ASSERT_TRUE(u.r.RunToState(WinEvent::CountResuming));
    u.r.Frame();
    ASSERT_EQ(u.r.win->switcher, WinEvent::Counting);
    u.r.Frame();
    EXPECT_EQ(u.r.win->switcher, WinEvent::UnlockSettling) << "the whole part is 0 at once";
    EXPECT_EQ(u.r.win->Percent->text, "0%");
    EXPECT_EQ(u.r.win->unlockBallIndex, 1);
}

// Checks the wrap twice: first for the preview of the ball after the last skin, then for the
// granted index, which goes back to 0 while the preview moves on to 1.
TEST(Unlock, TheLastSkinWrapsToTheFirst) {
    const int last = int(ArtLibrary::Get().ballSkinSprites.size()) - 1;
    Unlock u(90, last);
    EXPECT_EQ(u.r.win->UnlockBall->sprite, u.Preview(0)) << "after the last ball comes the first";
    EXPECT_EQ(u.r.win->BallMaterial->mainTexture, u.Skin(last));
    ASSERT_TRUE(u.r.RunToState(WinEvent::UnlockSettling));
    EXPECT_EQ(u.r.win->unlockBallIndex, 0);
    EXPECT_EQ(u.r.win->UnlockBall->sprite, u.Preview(1));
    EXPECT_EQ(u.r.win->BallMaterial->mainTexture, u.Skin(0));
}

struct LongFrames {
    int score;
    int target;
    // Every case starts with skin 0, so the number of grants is also the skin index expected at
    // the end.
    int grants;
};

class UnlockLongFrames : public ::testing::TestWithParam<LongFrames> {};

// A long step must not carry the count beyond its target. From 84 the steps would give about 90.7,
// 97.3 and 104, yet the target is 99: the label has to stop there and no ball may be granted.
TEST_P(UnlockLongFrames, StillEndOnTheTargetPassingAHundredAtMostOnce) {
    const LongFrames l = GetParam();
    Unlock u(l.score, 0);
    ASSERT_TRUE(u.r.RunToState(WinEvent::Counting));
    // Frames of 1/3 s step the count by almost 7 points.
    const Count c = RunCount(u.r, 1.0f / 3.0f);
    EXPECT_EQ(c.percents.back(), std::to_string(l.target) + "%");
    EXPECT_EQ(u.r.win->unlockBallIndex, l.grants);
    EXPECT_EQ(u.r.win->targetScore, l.target);
    // With a grant the label may reach 100 on the way. Without one it may not pass the target.
    for (const std::string& p : c.percents) EXPECT_LE(std::stoi(p), l.grants ? 100 : l.target) << p;
}

// The targets are the start plus 15, less 100 where that is passed: 84 gives 99 with no grant, 99
// gives 114 and so 14 with one.
INSTANTIATE_TEST_SUITE_P(Cases, UnlockLongFrames,
                         ::testing::Values(LongFrames{80, 95, 0}, LongFrames{84, 99, 0}, LongFrames{90, 5, 1},
                                           LongFrames{99, 14, 1}, LongFrames{3, 18, 0}));

// The saved progress wraps from 90 to 5 just as in the unlock variant, but the skin stays 3,
// because the unlock panel was not played.
TEST(Unlock, TheRankingVariantAdvancesTheProgressWithoutAGrant) {
    Unlock u(90, 3, /*test=*/1);
    ASSERT_TRUE(u.r.RunToState(WinEvent::Resting));
    EXPECT_FALSE(u.r.win->UnlockPanel->activeSelf());
    ASSERT_TRUE(u.r.TapNext());
    EXPECT_EQ(Prefs::GetInt(keys::Score), 5);
    EXPECT_EQ(Prefs::GetInt(keys::UnlockBall), 3);
}

// Two separate things keep the button from being pressed: while the panel slides it is not
// interactable, and during the count it is interactable again but inactive. At rest it is active
// and stands at x = 0.
TEST(Unlock, TheNextButtonWaitsOutOfTheWayWhileThePanelComesIn) {
    Unlock u(0);
    ASSERT_TRUE(u.r.RunToState(WinEvent::UnlockSliding));
    auto* button = u.r.win->NextButton->GetComponent<Button>();
    EXPECT_FALSE(button->interactable);
    ASSERT_TRUE(u.r.RunToState(WinEvent::Counting));
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(u.r.win->NextButton->activeSelf());
    ASSERT_TRUE(u.r.RunToState(WinEvent::Resting));
    EXPECT_EQ(static_cast<RectTransform*>(u.r.win->NextButton->transform())->anchoredPosition().x, 0.0f);
}

}  // namespace
}  // namespace swish
