// The race bar: which copy stays, its ticks and mask, and the markers' glide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/progress_bar.h"
#include "judging/match_world.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"

namespace swish {
namespace {

using testing::MatchWorld;

// Scaled, the bar is 800 × 1.5 = 1200 wide. The mask's inset is worked out from that figure, while
// ticks, markers and fills use the plain 800, so mixing up the two shows in the numbers.
constexpr float kWidth = 800.0f;       // the bar's size delta x, layout units
constexpr float kScaleX = 1.5f;        // the bar's own local scale x
constexpr float kTickY = 7.0f;         // the separator template's anchored y
constexpr float kMarkerY = 12.0f;      // the markers' anchored y
// Markers start at 10 and fills at 30. Neither is a glide target in these tests, so a part that
// never moved, or took the other's value, is told apart from one that arrived.
constexpr float kMarkerStartX = 10.0f; // where the scene puts the markers
constexpr float kFillStart = 30.0f;    // the fills' width in the scene
constexpr float kFillHeight = 40.0f;

// Build makes the player and bot first and the bar last. The glide tests then run one frame before
// they change a score, so steps are counted from a bar already set up. pb and barRect are raw
// pointers and dangle once the bar removes itself; barObject turns false at that point, so ask it
// before touching them. w is declared first and so outlives that reference.
class RaceBar : public ::testing::Test {
protected:
    // A level with `places` course places, a final hoop or not, and a bot
    // whose controller is active or not; then one bar of the given kind.
    void Build(int places, bool applyFinalHoop, bool botActive, bool doubleBar) {
        std::vector<Vector3> course;
        // The course fixes T, the number of segments: one for each place, plus one when there is a
        // final hoop. Three places give T = 3 or T = 4.
        for (int i = 0; i < places; ++i) course.push_back(Vector3(0.0f, 0.0f, float(i)));
        th = w.MakePlayer(course, applyFinalHoop);
        tb = w.MakeBot(th);
        // Which copy stays depends on this flag, so it is settled before the first frame runs.
        tb->gameObject()->SetActive(botActive);

        GameObject* bar = GameObject::Create<RectTransform>(doubleBar ? "DoubleBar" : "SingleBar");
        barRect = static_cast<RectTransform*>(bar->transform());
        barRect->SetSizeDelta(Vector2(kWidth, 60.0f));
        barRect->SetLocalScale(Vector3(kScaleX, kScaleX, 1.0f));
        pb = bar->AddComponent<ProgressBar>();
        pb->isDoubleBar = doubleBar;
        pb->PlayerController = th->gameObject();
        pb->BotController = tb->gameObject();

        // Everything inside is anchored at the bar's left end.
        auto leftAnchored = [&](const std::string& name, Transform* parent) {
            GameObject* o = GameObject::Create<RectTransform>(name, parent);
            auto* rect = static_cast<RectTransform*>(o->transform());
            // Both anchors sit at one point on the left edge, so the anchored x counts from that
            // edge and the size delta is the real size. Positions and widths can then be compared
            // directly with fractions of kWidth.
            rect->SetAnchors(Vector2(0.0f, 0.5f), Vector2(0.0f, 0.5f));
            return rect;
        };
        GameObject* maskObject = GameObject::Create<RectTransform>("Mask", bar->transform());
        pb->mask = maskObject->AddComponent<RectMask2D>();
        pb->SeperatorFolder = leftAnchored("Seperators", bar->transform());
        // The tick is a template, not a child of the folder, so Ticks() finds just the copies the
        // bar makes from it.
        GameObject* tick = GameObject::CreateTemplate<RectTransform>("Seperator");
        static_cast<RectTransform*>(tick->transform())->SetAnchoredPosition(Vector3(0.0f, kTickY, 0.0f));
        pb->Seperator = tick;

        pb->orangeProgress = leftAnchored("OrangeProgress", bar->transform());
        pb->orangeBall = leftAnchored("OrangeBall", bar->transform());
        // A single bar keeps its green references null; the two loops below must therefore test
        // each pointer before using it.
        if (doubleBar) {
            pb->greenProgress = leftAnchored("GreenProgress", bar->transform());
            pb->greenBall = leftAnchored("GreenBall", bar->transform());
        }
        for (RectTransform* fill : {pb->orangeProgress.get(), pb->greenProgress.get()})
            if (fill) fill->SetSizeDelta(Vector2(kFillStart, kFillHeight));
        for (RectTransform* ball : {pb->orangeBall.get(), pb->greenBall.get()})
            if (ball) ball->SetAnchoredPosition(Vector3(kMarkerStartX, kMarkerY, 0.0f));
        barObject = bar;
    }

