// The player model's kept look-ups by name give the scene's own answer after
// every change a match makes: objects made, shown, hidden, renamed by cloning,
// destroyed, and a new scene opened.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/named_objects.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace swish {
namespace {

TEST(NamedObjects, GiveTheScenesOwnAnswerAfterEveryChange) {
    Engine engine;
    engine.scenes().OpenNow("first", nullptr);
    NamedObjects named;
    const std::vector<std::string> names = {"Button_Next", "Ball", "Ball(Clone)", "Panel"};

    GameObject* panel = nullptr;
    GameObject* next = nullptr;
    GameObject* ball = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"an empty scene", [] {}},
        {"a panel with a hidden button", [&] {
             panel = GameObject::Create("Panel");
             next = GameObject::Create("Button_Next", panel->transform());
             next->SetActive(false);
         }},
        {"the button shown, nothing made", [&] { next->SetActive(true); }},
        {"the panel hidden above it", [&] { panel->SetActive(false); }},
        {"the panel shown again", [&] { panel->SetActive(true); }},
        {"a ball and its clone", [&] {
             ball = GameObject::Create("Ball");
             Instantiate(ball);
         }},
        {"a second button made after the first", [&] { GameObject::Create("Button_Next"); }},
        {"the first button destroyed", [&] {
             Destroy(next);
             engine.Frame(1.0f / 60.0f);
         }},
        {"the ball hidden, its clone left", [&] { ball->SetActive(false); }},
        {"a new scene with a button of its own", [&] {
             engine.scenes().OpenNow("second", [](Scene&) { GameObject::Create("Button_Next"); });
         }},
        {"a panel kept across scenes, carried into one with a hidden button of its own", [&] {
             GameObject* kept = GameObject::Create("Panel");
             GameObject::Create("Button_Next", kept->transform());
             DontDestroyOnLoad(kept);
             named.Find(engine.activeScene(), "Panel");
             engine.scenes().OpenNow("third", [](Scene&) { GameObject::Create("Button_Next")->SetActive(false); });
         }},
        {"the new scene's own button shown, ahead of the one carried in", [&] {
             for (GameObject* go : engine.activeScene().Objects())
                 if (go->name == "Button_Next") go->SetActive(true);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        Scene& scene = engine.activeScene();
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            // Twice: the kept answer must hold as well as the first one.
            EXPECT_EQ(named.Find(scene, name.c_str()), scene.Find(name));
            EXPECT_EQ(named.Find(scene, name.c_str()), scene.Find(name));
        }
    }
    EXPECT_NE(named.Find(engine.activeScene(), "Button_Next"), nullptr);
}

// A level replaced by the next one may be built where the old one stood, with as
// many objects: what the old one lacked the new one may have.
TEST(NamedObjects, ANewSceneWhereTheOldOneStoodIsLookedThroughAfresh) {
    NamedObjects named;
    std::optional<Scene> scene;
    scene.emplace("first", 0);
    scene->CreateObject("Panel");
    EXPECT_EQ(named.Find(*scene, "Button_Next"), nullptr);
    scene.reset();
    scene.emplace("second", 1);  // the same storage
    GameObject* next = scene->CreateObject("Button_Next");
    EXPECT_EQ(named.Find(*scene, "Button_Next"), next);
}

}  // namespace
}  // namespace swish
