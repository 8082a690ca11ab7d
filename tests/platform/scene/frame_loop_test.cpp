// The frame order, start-up of new behaviours, routines and delayed calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace swish {
namespace {

std::vector<std::string> journal;

class Recorder : public Behaviour {
public:
    std::string id = "r";
protected:
    void Awake() override { journal.push_back(id + ".Awake"); }
    void Start() override { journal.push_back(id + ".Start"); }
    void FixedUpdate() override { journal.push_back(id + ".Fixed"); }
    void Update() override {
        journal.push_back(id + ".Update");
        if (spawnInUpdate) {
            spawnInUpdate = false;
            GameObject::Create("late")->AddComponent<Recorder>()->id = "late";
        }
    }
    void LateUpdate() override { journal.push_back(id + ".Late"); }
    void OnDestroy() override { journal.push_back(id + ".Destroy"); }
public:
    bool spawnInUpdate = false;
};

// A routine that notes every resumption.
class Waiter : public Behaviour {
protected:
    void Start() override {
        StartCoroutine(Run());
        Invoke([] { journal.push_back("invoke"); }, 0.05f);
    }
    void Update() override { journal.push_back("w.Update"); }
    void LateUpdate() override { journal.push_back("w.Late"); }
private:
    Routine Run() {
        journal.push_back("routine.begin");
        co_await NextFrame{};
        journal.push_back("routine.nextFrame@" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds{0.1f};
        journal.push_back("routine.seconds@" + std::to_string(Time::frameCount()));
        co_await Until{[] { return Time::frameCount() >= 12; }};
        journal.push_back("routine.until@" + std::to_string(Time::frameCount()));
    }
};

class FrameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        engine.scenes().OpenNow("test", nullptr);
    }
    Engine engine;
};

TEST_F(FrameLoop, OneFrameRunsTheHooksInOrder) {
    GameObject::Create("a")->AddComponent<Recorder>();
    engine.Frame(0.05f);  // two physics steps fit in 0.05 s
    std::vector<std::string> expected = {"r.Awake", "r.Start", "r.Fixed", "r.Fixed", "r.Update", "r.Late"};
    EXPECT_EQ(journal, expected);
}

TEST_F(FrameLoop, PhysicsStepsFollowTheAccumulator) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    (void)r;
    int fixed = 0;
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);
    for (auto& e : journal) fixed += e == "r.Fixed";
    EXPECT_EQ(fixed, 50);  // one second of 0.02 s steps
}

TEST_F(FrameLoop, FrameTimeIsClampedToAThirdOfASecond) {
    engine.Frame(5.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_NEAR(Time::time(), 1.0 / 3.0, 1e-6);
}

TEST_F(FrameLoop, BehaviourCreatedDuringUpdateStartsNextFrame) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    r->spawnInUpdate = true;
    engine.Frame(0.01f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Update"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Start"), 0);
    journal.clear();
    engine.Frame(0.01f);
    // 0.01 + 0.01 s fill the accumulator: one physics step, which the newcomer joins.
    std::vector<std::string> expected = {"late.Awake", "late.Start", "r.Fixed", "late.Fixed",
                                         "r.Update", "late.Update", "r.Late", "late.Late"};
    EXPECT_EQ(journal, expected);
}

TEST_F(FrameLoop, InactiveObjectsDoNotUpdateAndStartWhenActivated) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>();
    parent->SetActive(false);
    engine.Frame(0.01f);
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    engine.Frame(0.01f);
    EXPECT_EQ(journal.front(), "r.Awake");
    EXPECT_EQ(journal[1], "r.Start");
}

