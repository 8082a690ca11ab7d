// The developer playground: a ball to drag and shoot with the trajectory
// preview, kept out of the build list so it never enters the level sequence.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "scenes/build_list.h"
#include "scenes/playground_scene.h"
#include "support/game/game_harness.h"
#include "throwing/drag_and_shoot.h"
#include "throwing/trajectory.h"

namespace swish {
namespace {

TEST(Playground, HasTheDraggableBallAndThePreviewAndIsNotALevel) {
    testing::GameHarness game;
    game.engine().scenes().OpenNow("Playground", BuildPlaygroundScene);
    game.Run(2);
    GameObject* ball = game.scene().Find("Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_NE(ball->GetComponent<DragAndShoot>(), nullptr);
    GameObject* preview = game.scene().Find("Trajectory");
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(preview->GetComponent<Trajectory>(), nullptr);
    EXPECT_EQ(game.scene().buildIndex(), -1);

    const GameBuild build = LoadGameBuild(std::string(SWISH_SOURCE_DIR) + "/assets", false);
    for (const SceneEntry& entry : build.entries) EXPECT_NE(entry.name, "Playground");
}

// A person drags the ball back and lets go, again and again: every shot ball
// comes back to where it waited and can be shot once more.
TEST(Playground, EveryShotBallComesBackForTheNextShot) {
    testing::GameHarness game;
    game.engine().scenes().OpenNow("Playground", BuildPlaygroundScene);
    game.Run(2);
    GameObject* ball = game.scene().Find("Ball");
    const Vector3 home = ball->transform()->position();
    for (int shot = 0; shot < 3; ++shot) {
        SCOPED_TRACE("shot " + std::to_string(shot + 1));
        const Vector2 at = game.ScreenPointOf(ball->transform()->position());
        game.pointer().Press(at);
        game.pointer().Slide(at, {at.x + 10, at.y + 120}, 6);
        game.Run(12);
        game.Run(20);
        EXPECT_GT(Vector3::Distance(ball->transform()->position(), home), 0.5f) << "the ball flew";
        ASSERT_TRUE(game.RunUntil([&] { return Vector3::Distance(ball->transform()->position(), home) < 1e-4f; }, 60 * 4))
            << "and came back";
        game.Run(30);
        EXPECT_LT(Vector3::Distance(ball->transform()->position(), home), 1e-4f) << "where it waits, still";
    }
}

}  // namespace
}  // namespace swish
