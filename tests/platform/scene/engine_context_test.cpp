// The engine context: every thread starts with a fresh one, a context made
// current lasts for its scope, and an engine lives and runs its frames in the
// context it was made in, so that its clock and objects are nobody else's.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/context/engine_context.h"
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace swish {
namespace {

// Opens an empty scene and runs `frames` frames of 0.1 s.
void RunFrames(Engine& engine, int frames) {
    engine.scenes().OpenNow("empty", [](Scene&) {});
    // The step is fixed, so the clock is predictable: 2 frames bring it to 0.2 s.
    for (int i = 0; i < frames; ++i) engine.Frame(0.1f);
}

TEST(EngineContext, AThreadStartsWithAFreshContextWhateverAnotherThreadHolds) {
    EngineContext busy;
    // Must come before the engine, which belongs to the context that is current when it is made.
    // Being declared earlier, it also ends later, so the engine is destroyed in its own context.
    CurrentContext current(busy);
    Screen::SetSize(100, 200);
    Random::InitState(99);
    Engine engine;
    RunFrames(engine, 3);
    GameObject::Create("somebody");

    // The starting values differ from what a fresh context should report (-1 frames, an engine
    // present, id 0), so a field the thread failed to fill would show up.
    struct Seen {
        int width = 0, height = 0;
        float firstDraw = 0;
        long long frames = -1;
        bool engine = true;
        int instanceId = 0;
    } seen;
    std::thread([&] {
        // The thread only records; the checks run after join, which also makes reading the results
        // safe without a lock.
        seen = {Screen::width(), Screen::height(), Random::value(), Time::frameCount(), Engine::exists(),
                EngineContext::Current().nextInstanceId};
    }).join();

    RandomStream fresh;
    EXPECT_EQ(seen.width, ScreenSize{}.width);
    EXPECT_EQ(seen.height, ScreenSize{}.height);
    EXPECT_EQ(seen.firstDraw, fresh.value()) << "the new thread's stream starts from the default seed";
    EXPECT_EQ(seen.frames, 0);
    EXPECT_FALSE(seen.engine);
    // This thread has already used up ids for its own objects, but the new thread's counter still
    // stands at its first value.
    EXPECT_EQ(seen.instanceId, 1);
    // …and this thread's game went on untouched.
    EXPECT_EQ(Screen::width(), 100);
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST(EngineContext, AContextMadeCurrentLastsForItsScopeAndPutsBackTheOneBefore) {
    EngineContext& own = EngineContext::Current();
    // Contexts are told apart by address, since two fresh ones hold the same values.
    EngineContext outer, inner;
    {
        CurrentContext a(outer);
        EXPECT_EQ(&EngineContext::Current(), &outer);
        {
            CurrentContext b(inner);
            EXPECT_EQ(&EngineContext::Current(), &inner);
        }
        EXPECT_EQ(&EngineContext::Current(), &outer);
    }
    EXPECT_EQ(&EngineContext::Current(), &own);
}

TEST(EngineContext, TwoEnginesOnOneThreadEachKeepTheirOwnClock) {
    EngineContext first, second;
    // Declared after the contexts, so the engines can never outlive them. Each engine outlasts the
    // scope it was made in and sits idle until its context is current again.
    std::unique_ptr<Engine> a, b;
    {
        CurrentContext current(first);
        a = std::make_unique<Engine>();
        RunFrames(*a, 5);
    }
    {
        CurrentContext current(second);
        b = std::make_unique<Engine>();
        RunFrames(*b, 2);
        EXPECT_EQ(&Engine::current(), b.get());
        EXPECT_EQ(Time::frameCount(), 2);
        EXPECT_NEAR(Time::time(), 0.2, 1e-6);
    }
    {
        CurrentContext current(first);
        EXPECT_EQ(&Engine::current(), a.get());
        EXPECT_EQ(Time::frameCount(), 5);
        // Destroyed while its own context is current; the second engine gets the same treatment
        // below.
        a.reset();
    }
    CurrentContext current(second);
    b.reset();
}

TEST(EngineContextDeathTest, AnEngineRunsNoFrameOutsideItsOwnContext) {
    // The block runs in a child process, so the abort does not end this one. The scene is opened
    // at home first, which leaves the wrong context as the reason for the frame to fail.
    EXPECT_DEATH(
        {
            EngineContext home;
            EngineContext elsewhere;
            std::unique_ptr<Engine> engine;
            {
                CurrentContext current(home);
                engine = std::make_unique<Engine>();
                engine->scenes().OpenNow("empty", [](Scene&) {});
            }
            CurrentContext current(elsewhere);
            engine->Frame(0.1f);
        },
        "an engine ran a frame outside its own context");
}

}  // namespace
}  // namespace swish