// A behaviour kept from starting for many frames, whatever kept it, starts in
// the frame after it is let go, and so does one made meanwhile.
TEST_F(FrameLoop, ABehaviourKeptWaitingStartsInTheFrameAfterItIsLetGo) {
    enum class Held { ObjectInactive, ParentInactive, Disabled, ParentInactiveThenMovedAway };
    for (Held held : {Held::ObjectInactive, Held::ParentInactive, Held::Disabled, Held::ParentInactiveThenMovedAway}) {
        SCOPED_TRACE(int(held));
        engine.scenes().OpenNow("test", nullptr);
        journal.clear();
        GameObject* shelf = GameObject::Create("shelf");
        GameObject* elsewhere = GameObject::Create("elsewhere");
        GameObject* host = GameObject::Create("host", shelf->transform());
        Recorder* r = host->AddComponent<Recorder>();
        if (held == Held::ObjectInactive) host->SetActive(false);
        if (held == Held::ParentInactive || held == Held::ParentInactiveThenMovedAway) shelf->SetActive(false);
        if (held == Held::Disabled) r->enabled = false;
        for (int i = 0; i < 5; ++i) engine.Frame(0.01f);
        EXPECT_TRUE(journal.empty());
        GameObject::Create("other")->AddComponent<Recorder>()->id = "other";
        engine.Frame(0.01f);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "other.Start"), 1);
        journal.clear();
        if (held == Held::ObjectInactive) host->SetActive(true);
        if (held == Held::ParentInactive) shelf->SetActive(true);
        if (held == Held::Disabled) r->enabled = true;
        if (held == Held::ParentInactiveThenMovedAway) host->transform()->SetParent(elsewhere->transform(), false);
        engine.Frame(0.01f);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Start"), 1);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Update"), 1);
    }
}

TEST_F(FrameLoop, ActivatingAnObjectWakesItsBehavioursAtOnce) {
    GameObject* host = GameObject::Create("host");
    host->AddComponent<Recorder>()->id = "host";
    host->SetActive(false);
    engine.Frame(0.01f);
    EXPECT_TRUE(journal.empty());
    host->SetActive(true);  // as a boot behaviour activates the services' host
    EXPECT_EQ(journal, (std::vector<std::string>{"host.Awake"}));
    engine.Frame(0.01f);
    EXPECT_EQ(journal[1], "host.Start");
}

TEST_F(FrameLoop, RoutinesAndDelayedCallsResumeInTheRoutineStep) {
    GameObject::Create("w")->AddComponent<Waiter>();
    for (int i = 0; i < 14; ++i) engine.Frame(0.02f);
    auto pos = [](const std::string& s) { return std::find(journal.begin(), journal.end(), s) - journal.begin(); };
    // Started in frame 1, up to the first wait at once.
    EXPECT_LT(pos("routine.begin"), pos("w.Update"));
    // Resumed after Update and before LateUpdate of frame 2.
    ASSERT_LT(pos("routine.nextFrame@2"), long(journal.size()));
    EXPECT_EQ(journal[size_t(pos("routine.nextFrame@2")) - 1], "w.Update");
    EXPECT_EQ(journal[size_t(pos("routine.nextFrame@2")) + 1], "w.Late");
    // 0.1 s after frame 2 (t = 0.04) is t = 0.14: frame 7.
    EXPECT_LT(pos("routine.seconds@7"), long(journal.size()));
    EXPECT_LT(pos("routine.until@12"), long(journal.size()));
    // The delayed call of 0.05 s from t = 0.02 runs in frame 4 (t = 0.08 ≥ 0.07), once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "invoke"), 1);
}

TEST_F(FrameLoop, RoutinesDieWithTheirBehaviour) {
    GameObject* w = GameObject::Create("w");
    w->AddComponent<Waiter>();
    engine.Frame(0.02f);
    Destroy(w);
    engine.Frame(0.02f);
    journal.clear();
    for (int i = 0; i < 20; ++i) engine.Frame(0.02f);
    EXPECT_TRUE(journal.empty());
}

// ----- Who takes part in each pass --------------------------------------------

// Notes its hooks in the journal under its id; which ones it has depends on the class.
class Quiet : public Behaviour {};  // no per-frame hook at all
class OnlyLate : public Behaviour {
public:
    std::string id = "late";
protected:
    void LateUpdate() override { journal.push_back(id + ".Late"); }
};
class Updating : public Behaviour {
public:
    std::string id = "upd";
protected:
    void Update() override { journal.push_back(id + ".Update"); }
};
// Its Update comes from the class above it.
class UpdatingAndFixed : public Updating {
protected:
    void FixedUpdate() override { journal.push_back(id + ".Fixed"); }
};

