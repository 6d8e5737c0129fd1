// Frame-loop overhead of the engine: 10,000 updating components and a trigger pair
// that starts overlapping every other fixed step. Reports the time per component
// per frame and the heap allocations made by a steady frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "support/HeapAllocations.h"

namespace {
using namespace tw;

// Both callbacks do a single addition, so the time measured is nearly all the engine's cost of
// calling them.
class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
    void FixedUpdate() override { angle -= 0.5f; }
};

// Flips between x = 0 and x = 5 on successive fixed steps. The target sits at the origin and both
// radii are 0.5, so the spheres overlap at 0 and are clear of each other at 5.
class Shuttle : public Component {
public:
    int enters = 0;
    bool inside = false;
    void FixedUpdate() override {
        inside = !inside;
        transform()->SetLocalPosition({inside ? 0.0f : 5.0f, 0, 0});
    }
    void OnTriggerEnter(Collider&) override { ++enters; }
};

void BM_FrameLoop(benchmark::State& state) {
    EngineDesc desc = EngineDesc::Defaults();
    desc.preferences = false;
    desc.userInterface = false;
    if (std::string error; Engine::Setup(std::move(desc), error) != Engine::SetupResult::Started) std::abort();
    const int count = static_cast<int>(state.range(0));
    SceneManager::RegisterScene("Bench", [count] {
        for (int i = 0; i < count; ++i) GameObject::Create("c")->AddComponent<Spinner>();
        GameObject* mover = GameObject::Create("mover");
        Collider::AddSphere(mover, {0, 0, 0}, 0.5f)->moving = true;
        mover->AddComponent<Shuttle>();
        Collider::AddSphere(GameObject::Create("target"), {0, 0, 0}, 0.5f);
    });
    SceneManager::LoadSceneNow("Bench");
    // Kept out of the counters, so one-time work in the first frames does not count as steady
    // cost.
    for (int i = 0; i < 10; ++i) Engine::Step(1.0f / 60.0f);  // warm-up: starts, buffers

    long long allocations = 0;
    long long frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        // Read before the clock starts and again after it stops, so counting stays out of the
        // timed span.
        const long long before = HeapAllocations();
        const auto start = std::chrono::steady_clock::now();
        Engine::Step(1.0f / 60.0f);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += HeapAllocations() - before;
        ++frames;
    }
    // The whole step is divided by the spinners alone, trigger pair included: a 1 ms frame with
    // 10,000 of them gives 100 ns.
    state.counters["ns_per_component"] = seconds * 1e9 / (static_cast<double>(frames) * count);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // The library may call this function again with more iterations, and each call sets up its own
    // engine.
    Engine::Shutdown();
}
BENCHMARK(BM_FrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
