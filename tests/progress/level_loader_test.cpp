// The stand-alone loader: its own key, its three seconds.
#include "progress/level_loader.h"

#include <gtest/gtest.h>

#include "game_launch.h"

namespace swish {
namespace {

using testing::GameLaunch;

class Loader : public GameLaunch {};

TEST_F(Loader, OpensItsOwnLevelAfterThreeSecondsAndNeverTheBootsOne) {
    const struct {
        const char* what;
        int stored;     // under "level"; 0: none
        int expected;   // the scene it opens
    } cases[] = {
        {"nothing stored: seeds 1", 0, 1},
        {"its own key", 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store& s = PrepareSave();
        s.DeleteAll();
        s.SetInt("Level", 7);  // the boot's key: not the loader's business
        if (c.stored) s.SetInt("level", c.stored);
        OpenScene([](Scene&) { GameObject::Create("Loader")->AddComponent<LevelLoader>(); });
        Run(1);
        EXPECT_EQ(store->GetInt("level", -1), c.stored ? c.stored : 1);
        EXPECT_EQ(store->GetInt("Level"), 7);

        Run(172);  // 2.9 s
        EXPECT_EQ(scene(), -1) << "loaded before its three seconds";
        Run(10);   // 3.05 s
        EXPECT_EQ(scene(), c.expected);
        Quit();
    }
}

}  // namespace
}  // namespace swish