// A behaviour is left out only of the passes its class has nothing for: the
// others still reach every behaviour in creation order, frame after frame,
// clones and behaviours disabled for a while included.
TEST_F(FrameLoop, EachPassReachesEveryBehaviourWithThatHookInCreationOrder) {
    GameObject::Create("a")->AddComponent<Recorder>()->id = "a";
    GameObject::Create("q")->AddComponent<Quiet>();
    GameObject::Create("l")->AddComponent<OnlyLate>();
    GameObject* template_ = GameObject::CreateTemplate("uf");
    template_->AddComponent<UpdatingAndFixed>()->id = "uf";
    Instantiate(template_);
    Updating* u = GameObject::Create("u")->AddComponent<Updating>();
    GameObject::Create("b")->AddComponent<Recorder>()->id = "b";
    engine.Frame(0.02f);  // the first frame: starts, and finds out who has which hook
    const std::vector<std::string> everyFrame = {"a.Fixed", "uf.Fixed", "b.Fixed",  "a.Update", "uf.Update",
                                                 "upd.Update", "b.Update", "a.Late", "late.Late", "b.Late"};
    for (int frame = 0; frame < 3; ++frame) {
        journal.clear();
        engine.Frame(0.02f);
        EXPECT_EQ(journal, everyFrame) << "frame " << frame;
    }
    u->enabled = false;
    journal.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "upd.Update"), 0);
    u->enabled = true;
    journal.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(journal, everyFrame) << "back in its place";
}

// Rests from the Update pass after each Update while `rests`, until woken.
class Resting : public Behaviour {
public:
    std::string id = "rest";
    bool rests = true;
    void Wake() { TakePart(kUpdate); }
protected:
    void Update() override {
        journal.push_back(id + ".Update");
        if (rests) RestFrom(kUpdate);
    }
};
// Does `act` in its Update, once.
class Doer : public Behaviour {
public:
    std::function<void()> act;
protected:
    void Update() override {
        journal.push_back("doer.Update");
        if (act) std::exchange(act, nullptr)();
    }
};

// Whatever leaves a pass for a while (its object put away, the behaviour
// resting) comes back in its place in creation order: in the same frame when
// brought back by one that runs before it, from the next frame when brought
// back by one that runs after it.
TEST_F(FrameLoop, WhatLeavesAPassForAWhileComesBackInItsPlace) {
    struct Case {
        const char* what;
        bool resting;        // woken from resting (else its object is put away and brought back)
        bool doerComesFirst; // the one bringing it back runs before it
        std::vector<std::string> broughtBackFrame;
    };
    const std::vector<Case> cases{
        {"an object put away, brought back by one before it", false, true,
         {"a.Update", "doer.Update", "back.Update", "b.Update"}},
        {"an object put away, brought back by one after it", false, false,
         {"a.Update", "b.Update", "doer.Update"}},
        {"a resting behaviour woken by one before it", true, true,
         {"a.Update", "doer.Update", "back.Update", "b.Update"}},
        {"a resting behaviour woken by one after it", true, false,
         {"a.Update", "b.Update", "doer.Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.scenes().OpenNow("test", nullptr);
        GameObject::Create("a")->AddComponent<Updating>()->id = "a";
        Doer* doer = c.doerComesFirst ? GameObject::Create("doer")->AddComponent<Doer>() : nullptr;
        Resting* back = GameObject::Create("back")->AddComponent<Resting>();
        back->id = "back";
        back->rests = c.resting;
        GameObject::Create("b")->AddComponent<Updating>()->id = "b";
        if (!doer) doer = GameObject::Create("doer")->AddComponent<Doer>();
        engine.Frame(0.01f);
        if (!c.resting) back->gameObject()->SetActive(false);
        for (int i = 0; i < 2; ++i) {
            journal.clear();
            engine.Frame(0.01f);
            const std::vector<std::string> without =
                c.doerComesFirst ? std::vector<std::string>{"a.Update", "doer.Update", "b.Update"}
                                 : std::vector<std::string>{"a.Update", "b.Update", "doer.Update"};
            EXPECT_EQ(journal, without) << "away, frame " << i;
        }
        doer->act = [&] {
            if (c.resting) {
                back->rests = false;
                back->Wake();
            } else {
                back->gameObject()->SetActive(true);
            }
        };
        journal.clear();
        engine.Frame(0.01f);
        EXPECT_EQ(journal, c.broughtBackFrame);
        journal.clear();
        engine.Frame(0.01f);
        const std::vector<std::string> after =
            c.doerComesFirst ? std::vector<std::string>{"a.Update", "doer.Update", "back.Update", "b.Update"}
                             : std::vector<std::string>{"a.Update", "back.Update", "b.Update", "doer.Update"};
        EXPECT_EQ(journal, after) << "back in its place";
    }
}

// Starts routines and delayed calls on other behaviours from its own routine.
class Lender : public Behaviour {
public:
    Behaviour* before = nullptr;  // made before this one
    Behaviour* after = nullptr;   // made after it
protected:
    void Start() override { StartCoroutine(Lend()); }
private:
    static Routine Borrowed(std::string id) {
        journal.push_back(id + ".routine");
        co_await WaitForSeconds{0};
        journal.push_back(id + ".resumed@" + std::to_string(Time::frameCount()));
    }
    Routine Lend() {
        co_await NextFrame{};
        journal.push_back("lend@" + std::to_string(Time::frameCount()));
        before->Invoke([] { journal.push_back("before.call@" + std::to_string(Time::frameCount())); }, 0);
        after->Invoke([] { journal.push_back("after.call@" + std::to_string(Time::frameCount())); }, 0);
        after->StartCoroutine(Borrowed("after"));
    }
};

// A routine step visits behaviours in creation order, those given a routine or
// a call while it runs included: one made after the giver is due in this very
// step, one made before it in the next frame's (the step has passed it). Once
// its routines are over, a behaviour given a new call is visited again.
TEST_F(FrameLoop, RoutinesGivenDuringTheRoutineStepRunInCreationOrder) {
    Behaviour* before = GameObject::Create("before")->AddComponent<Quiet>();
    Lender* lender = GameObject::Create("lender")->AddComponent<Lender>();
    Behaviour* after = GameObject::Create("after")->AddComponent<Quiet>();
    lender->before = before;
    lender->after = after;
    for (int i = 0; i < 3; ++i) engine.Frame(0.02f);
    const std::vector<std::string> expected = {"lend@2", "after.routine", "after.resumed@2", "after.call@2",
                                               "before.call@3"};
    EXPECT_EQ(journal, expected);

    journal.clear();
    after->Invoke([] { journal.push_back("again@" + std::to_string(Time::frameCount())); }, 0.03f);
    for (int i = 0; i < 3; ++i) engine.Frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"again@5"}));
}

