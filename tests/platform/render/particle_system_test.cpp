// Particles simulate in the frame loop, with or without a window: bursts and
// rates, lifetimes, gravity, emission shapes, simulation space, and the quads
// the renderer gets.
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/context/engine_context.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "support/engine/null_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace swish {
namespace {

// The fixed step of simulated time for each engine frame, so results do not depend on the
// machine's speed.
constexpr float kFrame = 1.0f / 60.0f;

// Gives each test an engine with one empty scene. GoogleTest builds a new fixture per test, so
// objects and particles do not carry over.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { engine.scenes().OpenNow("particles", [](Scene&) {}); }

    // Returns a system that has no rate and does not loop, so a test adds just the bursts or rates
    // it wants to count. playOnAwake keeps its default, which is why tests that call Emit by hand
    // switch it off. The pointer is borrowed.
    ParticleSystem* MakeSystem() {
        GameObject* o = GameObject::Create("Effect");
        ParticleSystem* ps = o->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->loop = false;
        return ps;
    }
    // Works in whole frames: 0.25 s is 15 frames and 0.45 s is 27. Rounding guards against a
    // quotient slightly below a whole number, which truncation would turn into one frame less.
    void Run(float seconds) {
        for (int i = 0, n = Mathf::RoundToInt(seconds / kFrame); i < n; ++i) engine.Frame(kFrame);
    }

    Engine engine;
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeAndIsPlayingFollowsIt) {
    ParticleSystem* ps = MakeSystem();
    ps->duration = 0.5f;
    ps->startLifetime = 1.0f;
    ps->bursts = {{0.0f, 25}, {0.25f, 5}};
    EXPECT_FALSE(ps->isPlaying()) << "plays from its first frame (Awake), not before";

    Run(kFrame);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 25);
    Run(0.3f);
    EXPECT_EQ(ps->particleCount(), 30) << "the second burst";
    // 37 frames have now passed, about 0.62 s: beyond the 0.5 s cycle, but before the first burst
    // reaches its lifetime of 1 s.
    Run(0.3f);
    EXPECT_FALSE(ps->isEmitting()) << "one cycle of 0.5 s, no loop";
    EXPECT_TRUE(ps->isPlaying()) << "still particles in the air";
    Run(0.45f);  // 1.05 s: the first burst is gone, the second (born at 0.25 s) not yet
    EXPECT_EQ(ps->particleCount(), 5);
    // About 1.37 s in all, past the 1.25 s at which the second burst runs out.
    Run(0.3f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, RateOverTimeAndLoopingBurstsRepeatEachCycle) {
    ParticleSystem* ps = MakeSystem();
    ps->duration = 1.0f;
    ps->loop = true;
    // Longer than the whole run, so nothing dies and the count equals the total emitted.
    ps->startLifetime = 10.0f;
    ps->rateOverTime = 30.0f;
    ps->bursts = {{0.5f, 10}};
    Run(1.0f);
    // The rate gives 30 and the burst 10. One particle either way is allowed because emission
    // falls on frame boundaries.
    EXPECT_NEAR(ps->particleCount(), 30 + 10, 1);
    Run(1.0f);
    EXPECT_NEAR(ps->particleCount(), 2 * (30 + 10), 1);
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutOrClearsThem) {
    ParticleSystem* ps = MakeSystem();
    ps->loop = true;
    ps->rateOverTime = 60.0f;
    ps->startLifetime = 0.5f;
    // 15 frames at 60 per second make about 15 particles, none old enough to die.
    Run(0.25f);
    const int flying = ps->particleCount();
    EXPECT_GT(flying, 10);
    ps->Stop();
    Run(kFrame);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_LE(ps->particleCount(), flying);
    EXPECT_TRUE(ps->isPlaying());
    // Longer than the time left to the youngest particle, so the system must have run dry.
    Run(0.5f);
    EXPECT_FALSE(ps->isPlaying());

    ps->Play();
    Run(0.2f);
    EXPECT_GT(ps->particleCount(), 0);
    // With true the living particles go at once; the count is read without another frame.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, EmitWorksWithoutPlayingAndRespectsTheCap) {
    ParticleSystem* ps = MakeSystem();
    ps->playOnAwake = false;
    ps->maxParticles = 40;
    ps->startLifetime = 0.3f;
    // Lets the first frame pass, where a system with playOnAwake would have started.
    Run(kFrame);
    EXPECT_FALSE(ps->isPlaying());
    // Asks for 100 with room for 40, so the count stops at maxParticles. The particles exist
    // straight after the call, without a frame.
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 40);
    EXPECT_TRUE(ps->isPlaying());
    // The two states differ here: living particles make the system count as playing, although it
    // is not producing new ones itself.
    EXPECT_FALSE(ps->isEmitting());
    Run(0.35f);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, GravityPullsDownByTheModifier) {
    ParticleSystem* ps = MakeSystem();
    ps->playOnAwake = false;
    // No speed at birth, so gravity alone accounts for the motion.
    ps->startSpeed = 0.0f;
    ps->startLifetime = 5.0f;
    ps->gravityModifier = 0.5f;
    ps->Emit(1);
    Run(1.0f);
    // Fall of ½ g' t² with g' = 0.5 · 9.81 (the frame-by-frame integration is within a few per cent).
    const float expected = -0.5f * 0.5f * ParticleSystem::kGravity;
    // The expected fall is about 2.45 m, and 3 per cent of it is 0.07 m.
    EXPECT_NEAR(ps->particles()[0].position.y, expected, 0.03f * std::abs(expected));
    // After 1 s the speed g't is twice the distance ½ g't², about 4.9 m/s. Adding equal steps of a
    // constant acceleration brings no integration error, so the tolerance can be tight.
    EXPECT_NEAR(ps->particles()[0].velocity.y, 2.0f * expected, 1e-3f);
}

