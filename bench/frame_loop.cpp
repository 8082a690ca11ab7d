// The engine's own cost: a frame with many idle behaviours, and cloning and
// destroying a template of 20 objects.
#include <benchmark/benchmark.h>

#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace {

using namespace swish;

// Does nothing every frame: what is measured is the loop around it.
class Idle : public Behaviour {
protected:
    void Update() override { benchmark::DoNotOptimize(this); }
    void FixedUpdate() override { benchmark::DoNotOptimize(this); }
};

void BM_FrameWithIdleBehaviours(benchmark::State& state) {
    Engine engine;
    engine.scenes().OpenNow("bench", nullptr);
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("idle")->AddComponent<Idle>();
    engine.Frame(1.0f / 60.0f);  // wakes and starts them
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A ball-like template: a root with 19 descendants, a behaviour on each, and
// references between them (so the clone has something to remap).
class Linked : public Behaviour {
public:
    Ref<GameObject> other;
    void VisitRefs(RefVisitor& v) override { v(other); }
};

void BM_CloneAndDestroyTwentyObjects(benchmark::State& state) {
    Engine engine;
    engine.scenes().OpenNow("bench", nullptr);
    GameObject* root = GameObject::CreateTemplate("Template");
    std::vector<GameObject*> parts{root};
    for (int i = 1; i < 20; ++i) {
        GameObject* part = GameObject::Create("Part", parts[size_t(i / 3)]->transform());
        parts.push_back(part);
    }
    for (size_t i = 0; i < parts.size(); ++i) parts[i]->AddComponent<Linked>()->other = parts[(i + 7) % parts.size()];
    for (auto _ : state) {
        GameObject* clone = Instantiate(root);
        Destroy(clone);
        engine.Frame(1.0f / 60.0f);  // the destroy happens at the end of the frame
    }
}
BENCHMARK(BM_CloneAndDestroyTwentyObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
