// The boot on a real save file with the real boot scene and the local
// services: seeding, the results-screen variant, which level opens, and the
// developer menu.
#include "progress/starter.h"

#include <gtest/gtest.h>

#include "game_launch.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/services/kesto_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "progress/keys.h"

namespace swish {
namespace {

using testing::GameLaunch;
using testing::Progress;

using Entries = std::map<std::string, std::string>;

const Entries kSeeded = {
    {"First Play", "1"}, {"Score", "0"},    {"Loop", "0"},     {"Level", "1"},
    {"Cups", "0"},       {"Money", "0"},    {"OldCups", "0"},  {"OldMoney", "0"},
    {"CompletedLevelCount", "1"},           {"UserName", "'You'"},
    {"Country", "9"},    {"Unlock Ball", "0"},
};

// A player four levels in: every key holds something other than its default.
void WriteProgress(Store& store) {
    store.SetInt("First Play", 1);
    store.SetInt("Score", 40);
    store.SetInt("Loop", 1);
    store.SetInt("Level", 5);
    store.SetInt("Cups", 12);
    store.SetInt("Money", 310);
    store.SetInt("OldCups", 10);
    store.SetInt("OldMoney", 290);
    store.SetInt("CompletedLevelCount", 5);
    store.SetString("UserName", "Ann");
    store.SetInt("Country", 3);
    store.SetInt("Unlock Ball", 2);
}

class Boot : public GameLaunch {
protected:
    Starter* starter() {
        GameObject* go = engine->activeScene().Find("Starter");
        return go ? go->GetComponent<Starter>() : nullptr;
    }
    // Paints the boot's ball material with something else, so a reset shows.
    std::shared_ptr<Material> WatchMaterial() {
        auto material = starter()->BallMaterial;
        material->mainTexture = std::make_shared<Texture>();
        return material;
    }
    template <class T>
    T* Control(const std::string& name) {
        GameObject* go = engine->activeScene().Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
};

TEST_F(Boot, FirstLaunchSeedsEveryKeyStoresTheAnswerAndOpensLevelOne) {
    for (bool ranking : {true, false}) {
        SCOPED_TRACE(ranking ? "in the sample" : "not in the sample");
        PrepareSave().DeleteAll();  // a fresh install
        Launch(false, ranking);
        auto material = WatchMaterial();
        const auto firstSkin = starter()->BallFirstSprite->texture;
        Run(1);
        EXPECT_EQ(scene(), 1);
        EXPECT_NE(engine->activeScene().Find("Level 1"), nullptr);

        Entries expected = kSeeded;
        expected["Test"] = ranking ? "1" : "0";
        EXPECT_EQ(Progress(*store), expected);
        EXPECT_EQ(material->mainTexture, firstSkin);
        // "UserName" is a string entry only; no integer twin was made.
        EXPECT_EQ(store->GetInt("UserName", -1), -1);
        Quit();
    }
}

TEST_F(Boot, WithoutAnOverrideTestFollowsTheServicesDraw) {
    Launch(false);
    Run(1);
    const int draw = store->GetInt(std::string(LocalServices::kSampleKeyPrefix) + "Ranking", -1);
    ASSERT_TRUE(draw == 0 || draw == 1);
    EXPECT_EQ(store->GetInt("Test", -1), draw);
    // The services' host came along into the level and keeps them running.
    EXPECT_NE(GameObject::Find(KestoManager::kObjectName), nullptr);
    EXPECT_TRUE(PublisherServices::running());
}

TEST_F(Boot, AFullSaveGetsOnlyTestAndOpensTheStoredLevel) {
    WriteProgress(PrepareSave());
    const Entries before = Progress(*store);
    Launch(false, true);
    auto material = WatchMaterial();
    const auto painted = material->mainTexture;
    Run(1);
    EXPECT_EQ(scene(), 5);
    Entries expected = before;
    expected["Test"] = "1";
    EXPECT_EQ(Progress(*store), expected);
    EXPECT_EQ(material->mainTexture, painted);  // the skin was not reset
}

TEST_F(Boot, AStoredLevelThatNamesNoSceneOpensLevelOneAndIsKept) {
    for (int stored : {0, -3, 10, 250}) {
        WriteProgress(PrepareSave());
        store->SetInt("Level", stored);
        Launch(false, true);
        Run(1);
        EXPECT_EQ(scene(), 1) << "stored Level " << stored;
        EXPECT_EQ(store->GetInt("Level"), stored);
        Quit();
    }
}

TEST_F(Boot, OnlyAMissingUnlockBallIsWrittenAndResetsTheSkin) {
    WriteProgress(PrepareSave());
    store->DeleteKey("Unlock Ball");
    Entries expected = Progress(*store);
    Launch(false, false);
    auto material = WatchMaterial();
    const auto firstSkin = starter()->BallFirstSprite->texture;
    Run(1);
    expected["Unlock Ball"] = "0";
    expected["Test"] = "0";
    EXPECT_EQ(Progress(*store), expected);
    EXPECT_EQ(material->mainTexture, firstSkin);
    EXPECT_EQ(scene(), 5);
}

TEST_F(Boot, WithoutServicesNobodyIsInTheSampleAndTheLevelOpens) {
    // With no services installed the silent ones answer the boot's question:
    // nobody is in the sample, so the unlock screen is stored and play begins.
    Launch(false, std::nullopt, /*withServices=*/false);
    Run(1);
    EXPECT_FALSE(PublisherServices::running());
    EXPECT_EQ(store->GetInt("Test", -1), keys::kTestUnlock);
    EXPECT_EQ(scene(), 1);
}

// ----- The developer boot ------------------------------------------------------

TEST_F(Boot, TheDeveloperBootWaitsInItsMenuWithTheServicesOff) {
    for (int test : {0, 1}) {
        SCOPED_TRACE(test);
        PrepareSave().DeleteAll();
        Launch(true);
        Run(30);
        EXPECT_EQ(scene(), 0);
        ASSERT_NE(engine->activeScene().Find("Menu"), nullptr);
        EXPECT_FALSE(PublisherServices::running());
        EXPECT_FALSE(store->HasKey("Test"));
        EXPECT_EQ(Progress(*store), kSeeded);  // seeded all the same

        // Open_Kesto starts the services and cannot be used again.
        Toggle* kesto = Control<Toggle>("Open_Kesto");
        ASSERT_NE(kesto, nullptr);
        kesto->SetIsOn(true);
        EXPECT_FALSE(kesto->interactable);
        Run(1);
        EXPECT_TRUE(PublisherServices::running());

        Control<Button>("TestAB " + std::to_string(test))->onClick.Invoke();
        Run(1);
        EXPECT_EQ(scene(), 1);
        EXPECT_EQ(store->GetInt("Test", -1), test);
        Quit();
    }
}

TEST_F(Boot, ResetConfigThenTestABOpensLevelOneWithFreshProgress) {
    WriteProgress(PrepareSave());
    store->SetInt("Test", 1);
    Launch(true);
    auto material = WatchMaterial();
    const auto firstSkin = starter()->BallFirstSprite->texture;
    Run(1);
    EXPECT_EQ(starter()->level, 5);

    Control<Button>("ResetConfig")->onClick.Invoke();
    Run(5);
    EXPECT_EQ(scene(), 0);  // a reset loads nothing
    Entries expected = kSeeded;
    expected["Test"] = "1";  // left as it was
    EXPECT_EQ(Progress(*store), expected);
    EXPECT_EQ(material->mainTexture, firstSkin);
    EXPECT_EQ(starter()->level, 1);

    Control<Button>("TestAB 0")->onClick.Invoke();
    Run(1);
    EXPECT_EQ(scene(), 1);
    expected["Test"] = "0";
    EXPECT_EQ(Progress(*store), expected);
    EXPECT_FALSE(PublisherServices::running());  // never opened in this run
}

// The developer menu opens any level of the build: "<" and ">" choose it (and
// wrap round), the middle button opens it.
TEST_F(Boot, TheDeveloperMenuOpensTheChosenLevel) {
    Launch(true);
    Run(2);
    Text* caption = Control<Transform>("Open Level")->Find("Text")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(caption->text, "Open level 1");
    for (int i = 0; i < 3; ++i) Control<Button>("Next Level")->onClick.Invoke();
    Control<Button>("Previous Level")->onClick.Invoke();
    EXPECT_EQ(caption->text, "Open level 3");
    Run(10);
    EXPECT_EQ(scene(), 0) << "nothing opens by itself";
    Control<Button>("Open Level")->onClick.Invoke();
    Run(1);
    EXPECT_EQ(scene(), 3);
    Quit();

    // Before the first level is the last one.
    Launch(true);
    Run(2);
    Control<Button>("Previous Level")->onClick.Invoke();
    const int last = engine->scenes().sceneCount() - 1;
    Control<Button>("Open Level")->onClick.Invoke();
    Run(1);
    EXPECT_EQ(scene(), last);
}

// "Wipe Save" asks once: the first press only asks, the second wipes the store.
TEST_F(Boot, TheDeveloperMenuWipesTheSaveAfterAskingOnce) {
    WriteProgress(PrepareSave());
    Launch(true);
    Run(2);
    Button* wipe = Control<Button>("Wipe Save");
    Text* caption = wipe->transform()->Find("Text")->gameObject()->GetComponent<Text>();
    wipe->onClick.Invoke();
    Run(2);
    EXPECT_TRUE(store->HasKey("Level")) << "the first press only asks";
    EXPECT_EQ(caption->text, "Sure? Tap to wipe");
    wipe->onClick.Invoke();
    Run(2);
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_FALSE(store->HasKey("Money"));
    EXPECT_EQ(caption->text, "DONE");
    EXPECT_EQ(scene(), 0);
}

}  // namespace
}  // namespace swish