TEST_F(ParticleSystemTest, ConeEmitsWithinItsAngleAroundTheObjectsUpAxis) {
    ParticleSystem* ps = MakeSystem();
    ps->playOnAwake = false;
    // World space makes the velocities readable along the world axes, so the object's rotation
    // shows in them.
    ps->simulationSpace = ParticleSpace::World;
    ps->angle = 20.0f;
    ps->startSpeed = 3.0f;
    ps->gameObject()->transform()->SetEulerAngles(Vector3(90, 0, 0));  // up turned to point along +z
    ps->Emit(200);
    float spreadX = 0;
    for (const Particle& p : ps->particles()) {
        EXPECT_NEAR(p.velocity.magnitude(), 3.0f, 1e-4f);
        EXPECT_LE(Vector3::Angle(p.velocity, Vector3::forward()), 20.0f + 0.01f);
        spreadX = std::max(spreadX, std::abs(p.velocity.x));
    }
    // At the rim of the cone the sideways speed is 3 * sin 20° ≈ 1.03, so 0.5 is about half of
    // what is possible.
    EXPECT_GT(spreadX, 0.5f) << "directions really spread over the cone";

    ParticleSystem* ball = MakeSystem();
    ball->playOnAwake = false;
    ball->shape = ParticleShape::Sphere;
    ball->radius = 0.5f;
    ball->Emit(300);
    int below = 0;
    for (const Particle& p : ball->particles()) {
        EXPECT_LE(p.position.magnitude(), 0.5f + 1e-5f);
        below += p.velocity.y < 0 ? 1 : 0;
    }
    // Even directions send about 150 of 300 downwards, with a standard deviation of about 8.7. The
    // limits of 100 and 200 lie more than five deviations away.
    EXPECT_GT(below, 100) << "a sphere throws downwards too";
    EXPECT_LT(below, 200);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterWorldParticlesStayBehind) {
    ParticleSystem* local = MakeSystem();
    ParticleSystem* world = MakeSystem();
    world->simulationSpace = ParticleSpace::World;
    for (ParticleSystem* ps : {local, world}) {
        ps->playOnAwake = false;
        ps->startSpeed = 0.0f;
        ps->startLifetime = 5.0f;
        // Both particles are born before either emitter moves. Emitting after the move would put
        // both at x = 3 and hide the difference between the spaces.
        ps->Emit(1);
    }
    for (ParticleSystem* ps : {local, world}) ps->gameObject()->transform()->SetPosition(Vector3(3, 0, 0));
    Run(kFrame);

    Screen::SetSize(540, 960);
    GameObject* cam = GameObject::Create("Camera");
    cam->tag = Camera::kMainCameraTag;
    cam->transform()->SetPosition(Vector3(0, 0, -10));
    cam->AddComponent<Camera>();
    NullRenderer renderer;
    // Draws without a window and leaves the list of quads to inspect, so the test sees the
    // positions after the simulation space has been applied.
    renderer.Draw(engine.activeScene(), UiDrawList());
    const RenderList& list = renderer.lastList();
    // One item per system. The ASSERT also protects the access to xs[1] further down.
    ASSERT_EQ(list.transparent.size(), 2u);
    // Each quad's centre is the mean of its six corners (two triangles).
    auto centre = [&](const DrawItem& item) {
        Vector3 sum;
        // Two corners are shared by both triangles and count twice, but they lie opposite each
        // other, so the mean is still the centre.
        for (int i = 0; i < item.count; ++i) sum += list.vertices[size_t(item.first + i)].position;
        return sum / float(item.count);
    };
    std::vector<float> xs;
    for (const DrawItem& item : list.transparent) {
        ASSERT_EQ(item.count, 6);
        xs.push_back(centre(item).x);
    }
    // Sorting by x removes any dependence on the order in which the items were drawn.
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], 0.0f, 1e-4f) << "the world particle stayed where it was born";
    EXPECT_NEAR(xs[1], 3.0f, 1e-4f) << "the local particle moved with its emitter";
}

