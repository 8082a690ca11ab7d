// Animators: trigger clips play once, bool clips loop and finish their round,
// clips write under the object they are given (so clones animate themselves).
#include "platform/render/animator.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace swish {
namespace {

constexpr float kFrame = 0.1f;  // long frames keep the expected times exact enough to read

// Each test gets a fresh engine with one scene holding a single animator on "Hoop". The clips push
// the time they are handed into calls, so a test reads the playback back as a list with one entry
// per frame in which a clip ran.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().OpenNow("animator", [](Scene&) {});
        hoop = GameObject::Create("Hoop");
        animator = hoop->AddComponent<Animator>();
        // This frame runs before any clip or trigger exists, so the counts in the tests begin with
        // the next engine.Frame.
        engine.Frame(kFrame);  // the animator starts
    }
    Engine engine;
    GameObject* hoop = nullptr;
    Animator* animator = nullptr;
    std::vector<float> calls;
};

TEST_F(AnimatorTest, TriggerClipPlaysOnceFromItsStart) {
    animator->AddTriggerClip("Bend", 0.25f, [&](float t, GameObject&) { calls.push_back(t); });
    // One frame with the clip added but not triggered, to show that adding a clip doesn't start
    // it.
    engine.Frame(kFrame);
    EXPECT_TRUE(calls.empty()) << "nothing plays before its trigger";

    animator->SetTrigger("Bend");
    engine.Frame(kFrame);
    EXPECT_TRUE(animator->IsPlaying("Bend"));
    for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
    // Six frames have run since the trigger, but only four reach the clip: 0, 0.1, 0.2, then 0.3
    // is cut back to the length of 0.25. The last two frames find it finished.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_FLOAT_EQ(calls[0], 0.0f);
    EXPECT_NEAR(calls[1], 0.1f, 1e-6f);
    EXPECT_NEAR(calls[2], 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(calls[3], 0.25f) << "the last call shows the clip's end exactly";
    EXPECT_FALSE(animator->IsPlaying("Bend"));
}

TEST_F(AnimatorTest, SettingTheTriggerAgainStartsOver) {
    animator->AddTriggerClip("Bend", 1.0f, [&](float t, GameObject&) { calls.push_back(t); });
    animator->SetTrigger("Bend");
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    // The clip is 1 second long and still playing at 0.2, so without a restart the fourth call
    // would get 0.3 instead of 0.
    animator->SetTrigger("Bend");
    engine.Frame(kFrame);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_NEAR(calls[2], 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(calls[3], 0.0f);
}

TEST_F(AnimatorTest, UnheardTriggersAreDropped) {
    // No clip listens for "Bend" yet. The frame that follows uses the trigger up, so the clip
    // added afterwards must not start from it.
    animator->SetTrigger("Bend");
    engine.Frame(kFrame);
    animator->AddTriggerClip("Bend", 1.0f, [&](float t, GameObject&) { calls.push_back(t); });
    engine.Frame(kFrame);
    EXPECT_TRUE(calls.empty());
    animator->SetTrigger("Bend");
    // Set and reset fall between the same two frames, so the animator never gets to act on the
    // trigger.
    animator->ResetTrigger("Bend");
    engine.Frame(kFrame);
    EXPECT_TRUE(calls.empty());
}

TEST_F(AnimatorTest, BoolClipLoopsWhileOnAndFinishesItsRound) {
    animator->AddBoolClip("Swing", 0.3f, [&](float t, GameObject&) { calls.push_back(t); });
    EXPECT_FALSE(animator->GetBool("Swing"));
    animator->SetBool("Swing", true);
    // The flag reads back at once, before a frame has run.
    EXPECT_TRUE(animator->GetBool("Swing"));
    for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
    // 0, 0.1, 0.2, then round two: 0.0, 0.1
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_NEAR(calls[3], 0.0f, 1e-5f);
    EXPECT_NEAR(calls[4], 0.1f, 1e-5f);

    // The bool goes off with the second round at 0.1. That round still plays 0.2 and its exact end
    // 0.3, and the other two of the four frames add nothing.
    animator->SetBool("Swing", false);
    calls.clear();
    for (int i = 0; i < 4; ++i) engine.Frame(kFrame);
    ASSERT_EQ(calls.size(), 2u) << "it runs on to the end of the round, then stops";
    EXPECT_NEAR(calls[0], 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(calls[1], 0.3f);
    EXPECT_FALSE(animator->IsPlaying("Swing"));
}

// Once everything has played out it sits quiet for as long as nothing is asked
// of it, then plays from the start when a trigger or a bool comes.
TEST_F(AnimatorTest, AQuietAnimatorPlaysAgainWhenATriggerOrABoolComes) {
    // The bool clip records into its own list, so the calls of the two clips can be counted apart.
    std::vector<float> swings;
    animator->AddTriggerClip("Bend", 0.15f, [&](float t, GameObject&) { calls.push_back(t); });
    animator->AddBoolClip("Swing", 0.25f, [&](float t, GameObject&) { swings.push_back(t); });
    animator->SetTrigger("Bend");
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
    // Ten frames give only 0, 0.1 and the end at 0.15; the remaining seven are the quiet spell.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_TRUE(swings.empty());

    calls.clear();
    animator->SetTrigger("Bend");
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    ASSERT_EQ(calls.size(), 2u) << "the trigger after a quiet spell";
    EXPECT_FLOAT_EQ(calls[0], 0.0f);
    EXPECT_NEAR(calls[1], 0.1f, 1e-6f);

    // Lets the second "Bend" run out and the animator fall quiet again before the bool is tried.
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
    animator->SetBool("Swing", true);
    for (int i = 0; i < 4; ++i) engine.Frame(kFrame);
    ASSERT_EQ(swings.size(), 4u) << "the bool after a quiet spell";
    EXPECT_FLOAT_EQ(swings[0], 0.0f);
    // The overshoot carries into the next round: the fourth frame stands at 0.3, and 0.3 - 0.25
    // leaves 0.05, not 0.
    EXPECT_NEAR(swings[3], 0.05f, 1e-5f) << "into its second round";
}

TEST_F(AnimatorTest, SpeedScalesTime) {
    animator->speed = 2.0f;
    animator->AddTriggerClip("Spin", 1.0f, [&](float t, GameObject&) { calls.push_back(t); });
    animator->SetTrigger("Spin");
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    ASSERT_EQ(calls.size(), 2u);
    // The first call is still at 0; a frame of 0.1 at speed 2 then moves the clip on by 0.2.
    EXPECT_NEAR(calls[1], 0.2f, 1e-6f);
}

TEST_F(AnimatorTest, ClonesAnimateTheirOwnParts) {
    GameObject* prefab = GameObject::CreateTemplate("HoopPrefab");
    GameObject::Create("Rim", prefab->transform());
    auto* anim = prefab->AddComponent<Animator>();
    // The callback looks "Rim" up under the root it is handed and captures nothing. A captured
    // pointer to the template's rim would make every clone turn that one part.
    anim->AddTriggerClip("Bend", 0.5f, [](float t, GameObject& root) {
        root.transform()->Find("Rim")->SetLocalEulerAngles(Vector3(40.0f * t, 0, 0));
    });
    GameObject* a = Instantiate(prefab);
    GameObject* b = Instantiate(prefab);
    // Gives both clones a frame to start before one of them is triggered.
    engine.Frame(kFrame);
    a->GetComponent<Animator>()->SetTrigger("Bend");
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
    // Ten frames outlast the 0.5 second clip, so the rim rests at its last pose: 40 * 0.5 = 20
    // degrees. The other clone and the template must still be at 0.
    EXPECT_NEAR(a->transform()->Find("Rim")->localEulerAngles().x, 20.0f, 1e-3f);
    EXPECT_NEAR(b->transform()->Find("Rim")->localEulerAngles().x, 0.0f, 1e-3f);
    EXPECT_NEAR(prefab->transform()->Find("Rim")->localEulerAngles().x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace swish