    // Exactly one physics step of 0.02 s.
    void Step() { w.engine->Frame(0.02f); }
    std::vector<RectTransform*> Ticks() const {
        std::vector<RectTransform*> out;
        // The cast holds because the folder's children are copies of a template created with a
        // RectTransform.
        for (Transform* t : pb->SeperatorFolder->children()) out.push_back(static_cast<RectTransform*>(t));
        return out;
    }

    MatchWorld w;
    Throw* th = nullptr;
    ThrowBot* tb = nullptr;
    ProgressBar* pb = nullptr;
    RectTransform* barRect = nullptr;
    Ref<GameObject> barObject;
};

// ----- Which copy stays ----------------------------------------------------------

struct Mode {
    bool doubleBar;
    bool botActive;
    bool stays;
};

class RaceBarMode : public RaceBar, public ::testing::WithParamInterface<Mode> {};

TEST_P(RaceBarMode, EachCopyRemovesItselfWhereItDoesNotBelong) {
    const Mode m = GetParam();
    Build(3, true, m.botActive, m.doubleBar);
    w.Frames(1);
    EXPECT_EQ(bool(barObject), m.stays);
    // Where the copy has removed itself, pb points at a destroyed component, so its fields are
    // read just for a copy that stays.
    if (m.stays) {
        EXPECT_EQ(pb->width, kWidth);
        EXPECT_EQ(pb->widthScale, kWidth * kScaleX);
        EXPECT_EQ(pb->tb.get() != nullptr, m.doubleBar) << "only the double bar follows the bot";
    }
}

// All four pairings are covered: a copy stays exactly when doubleBar equals botActive.
INSTANTIATE_TEST_SUITE_P(Copies, RaceBarMode,
                         ::testing::Values(Mode{true, true, true}, Mode{true, false, false},
                                           Mode{false, false, true}, Mode{false, true, false}));

// ----- Separators and the mask -----------------------------------------------------

struct Segments {
    // T is written out by hand for each row instead of being computed from places and finalHoop,
    // so the rows check the bar's own count.
    int places;
    bool finalHoop;
    float T;
};

class RaceBarSegments : public RaceBar, public ::testing::WithParamInterface<Segments> {};

TEST_P(RaceBarSegments, OneTickOnEveryInnerBoundaryAndTheLastSegmentShowsThroughTheMask) {
    const Segments s = GetParam();
    Build(s.places, s.finalHoop, true, true);
    w.Frames(1);

    EXPECT_EQ(pb->totalSeperator, s.T);
    const std::vector<RectTransform*> ticks = Ticks();
    // T segments have T - 1 inner boundaries. A wrong count must end the test here, since the loop
    // below goes by the ticks found; with T = 1 there are none and it does not run.
    ASSERT_EQ(ticks.size(), size_t(s.T - 1.0f));
    for (size_t k = 0; k < ticks.size(); ++k) {
        SCOPED_TRACE("tick " + std::to_string(k + 1));
        EXPECT_EQ(ticks[k]->gameObject()->name, "Seperator(Clone)");
        // With T = 4 the ticks stand at 200, 400 and 600; the bar's two ends get none.
        EXPECT_FLOAT_EQ(ticks[k]->anchoredPosition().x, kWidth * float(k + 1) / s.T);
        EXPECT_FLOAT_EQ(ticks[k]->anchoredPosition().y, kTickY) << "the template's y is kept";
    }
    const float widthScale = kWidth * kScaleX;
    // With T = 4 this is 1200 - 300 + 5 = 905, which leaves the last quarter visible less 5. With
    // T = 1 the first two terms cancel and 5 remains.
    EXPECT_FLOAT_EQ(pb->mask->padding.x, widthScale - widthScale / s.T + 5.0f);
    EXPECT_EQ(pb->mask->padding.y, 0.0f);
    EXPECT_EQ(pb->mask->padding.z, 0.0f);
    EXPECT_EQ(pb->mask->padding.w, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Courses, RaceBarSegments,
                         ::testing::Values(Segments{3, true, 4.0f},    // three ticks, inset widthScale × 3/4 + 5
                                           Segments{3, false, 3.0f},   // two ticks
                                           Segments{5, true, 6.0f},
                                           Segments{1, false, 1.0f})); // no tick, inset 5

// ----- The glide -----------------------------------------------------------------------

TEST_F(RaceBar, AtScoreZeroNothingMoves) {
    // Put into the formula for later scores, score 0 would give a marker target of 0 - 25 = -25
    // and a fill target of 0. The bar must skip the glide at zero, or both would creep left from
    // where the scene put them.
    Build(3, true, true, true);
    w.Seconds(1.0f);
    for (RectTransform* ball : {pb->orangeBall.get(), pb->greenBall.get()})
        EXPECT_EQ(ball->anchoredPosition(), Vector3(kMarkerStartX, kMarkerY, 0.0f));
    for (RectTransform* fill : {pb->orangeProgress.get(), pb->greenProgress.get()})
        EXPECT_EQ(fill->sizeDelta(), Vector2(kFillStart, kFillHeight));
}

TEST_F(RaceBar, AfterTheFirstBasketTheMarkerGlidesToTheFirstBoundary) {
    Build(3, true, true, true);  // T = 4
    w.Frames(1);
    th->score = 1;

    // Each 0.02 s step closes 16 % of what is left (k = 8 × 0.02).
    const float markerTarget = kWidth / 4.0f - 25.0f;
    // The marker aims for 200 - 25 = 175 and the fill for the boundary itself, 200. After one step
    // they stand at 10 + 165 × 0.16 = 36.4 and 30 + 170 × 0.16 = 57.2.
    const float fillTarget = kWidth / 4.0f;
    Step();
    EXPECT_NEAR(pb->orangeBall->anchoredPosition().x, kMarkerStartX + (markerTarget - kMarkerStartX) * 0.16f, 1e-3f);
    EXPECT_NEAR(pb->orangeProgress->sizeDelta().x, kFillStart + (fillTarget - kFillStart) * 0.16f, 1e-3f);
    Step();
    // Two steps leave 165 × 0.84 × 0.84 = 116.4 still to go.
    const float left = (markerTarget - kMarkerStartX) * 0.84f * 0.84f;
    EXPECT_NEAR(markerTarget - pb->orangeBall->anchoredPosition().x, left, 1e-3f);
    EXPECT_EQ(pb->orangeBall->anchoredPosition().y, kMarkerY);
    EXPECT_EQ(pb->orangeProgress->sizeDelta().y, kFillHeight);
    // scorePlayer takes the new score when the glide has settled, not when it begins, which is why
    // the tests wait on it as the sign of arrival.
    EXPECT_EQ(pb->scorePlayer, 0);

    // At 16 % a step, 165 units shrink below 0.2 in 39 steps, about 0.8 s, so 3 s is ample.
    ASSERT_TRUE(w.RunUntil([&] { return pb->scorePlayer == 1; }, 3.0f));
    EXPECT_NEAR(pb->orangeBall->anchoredPosition().x, markerTarget, 0.2f);
    EXPECT_NEAR(pb->orangeProgress->sizeDelta().x, fillTarget, 0.2f);
    // Settled: it stays where it stopped, and the bot's side has not moved.
    const Vector3 settled = pb->orangeBall->anchoredPosition();
    w.Seconds(0.5f);
    // Exact equality matters: a glide still running would go on closing the small remainder.
    EXPECT_EQ(pb->orangeBall->anchoredPosition(), settled);
    EXPECT_EQ(pb->greenBall->anchoredPosition(), Vector3(kMarkerStartX, kMarkerY, 0.0f));
}

TEST_F(RaceBar, AtTheEndOfTheCourseTheMarkerStopsFiftyShortAndTheFillTwentyFive) {
    struct Side {
        const char* name;
        bool bot;
    };
    Build(3, true, true, true);  // T = 4
    w.Frames(1);
    // Score 4 equals T: three course places and the final hoop. Here the marker stops at 750 and
    // the fill at 775, each 25 short of the 775 and 800 that the formula for earlier boundaries
    // would give.
    th->score = 4;
    tb->score = 4;
    ASSERT_TRUE(w.RunUntil([&] { return pb->scorePlayer == 4 && pb->scoreBot == 4; }, 3.0f));
    for (const Side side : {Side{"player", false}, Side{"bot", true}}) {
        SCOPED_TRACE(side.name);
        RectTransform* ball = side.bot ? pb->greenBall.get() : pb->orangeBall.get();
        RectTransform* fill = side.bot ? pb->greenProgress.get() : pb->orangeProgress.get();
        EXPECT_NEAR(ball->anchoredPosition().x, kWidth - 50.0f, 0.2f);
        EXPECT_NEAR(fill->sizeDelta().x, kWidth - 25.0f, 0.2f);
    }
}

TEST_F(RaceBar, AJumpOfSeveralBasketsGoesStraightToTheNewestBoundary) {
    Build(5, false, true, true);  // T = 5
    w.Frames(1);
    tb->score = 3;
    Step();
    const float target = kWidth * 3.0f / 5.0f - 25.0f;
    // The target is 480 - 25 = 455, so the first step reaches 10 + 445 × 0.16 = 81.2. Heading for
    // the first boundary instead, at 160 - 25 = 135, it would reach just 30.
    EXPECT_NEAR(pb->greenBall->anchoredPosition().x, kMarkerStartX + (target - kMarkerStartX) * 0.16f, 1e-3f);
    ASSERT_TRUE(w.RunUntil([&] { return pb->scoreBot == 3; }, 3.0f));
    EXPECT_NEAR(pb->greenBall->anchoredPosition().x, target, 0.2f);
    EXPECT_EQ(pb->scorePlayer, 0);
}

TEST_F(RaceBar, TheSingleBarFollowsThePlayerOnly) {
    Build(3, false, false, false);
    w.Frames(1);
    ASSERT_TRUE(barObject);
    th->score = 1;
    // The bot's score is raised too, although its controller is inactive, so that scoreBot staying
    // 0 shows the single bar ignores it.
    tb->score = 2;
    ASSERT_TRUE(w.RunUntil([&] { return pb->scorePlayer == 1; }, 3.0f));
    EXPECT_NEAR(pb->orangeBall->anchoredPosition().x, kWidth / 3.0f - 25.0f, 0.2f);
    EXPECT_EQ(pb->scoreBot, 0);
}

TEST_F(RaceBar, ABotThatIsRemovedMidGlideStopsItsSide) {
    Build(3, true, true, true);
    w.Frames(1);
    tb->score = 2;
    Step();
    Step();
    Destroy(tb->gameObject());
    w.Frames(1);
    // Two steps towards 375 have moved the marker clearly off its start. The position is read
    // after the frame that follows Destroy, and tb must not be used from there on.
    const Vector3 stoppedAt = pb->greenBall->anchoredPosition();
    EXPECT_GT(stoppedAt.x, kMarkerStartX);
    // A new player score shows that the bar still updates with the bot gone, so the green marker's
    // standstill is not just a bar that has stopped working.
    th->score = 1;
    w.Seconds(1.0f);
    EXPECT_EQ(pb->greenBall->anchoredPosition(), stoppedAt);
    EXPECT_EQ(pb->scorePlayer, 1) << "the player's side goes on";
}

}  // namespace
}  // namespace swish