TEST_F(ParticleSystemTest, RateOverDistanceLeavesATrail) {
    ParticleSystem* ps = MakeSystem();
    ps->loop = true;
    ps->simulationSpace = ParticleSpace::World;
    ps->rateOverDistance = 10.0f;
    ps->startLifetime = 5.0f;
    Run(kFrame);
    EXPECT_EQ(ps->particleCount(), 0) << "standing still leaves nothing";
    for (int i = 1; i <= 30; ++i) {
        // Computed from i instead of added up, so rounding errors do not build up over the 30
        // steps of 0.1 m. At 10 per metre each step is worth one particle.
        ps->gameObject()->transform()->SetPosition(Vector3(0.1f * float(i), 0, 0));
        Run(kFrame);
    }
    EXPECT_NEAR(ps->particleCount(), 30, 1) << "3 m at 10 per metre";
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirKeysOverLife) {
    // Values between keys are linear: t = 0.1 is halfway to the key at 0.2 and gives 0.5, and t =
    // 0.6 is halfway from 0.2 to 1 and gives (1 + 0.5) / 2 = 0.75. Outside the range the nearest
    // key holds.
    const std::vector<ParticleFloatKey> size = {{0.0f, 0.0f}, {0.2f, 1.0f}, {1.0f, 0.5f}};
    struct Case {
        float t, want;
    };
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.1f, 0.5f}, Case{0.2f, 1.0f}, Case{0.6f, 0.75f}, Case{1.0f, 0.5f},
                          Case{-1.0f, 0.0f}, Case{2.0f, 0.5f}})
        EXPECT_NEAR(ParticleSystem::Evaluate(size, c.t), c.want, 1e-6f) << "t = " << c.t;
    // No keys means a factor of 1, which leaves the size unchanged. The type is spelled out
    // because plain braces would fit both the float and the colour overload.
    EXPECT_EQ(ParticleSystem::Evaluate(std::vector<ParticleFloatKey>{}, 0.4f), 1.0f);

    const std::vector<ParticleColorKey> fade = {{0.0f, Color::yellow()}, {1.0f, Color{1, 0, 0, 0}}};
    const Color mid = ParticleSystem::Evaluate(fade, 0.5f);
    // Green falls from 0.92 in yellow to 0, so half of it is left at mid-life.
    EXPECT_NEAR(mid.g, 0.46f, 1e-3f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-6f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    ParticleSystem* a = MakeSystem();
    ParticleSystem* b = MakeSystem();
    for (ParticleSystem* ps : {a, b}) {
        ps->randomSeed = 1234;
        ps->playOnAwake = false;
        // A range makes the speed depend on random draws as well. The seed is set before Emit, so
        // both systems draw the same sequence from the start.
        ps->startSpeed = ParticleRange(1.0f, 5.0f);
        ps->Emit(20);
    }
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i)
        EXPECT_EQ(a->particles()[size_t(i)].velocity, b->particles()[size_t(i)].velocity);
}

