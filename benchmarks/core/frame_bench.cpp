// Cost of one frame of the world loop: active objects whose component does
// nothing, a large inactive subtree (which must cost nothing), running
// sequences, and the frame that frees a left scene's objects.
#include <benchmark/benchmark.h>

#include "platform/core/class_registry.h"
#include "platform/core/world.h"

namespace snip {
namespace {

class Idle : public Component {
public:
    static void Describe(ClassBuilder<Idle>&) {}
    void Update() override {}
};

const ClassRegistry& Registry() {
    static ClassRegistry r = [] {
        ClassRegistry reg;
        reg.Add<Idle>("Idle");
        return reg;
    }();
    return r;
}

ProjectSettings Settings() {
    ProjectSettings s;
    s.buildScenes = {"Bench"};
    return s;
}

// Adds count objects directly under parent, each with one Idle; a null parent is passed straight
// on to CreateObject.
void Populate(World& w, SceneObject* parent, int count) {
    for (int i = 0; i < count; ++i) w.AddComponent<Idle>(*w.CreateObject("o", parent));
}

void BM_FrameActiveObjects(benchmark::State& state) {
    World w(Settings(), Registry());
    Populate(w, nullptr, static_cast<int>(state.range(0)));
    // One tick off the clock, so work done only on the first frame after the objects are made
    // isn't measured.
    w.Tick(1.0 / 60);
    for (auto _ : state) w.Tick(1.0 / 60);
    state.SetLabel(std::to_string(state.range(0)) + " active objects");
}
BENCHMARK(BM_FrameActiveObjects)->Arg(1000)->Arg(10000);

void BM_FrameWithInactiveSubtree(benchmark::State& state) {
    World w(Settings(), Registry());
    Populate(w, nullptr, 1000);
    SceneObject* hidden = w.CreateObject("Hidden");
    // Switched off before it is filled, so its children are created under a parent that is already
    // inactive.
    hidden->SetActive(false);
    Populate(w, hidden, static_cast<int>(state.range(0)));
    w.Tick(1.0 / 60);
    for (auto _ : state) w.Tick(1.0 / 60);
    state.SetLabel("1000 active + " + std::to_string(state.range(0)) + " inactive");
}
// The run with 0 is the baseline: the 100000 run should take about the same time if inactive
// objects cost nothing.
BENCHMARK(BM_FrameWithInactiveSubtree)->Arg(0)->Arg(100000);

// Never finishes by itself, so the number of running sequences doesn't fall while frames are
// measured.
Sequence Forever(double wait) {
    for (;;) co_await Wait(wait);
}

void BM_FrameRunningSequences(benchmark::State& state) {
    World w(Settings(), Registry());
    SceneObject* o = w.CreateObject("Owner");
    Idle* owner = w.AddComponent<Idle>(*o);
    // Waits cycle through 1/60, 2/60 and 3/60 s as i goes 0, 1, 2, so the sequences don't all
    // share one period.
    for (int i = 0; i < state.range(0); ++i) owner->StartSequence(Forever(1.0 / 60 * (1 + i % 3)));
    w.Tick(1.0 / 60);
    for (auto _ : state) w.Tick(1.0 / 60);
    state.SetLabel(std::to_string(state.range(0)) + " sequences");
}
BENCHMARK(BM_FrameRunningSequences)->Arg(1000);

// A stage scene holds about 1,800 objects; the frame of the switch back to
// the menu frees them all.
void BM_FrameDestroyingAScene(benchmark::State& state) {
    World w(Settings(), Registry());
    for (auto _ : state) {
        state.PauseTiming();
        SceneObject* scene = w.CreateObject("Scene");
        // For 1800 this makes 180 groups of ten objects, the group and its nine children; the
        // scene root is one more.
        for (int i = 0; i < state.range(0) / 10; ++i) {
            SceneObject* group = w.CreateObject("group", scene);
            Populate(w, group, 9);
            w.AddComponent<Idle>(*group);
        }
        w.Tick(1.0 / 60);
        // Destroy is called with the timer paused, so only the tick after it is measured.
        w.Destroy(scene);
        state.ResumeTiming();
        w.Tick(1.0 / 60);
    }
    state.SetLabel(std::to_string(state.range(0)) + " objects freed");
}
BENCHMARK(BM_FrameDestroyingAScene)->Arg(1800)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snip
