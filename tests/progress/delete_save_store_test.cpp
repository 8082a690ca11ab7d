// The wipe tool: everything goes, the next boot seeds the twelve keys again.
#include "progress/delete_save_store.h"

#include <gtest/gtest.h>

#include "game_launch.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace swish {
namespace {

using testing::GameLaunch;
using testing::Progress;

class Wipe : public GameLaunch {};

TEST_F(Wipe, RemovesEveryKeyThenTheBootSeedsOnlyTheTwelve) {
    Launch(false, true);
    Run(1);  // a first launch: seeded, Test stored, the services' keys written
    store->SetInt("level", 3);
    ASSERT_TRUE(store->HasKey("Test"));
    ASSERT_TRUE(store->HasKey(LocalServices::kLaunchesKey));
    Quit();

    Text* label = nullptr;
    OpenScene([&](Scene&) {
        GameObject* go = GameObject::Create<RectTransform>("Wipe");
        label = go->AddComponent<Text>();
        go->AddComponent<DeleteSaveStore>();
    });
    Run(1);
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(label->text, "DONE");
    Quit();

    Launch(false, false);
    Run(1);
    const auto progress = Progress(*store);
    EXPECT_EQ(progress.size(), 13u);  // the twelve seeds and Test
    EXPECT_EQ(progress.count("level"), 0u);
    EXPECT_EQ(store->GetInt("Test", -1), 0);
    EXPECT_EQ(store->GetInt(LocalServices::kLaunchesKey), 1);  // the services start over too
}

}  // namespace
}  // namespace swish