TEST_F(ParticleSystemTest, TemplatesNeverSimulate) {
    GameObject* prefab = GameObject::CreateTemplate("Confetti");
    ParticleSystem* ps = prefab->AddComponent<ParticleSystem>();
    // Would fire in the first frame of a live object, as it does for the copy below; on the
    // template the 12 frames pass without a particle.
    ps->bursts = {{0.0f, 10}};
    Run(0.2f);
    EXPECT_FALSE(ps->isPlaying());
    // The copy takes the bursts along and runs by itself, while the template stays empty.
    GameObject* live = Instantiate(prefab);
    Run(kFrame);
    EXPECT_EQ(live->GetComponent<ParticleSystem>()->particleCount(), 10);
    EXPECT_EQ(ps->particleCount(), 0);
}

// A game of its own (context, engine, one system), drawn or not.
class OneGame {
public:
    // drawsNothing is set before the engine exists, and the context is current while the engine,
    // scene and object are built, so they belong to this game. setUp runs last and may override
    // playOnAwake.
    OneGame(bool drawsNothing, const std::function<void(ParticleSystem&)>& setUp) {
        context_.drawsNothing = drawsNothing;
        CurrentContext current(context_);
        engine_ = std::make_unique<Engine>();
        engine_->scenes().OpenNow("particles", [](Scene&) {});
        system = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
        system->playOnAwake = false;
        setUp(*system);
    }
    ~OneGame() {
        // The engine is released by hand while its context is current. Left to the member
        // destructors, it would go after this guard had ended.
        CurrentContext current(context_);
        engine_.reset();
    }
    // Runs act with this game's context current, so two games can take turns within one test. Code
    // that plays, emits or steps a frame must go through here.
    void Do(const std::function<void(ParticleSystem&)>& act) {
        CurrentContext current(context_);
        act(*system);
    }
    void Frame() { Do([&](ParticleSystem&) { engine_->Frame(kFrame); }); }

    ParticleSystem* system = nullptr;

private:
    // Declared before engine_, so it is also destroyed after it.
    EngineContext context_;
    std::unique_ptr<Engine> engine_;
};

// In a game that draws nothing a system makes no particles, and plays, emits
// and stops on the same frames as the one a player sees.
TEST(ParticlesDrawnByNobody, KeepTheClockOfTheSeenOnesAndMakeNoParticles) {
    struct Case {
        const char* what;
        std::function<void(ParticleSystem&)> setUp;
    };
    const std::vector<Case> cases{
        {"bursts that play once",
         [](ParticleSystem& ps) {
             ps.loop = false;
             ps.duration = 0.5f;
             ps.rateOverTime = 0;
             ps.bursts = {{0.0f, 25}, {0.3f, 5}};
         }},
        {"a stream that plays once", [](ParticleSystem& ps) {
             ps.loop = false;
             ps.duration = 0.75f;
             ps.rateOverTime = 30;
         }},
        {"a looping stream", [](ParticleSystem& ps) {
             ps.loop = true;
             ps.duration = 0.4f;
             ps.rateOverTime = 50;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both get the same setUp, which leaves drawsNothing as the single difference.
        OneGame seen(false, c.setUp), unseen(true, c.setUp);
        int mostSeen = 0;
        // 120 frames are 2 s. The one-shot systems end around frames 30 and 45, before the second
        // Play at 60. Stop at 90 cuts the second run of the 0.75 s stream short, and Emit at 100
        // meets a stopped system.
        for (int frame = 0; frame < 120; ++frame) {
            for (OneGame* game : {&seen, &unseen})
                game->Do([frame](ParticleSystem& ps) {
                    if (frame == 0 || frame == 60) ps.Play();  // the second Play restarts a system that ended
                    if (frame == 90) ps.Stop();
                    if (frame == 100) ps.Emit(10);
                });
            seen.Frame();
            unseen.Frame();
            mostSeen = std::max(mostSeen, seen.system->particleCount());
            EXPECT_EQ(unseen.system->isEmitting(), seen.system->isEmitting()) << "frame " << frame;
            // Exact equality is intended: clocks that add the same steps in the same order agree
            // to the last bit, so a difference means the two games took different paths.
            EXPECT_EQ(unseen.system->time(), seen.system->time()) << "frame " << frame;
            EXPECT_EQ(unseen.system->particleCount(), 0) << "frame " << frame;
        }
        // Two systems that did nothing would agree on each frame too, so this makes sure the
        // comparison had something to compare.
        EXPECT_GT(mostSeen, 0) << "the seen one did make particles";
    }
}

}  // namespace
}  // namespace swish
