// One fixed step of the game's own path: N objects with collider components
// (boxes and circles), each moved by a component's FixedUpdate, then the
// physics system poses every live collider from its object's world
// transform, steps and delivers the contacts that began. Compare with
// BM_StepMovingTriggers, the physics world alone.
#include <benchmark/benchmark.h>

#include <cmath>

#include "benchmarks/physics/allocation_counter.h"
#include "platform/core/class_registry.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/physics_system.h"

namespace snip::bench {
namespace {

constexpr float kCell = 60, kSize = 40, kSwing = 15;

// Circles its grid cell, so neighbours now and then swing into each other.
class Swinger : public Component {
public:
    static void Describe(ClassBuilder<Swinger>&) {}
    void FixedUpdate() override {
        phase += 0.05f;
        Object().SetLocalPosition({home.x + kSwing * std::cos(phase), home.y + kSwing * std::sin(phase), 0});
    }
    void OnTriggerEnter2D(SceneObject&) override { ++contacts; }
    Vec2 home;
    float phase = 0;
    int contacts = 0;
};

const ClassRegistry& Registry() {
    static ClassRegistry r = [] {
        ClassRegistry reg;
        RegisterPhysicsComponents(reg);
        reg.Add<Swinger>("Swinger");
        return reg;
    }();
    return r;
}

void BM_SystemStepMovingColliders(benchmark::State& state) {
    ProjectSettings settings;
    settings.buildScenes = {"Bench"};
    settings.fixedStep = 1.0 / 60;  // one fixed step per frame
    PhysicsSystem physics;
    World world(settings, Registry());
    world.AddSystem(&physics);
    world.SetService(&physics);
    const int n = static_cast<int>(state.range(0));
    const int columns = static_cast<int>(std::ceil(std::sqrt(n * 16.0 / 9.0)));
    for (int i = 0; i < n; ++i) {
        SceneObject& o = *world.CreateObject("piece", nullptr);
        auto* s = world.AddComponent<Swinger>(o);
        s->home = {kCell * static_cast<float>(i % columns), kCell * static_cast<float>(i / columns)};
        s->phase = static_cast<float>(static_cast<uint32_t>(i) * 2654435761u % 1000u) * 0.00628f;
        if (i % 2 == 0) world.AddComponent<BoxCollider2D>(o)->SetSize({kSize, kSize * 0.6f});
        else world.AddComponent<CircleCollider2D>(o)->radius = kSize * 0.5f;
    }
    for (int frame = 0; frame < 200; ++frame) world.Tick(1.0 / 60);
    auto contacts = [&] {
        long total = 0;
        world.VisitPresent([&](SceneObject& o) { total += o.Get<Swinger>()->contacts; });
        return total / 2;  // each contact reaches both objects
    };
    const long contactsBefore = contacts();
    const uint64_t before = AllocationCount();
    for (auto _ : state) world.Tick(1.0 / 60);
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["begun_per_step"] =
        benchmark::Counter(static_cast<double>(contacts() - contactsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SystemStepMovingColliders)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snip::bench
