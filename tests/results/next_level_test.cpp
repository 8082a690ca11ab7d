// From the results screen of a real level to the next one: the totals are
// committed when Next is pressed, and the next level's thrower starts from them.
#include <gtest/gtest.h>

#include "app/autoplay/screen_targets.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "progress/keys.h"
#include "results/win_event.h"
#include "support/game/game_harness.h"
#include "throwing/throw.h"

namespace swish {
namespace {

class NextLevel : public ::testing::TestWithParam<int> {};

TEST_P(NextLevel, CommitsBeforeTheLoadAndTheFollowingLevelRestartsFromTheCommittedTotals) {
    testing::GameHarness game;
    for (const KeyDefault& d : keys::kBootDefaults) WriteDefault(d);
    Prefs::SetInt(keys::Test, GetParam());
    Prefs::SetInt(keys::OldMoney, 80);
    Prefs::SetInt(keys::OldCups, 16);
    Prefs::SetInt(keys::CompletedLevelCount, 3);
    game.engine().sampleInput = [&game] {
        game.pointer().Sample();
        Ui::ProcessPointer(game.scene());
    };
    game.OpenLevel(1);
    game.Run(2);
    Throw* th = GameObject::Find("BallControllerForPlayer")->GetComponent<Throw>();
    ASSERT_TRUE(th && th->Next_UI);
    const WinEvent* win = th->Next_UI->GetComponent<WinEvent>();
    ASSERT_TRUE(win);
    EXPECT_TRUE(win->BallMaterial) << "a granted skin shows on the level's ball";
    EXPECT_EQ(win->t.get(), th);
    ASSERT_EQ(Prefs::GetInt(keys::Money), 80) << "the level started its working totals from the committed ones";

    // The player's winning basket: 35 coins this match, then the results screen.
    Prefs::SetInt(keys::Money, 80 + 35);
    th->TapToPlay = true;  // the match was under way
    th->isWin = true;
    th->FinishGame = true;
    th->Next_UI->SetActive(true);
    ASSERT_TRUE(game.RunUntil([&] { return PressableButtonCentre(game.scene(), kNextButton).has_value(); }, 1800));
    EXPECT_EQ(win->switcher, WinEvent::Resting);

    // What the store holds at the moment of the press, just after the screen's own listener.
    struct AtPress {
        int oldMoney = -1, oldCups = -1, completed = -1, scene = -1;
    } atPress;
    GameObject* next = GameObject::Find(kNextButton);
    next->GetComponent<Button>()->onClick.AddListener([&atPress] {
        atPress = {Prefs::GetInt(keys::OldMoney), Prefs::GetInt(keys::OldCups),
                   Prefs::GetInt(keys::CompletedLevelCount), Scenes::activeSceneIndex()};
        Prefs::SetInt(keys::Money, 999);  // whatever the working total holds by now
    });
    game.Tap(*PressableButtonCentre(game.scene(), kNextButton));
    game.Run(2);
    EXPECT_EQ(atPress.scene, 1) << "committed while this level was still the one shown";
    EXPECT_EQ(atPress.oldMoney, 115);
    EXPECT_EQ(atPress.oldCups, 23);
    EXPECT_EQ(atPress.completed, 4);

    // The next level starts its working totals from the committed ones.
    ASSERT_TRUE(game.RunUntil([] { return Scenes::activeSceneIndex() == 2; }, 600));
    game.Run(1);
    EXPECT_EQ(Prefs::GetInt(keys::Money), 115);
    EXPECT_EQ(Prefs::GetInt(keys::Cups), 23);
    EXPECT_EQ(Prefs::GetInt(keys::Level), 2);
    EXPECT_EQ(Prefs::GetInt(keys::Score), 15);
    EXPECT_EQ(Prefs::GetInt(keys::CompletedLevelCount), 4) << "counted once";

    // Its header shows the committed totals and the level now played, in both
    // variants, although the scene was built while the results still counted.
    Transform* header = GameObject::Find("Header")->transform();
    auto label = [&](Transform* t) { return t ? t->gameObject()->GetComponent<Text>()->text : std::string("none"); };
    EXPECT_EQ(label(header->Find("Coins")->Find("Value")), "115");
    EXPECT_EQ(label(header->Find("Cups")->Find("Value")), "23");
    EXPECT_EQ(label(header->Find("Level")), "Level 4");
}

INSTANTIATE_TEST_SUITE_P(Variants, NextLevel, ::testing::Values(1, 0));

}  // namespace
}  // namespace swish
