// The developer playground: a ball to drag and shoot with the trajectory
// preview, kept out of the build list so it never enters the level sequence.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace swish
