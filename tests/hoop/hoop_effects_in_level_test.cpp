// The hoop effects in a whole match of a shipped level, played by the
// autoplay player: which panels flash, when the final hoop is revealed, and
// which hoops wear nets.
#include <gtest/gtest.h>

#include <vector>

#include "app/autoplay/autoplay_player.h"
#include "bot/throw_bot.h"
#include "hoop/hoop_color_panel.h"
#include "judging/hoop_material_changer.h"
#include "platform/scene/scene.h"
#include "support/game/game_harness.h"
#include "throwing/throw.h"

namespace swish {
namespace {

struct Side {
    const char* hoop;
    Ref<HoopColorPanel> panel;
    int flashes = 0;
    bool flashing = false;
};

int NetsUnder(Scene& scene, const char* hoop) {
    GameObject* h = scene.Find(hoop);
    if (!h) return 0;
    int n = 0;
    for (Transform* t : h->transform()->Find("HoopPivot")->children()) n += t->gameObject()->name == "Net_WithAnim(Clone)";
    return n;
}

TEST(HoopEffectsInLevel, OnlyThePlayersCourseBasketsFlashAndTheFinalHoopIsRevealedWhenASideFinishes) {
    testing::GameHarness game(11);
    game.OpenLevel(3);  // a bot and a final hoop
    game.Run(1);
    Scene& scene = game.scene();
    EXPECT_EQ(NetsUnder(scene, "Hoop Player"), 1);
    EXPECT_EQ(NetsUnder(scene, "Hoop Bot"), 1);
    EXPECT_EQ(NetsUnder(scene, "Hoop Final"), 1);

    Throw* th = scene.Find("BallControllerForPlayer")->GetComponent<Throw>();
    ThrowBot* tb = scene.Find("OpponentController")->GetComponent<ThrowBot>();
    const int course = int(th->HoopTransforms.size());
    const int botCourse = int(tb->HoopTransforms.size());
    ASSERT_GT(course, 0);
    std::vector<Side> sides;
    for (const char* name : {"Hoop Player", "Hoop Bot", "Hoop Final"})
        sides.push_back({name, scene.Find(name)->transform()->Find("HoopColorPanel")->gameObject()->GetComponent<HoopColorPanel>()});
    Ref<GameObject> question = scene.Find("QuestionMark");
    ASSERT_NE(question, nullptr);

    AutoplayPlayer player(1.0f, 5);
    int playerCourseBaskets = 0, lastScore = 0;
    long long finishedAt = -1, revealedAt = -1;
    for (long long frame = 1; frame < 60LL * 240 && !(th->FinishGame && frame > finishedAt + 60); ++frame) {
        const PointerSample s = player.NextSample(scene);
        if (s.held) game.pointer().Press(s.position);
        else game.pointer().Idle(s.position);
        game.Run(1);
        if (th->score > lastScore) {
            playerCourseBaskets += std::min(th->score, course) - std::min(lastScore, course);
            lastScore = th->score;
        }
        for (Side& side : sides) {
            const bool now = side.panel && side.panel->animate;
            side.flashes += now && !side.flashing;
            side.flashing = now;
        }
        if (finishedAt < 0 && (th->score >= course || tb->score >= botCourse)) finishedAt = frame;
        if (revealedAt < 0 && !question) revealedAt = frame;
        if (th->FinishGame && finishedAt < 0) finishedAt = frame;
    }
    ASSERT_TRUE(th->FinishGame);
    EXPECT_GT(playerCourseBaskets, 0);
    EXPECT_GT(tb->score, 0);
    // One flash per player's course basket (a flash lasts a few frames; baskets are seconds apart).
    EXPECT_EQ(sides[0].flashes, playerCourseBaskets);
    EXPECT_EQ(sides[1].flashes, 0);  // the bot's baskets do not flash
    EXPECT_EQ(sides[2].flashes, 0);  // nor does the final hoop
    // The reveal comes with the first finished course: that frame, or the next
    // when the basket is judged after the reveal has looked this frame.
    ASSERT_GE(revealedAt, 0);
    EXPECT_GE(revealedAt, finishedAt);
    EXPECT_LE(revealedAt, finishedAt + 1);
}

TEST(HoopEffectsInLevel, ALevelWithoutABotHangsNoNetOnTheBotsHoop) {
    testing::GameHarness game(3);
    game.OpenLevel(2);
    game.Run(1);
    EXPECT_EQ(NetsUnder(game.scene(), "Hoop Player"), 1);
    EXPECT_EQ(NetsUnder(game.scene(), "Hoop Final"), 1);
    GameObject* bot = nullptr;
    for (GameObject* o : game.scene().Objects())
        if (o->name == "Hoop Bot") bot = o;
    ASSERT_NE(bot, nullptr);
    EXPECT_FALSE(bot->activeSelf());
    int nets = 0;
    for (Transform* t : bot->transform()->Find("HoopPivot")->children()) nets += t->gameObject()->name == "Net_WithAnim(Clone)";
    EXPECT_EQ(nets, 0);
}

}  // namespace
}  // namespace swish
