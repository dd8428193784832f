// One fixed step of N trigger colliders, every one moved each step, laid out
// on a grid at about the canvas' density so that neighbours drift in and out
// of each other (at 1,000, about ten contacts begin each step).
#include "benchmarks/physics/allocation_counter.h"
#include "platform/physics/physics_world.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace snip::bench {
namespace {

constexpr float kCell = 60;    // grid spacing, canvas units
constexpr float kSize = 40;    // collider size
constexpr float kSwing = 15;   // each collider circles its cell by this much
constexpr float kStep = 1.0f / 60.0f;

struct Crowd {
    explicit Crowd(int n) : columns(static_cast<int>(std::ceil(std::sqrt(n * 16.0 / 9.0)))) {
        for (int i = 0; i < n; ++i) {
            ColliderShape shape;
            if (i % 2 == 0) {
                shape.kind = ColliderShape::Box;
                shape.width = kSize;
                shape.height = kSize * 0.6f;
            } else {
                shape.kind = ColliderShape::Circle;
                shape.radius = kSize * 0.5f;
            }
            ids.push_back(world.Add(static_cast<uint64_t>(i + 1), shape));
            // A scrambled phase, so neighbours now and then swing into each other.
            phases.push_back(static_cast<float>(static_cast<uint32_t>(i) * 2654435761u % 1000u) * 0.00628f);
        }
    }

    void Move(int frame) {
        for (size_t i = 0; i < ids.size(); ++i) {
            const float phase = 0.05f * static_cast<float>(frame) + phases[i];
            const float x = kCell * static_cast<float>(i % columns) + kSwing * std::cos(phase);
            const float y = kCell * static_cast<float>(i / columns) + kSwing * std::sin(phase);
            world.SetPose(ids[i], x, y, 10.0f * phase, 1, 1);
        }
    }

    PhysicsWorld world;
    const size_t columns;
    std::vector<ColliderId> ids;
    std::vector<float> phases;
};

void BM_StepMovingTriggers(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    int frame = 0;
    // Warm up past one full swing so every vector has reached its size.
    for (; frame < 200; ++frame) {
        crowd.Move(frame);
        crowd.world.Step(kStep);
    }
    uint64_t begun = 0;
    const uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        crowd.Move(frame++);
        begun += crowd.world.Step(kStep).size();
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["begun_per_step"] = static_cast<double>(begun) / steps;
    state.counters["allocs_per_step"] = static_cast<double>(AllocationCount() - allocationsBefore) / steps;
}
BENCHMARK(BM_StepMovingTriggers)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snip::bench
