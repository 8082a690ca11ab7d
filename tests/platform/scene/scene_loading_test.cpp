// Build list, loading at the end of the frame, held background loads, survivors.
#include <gtest/gtest.h>

#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace swish {
namespace {

// Runs an engine with two scenes frame by frame and checks when a requested scene takes over, what
// a held background load may do, and what outlives the change. The fixture opens scene 0; a test
// then asks for a load, steps engine.Frame and reads the outcome through Scenes, GameObject::Find
// and the two counts kept here. The counts are static, so they add up over all Counter objects in
// both scenes and have to be cleared before each test.
struct Counter : Behaviour {
    static inline int starts = 0, updates = 0;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
};

class SceneLoading : public ::testing::Test {
protected:
    void SetUp() override {
        Counter::starts = Counter::updates = 0;
        engine.scenes().SetBuildList({
            {"boot", [](Scene&) { GameObject::Create("boot object"); }},
            {"level 1", [](Scene&) { GameObject::Create("level object")->AddComponent<Counter>(); }},
        });
        engine.scenes().OpenNow(0);
    }
    Engine engine;
};

TEST_F(SceneLoading, LoadReplacesTheSceneAtTheEndOfTheFrame) {
    EXPECT_EQ(Scenes::activeSceneIndex(), 0);
    EXPECT_EQ(Scenes::sceneCount(), 2);
    Scenes::LoadScene(1);
    EXPECT_EQ(Scenes::activeSceneIndex(), 0);
    engine.Frame(0.01f);
    EXPECT_EQ(Scenes::activeSceneIndex(), 1);
    EXPECT_EQ(GameObject::Find("boot object"), nullptr);
    EXPECT_NE(GameObject::Find("level object"), nullptr);
}

TEST_F(SceneLoading, HeldBackgroundLoadRunsNothingUntilReleased) {
    auto op = engine.scenes().LoadSceneAsync(1, false);
    for (int i = 0; i < 100; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(Counter::starts, 0);
    EXPECT_EQ(Counter::updates, 0);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::Find("level object"), nullptr);  // not visible while held
    op->allowSceneActivation = true;
    engine.Frame(1.0f / 60.0f);  // activates at the end of this frame
    EXPECT_TRUE(op->isDone);
    // The scene came in after this frame's updates, so its Counter first starts and updates in the
    // next frame.
    EXPECT_EQ(Counter::updates, 0);
    EXPECT_EQ(Scenes::activeSceneIndex(), 1);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(Counter::starts, 1);
    EXPECT_EQ(Counter::updates, 1);
}

TEST_F(SceneLoading, SurvivorsMoveToTheNewScene) {
    GameObject* host = GameObject::Create("services host");
    GameObject::Create("child", host->transform());
    host->AddComponent<Counter>();
    DontDestroyOnLoad(host);
    engine.Frame(0.01f);
    // Taken before the load, so that the raw host pointer is used again only once this reference
    // has shown the object is still alive.
    Ref<GameObject> h(host);
    Scenes::LoadScene(1);
    engine.Frame(0.01f);
    ASSERT_TRUE(h);
    EXPECT_EQ(GameObject::Find("services host"), host);
    EXPECT_NE(host->transform()->Find("child"), nullptr);
    EXPECT_EQ(GameObject::Find("boot object"), nullptr);
    // The survivor has already been updated in earlier frames, so the last check looks at the
    // growth: one update from it and one from the level object.
    int before = Counter::updates;
    engine.Frame(0.01f);
    EXPECT_EQ(Counter::starts, 2);  // the survivor started once; the level object now
    EXPECT_EQ(Counter::updates, before + 2);
}

// A survivor's delayed call and routine wait on through the change of scene.
TEST_F(SceneLoading, SurvivorsKeepTheirRoutinesAndCalls) {
    GameObject* host = GameObject::Create("services host");
    auto* counter = host->AddComponent<Counter>();
    DontDestroyOnLoad(host);
    int calls = 0, resumed = 0;
    counter->Invoke([&] { ++calls; }, 0.05f);
    // The count comes in as a parameter because a capture would live in the lambda object, a
    // temporary that is gone before the routine resumes. Parameters are kept in the coroutine's
    // own frame.
    counter->StartCoroutine([](int& r) -> Routine {
        co_await WaitForSeconds{0.05f};
        ++r;
    }(resumed));
    Scenes::LoadScene(1);
    engine.Frame(0.02f);
    ASSERT_EQ(Scenes::activeSceneIndex(), 1);
    // One frame of 0.02 s falls short of the 0.05 s waits; three more bring the total to 0.08 s,
    // all of them in the new scene.
    EXPECT_EQ(calls + resumed, 0);
    for (int i = 0; i < 3; ++i) engine.Frame(0.02f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(resumed, 1);
}

TEST_F(SceneLoading, UnknownIndexIsRefused) {
    EXPECT_THROW(Scenes::LoadScene(7), std::out_of_range);
}

}  // namespace
}  // namespace swish