// A behaviour that holds the pause while `holding` (as a panel over play does).
class PauseHolder : public Behaviour {
public:
    PauseHolder() { runsWhilePaused = true; }
    bool holding = true;
    int updates = 0;
protected:
    void Update() override {
        ++updates;
        if (holding) Engine::current().HoldPause();
    }
};

// Held in one frame, the next ones are paused: no physics, no game time, none
// of the game's updates, routines or delayed calls; what runs while paused
// goes on. Released, play resumes where it stood: a routine's wait and a
// delayed call count only unpaused time.
TEST_F(FrameLoop, APauseStopsPhysicsGameTimeAndEverythingButWhatRunsWhilePaused) {
    GameObject::Create("a")->AddComponent<Recorder>();
    GameObject::Create("w")->AddComponent<Waiter>();
    auto* holder = GameObject::Create("h")->AddComponent<PauseHolder>();
    holder->holding = false;
    engine.Frame(0.02f);
    const double before = Time::time();
    holder->holding = true;
    engine.Frame(0.02f);  // holds during this frame
    EXPECT_FALSE(engine.paused());
    journal.clear();
    const double heldAt = Time::time();
    const int updatesBefore = holder->updates;
    for (int i = 0; i < 30; ++i) engine.Frame(0.02f);
    EXPECT_TRUE(engine.paused());
    EXPECT_TRUE(journal.empty()) << "nothing of the game ran: " << (journal.empty() ? "" : journal.front());
    EXPECT_EQ(Time::time(), heldAt);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f) << "what runs while paused still sees the frame's time";
    EXPECT_EQ(holder->updates, updatesBefore + 30);

    holder->holding = false;
    engine.Frame(0.02f);  // still paused: held in the frame before
    EXPECT_TRUE(engine.paused());
    journal.clear();
    engine.Frame(0.02f);
    EXPECT_FALSE(engine.paused());
    EXPECT_NEAR(Time::time() - before, 0.04, 1e-6) << "two unpaused frames, however long the pause lasted";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Fixed"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Update"), 1);
    // The waiter's routine (NextFrame, then 0.1 s) and its call at 0.05 s are
    // due by unpaused time: after the pause not one of them has run early.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "invoke"), 0);
    for (int i = 0; i < 2; ++i) engine.Frame(0.02f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "invoke"), 1);
}

}  // namespace
}  // namespace swish
