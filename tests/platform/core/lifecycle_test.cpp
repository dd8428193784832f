// The order of callbacks written down in platform/core/lifecycle.md.
#include <gtest/gtest.h>

#include "tests/platform/core/recorder.h"

namespace snip::test {
namespace {

using Lines = std::vector<std::string>;

// One row of the table: a scene, something done to it, and the exact calls that must follow. The
// lists are compared whole, so an extra call fails a case just as a missing one does.
struct LifecycleCase {
    const char* what;
    const char* scene;                       // scene "A"
    std::function<void(WorldFixture&)> act;  // after the scene has loaded and run one frame
    Lines expected;                          // calls recorded during act
};

// Holds each starting state at once. After loading and one frame, P and C1's first recorder have
// started, C1's second is awake but disabled, and C2's has not even woken.
const char* kTree = R"({"objects":[
  {"name":"P","components":[{"class":"Recorder"}],"children":[
    {"name":"C1","components":[{"class":"Recorder"},{"class":"Recorder","enabled":false}]},
    {"name":"C2","active":false,"components":[{"class":"Recorder"}]}]}]})";

// The index counts recorders only, so 1 on P/C1 is the disabled one. The path must name an object
// that can still be found, because the result of the lookup is used unchecked.
Recorder& Rec(WorldFixture& f, const char* path, int index = 0) {
    int seen = 0;
    for (auto& c : f.world->FindByPath(path)->Components())
        if (auto* r = dynamic_cast<Recorder*>(c.get()); r && seen++ == index) return *r;
    throw std::runtime_error("no recorder");
}

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, CallsInDocumentedOrder) {
    const LifecycleCase& c = GetParam();
    WorldFixture f;
    f.WriteScene("A", c.scene);
    f.WriteScene("B", R"({"objects":[{"name":"N","components":[{"class":"Recorder"}]}]})");
    ASSERT_TRUE(f.world->LoadSceneNow("A"));
    // Lets the pending Start calls run, so that clearing the list leaves only what the action
    // itself causes.
    f.Frames(1);
    Calls().clear();
    c.act(f);
    EXPECT_EQ(Calls(), c.expected) << c.what;
}

// Recorders on one object share its name, so C1.OnDestroy twice means both of C1's. How often a
// call appears tells the states apart: a disabled recorder gets Awake and OnDestroy without
// OnEnable or OnDisable, and one that never woke, like C2's, gets nothing when its tree is
// destroyed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Lifecycle,
    ::testing::Values(
        LifecycleCase{"scene load: parents first, Awake+OnEnable per component, Start next frame", kTree,
                      [](WorldFixture& f) {
                          // Loading the running scene again replaces it, so the old tree is taken
                          // down first. All OnDisable calls come before the first OnDestroy, and
                          // only then does the new tree wake.
                          f.world->LoadSceneNow("A");
                          // A marker in the list, so that the expected order also shows which
                          // calls had to wait for the next frame.
                          Calls().push_back("--frame");
                          f.Frames(1);
                      },
                      {"P.OnDisable", "C1.OnDisable", "P.OnDestroy", "C1.OnDestroy", "C1.OnDestroy", "P.Awake",
                       "P.OnEnable", "C1.Awake", "C1.OnEnable", "C1.Awake", "--frame", "P.Start", "C1.Start"}},
        LifecycleCase{"first activation of an inactive child", kTree,
                      [](WorldFixture& f) {
                          f.world->FindByPath("P/C2")->SetActive(true);
                          Calls().push_back("--frame");
                          f.Frames(1);
                      },
                      {"C2.Awake", "C2.OnEnable", "--frame", "C2.Start"}},
        LifecycleCase{"deactivating a parent disables the subtree, parent first", kTree,
                      [](WorldFixture& f) { f.world->FindByPath("P")->SetActive(false); },
                      {"P.OnDisable", "C1.OnDisable"}},
        LifecycleCase{"reactivation runs OnEnable only (no second Awake or Start)", kTree,
                      [](WorldFixture& f) {
                          f.world->FindByPath("P")->SetActive(false);
                          f.world->FindByPath("P")->SetActive(true);
                          // Two frames give a wrongly repeated Start time to show up.
                          f.Frames(2);
                      },
                      {"P.OnDisable", "C1.OnDisable", "P.OnEnable", "C1.OnEnable"}},
        LifecycleCase{"a disabled component wakes but starts only once enabled", kTree,
                      [](WorldFixture& f) {
                          f.Frames(1);
                          // Its Awake already ran when the scene loaded, so only OnEnable and, in
                          // the next frame, Start remain.
                          Rec(f, "P/C1", 1).SetEnabled(true);
                          Calls().push_back("--frame");
                          f.Frames(1);
                      },
                      {"C1.OnEnable", "--frame", "C1.Start"}},
        LifecycleCase{"destroy is deferred to the end of the frame and runs OnDisable then OnDestroy", kTree,
                      [](WorldFixture& f) {
                          auto& p = Rec(f, "P");
                          // The update asks for the destruction of its own object. P.Update comes
                          // first in the expected list because the object stays whole until the
                          // frame's updates are over.
                          p.onUpdate = [](Recorder& r) {
                              r.Note("Update");
                              r.GetWorld().Destroy(&r.Object());
                              r.onUpdate = nullptr;
                          };
                          f.Frames(2);
                      },
                      {"P.Update", "P.OnDisable", "C1.OnDisable", "P.OnDestroy", "C1.OnDestroy", "C1.OnDestroy"}},
        LifecycleCase{"an object deactivated by an earlier sibling's Awake is skipped", R"({"objects":[
              {"name":"R","active":false,"children":[
                {"name":"X","components":[{"class":"Recorder"}]},
                {"name":"Y","components":[{"class":"Recorder"}]}]}]})",
                      [](WorldFixture& f) {
                          // R is inactive, so X has not woken yet and the handler is in place in
                          // time. X wakes before Y, and Y is switched off before its turn, so Y
                          // gets neither Awake nor OnEnable.
                          Rec(f, "R/X").onAwake = [](Recorder& r) {
                              r.GetWorld().FindByPath("R/Y")->SetActive(false);
                          };
                          f.world->FindByPath("R")->SetActive(true);
                      },
                      {"X.Awake", "X.OnEnable"}},
        LifecycleCase{"objects destroyed in Awake get no OnEnable and no Start, but OnDestroy", R"({"objects":[
              {"name":"S","components":[{"class":"Recorder"},{"class":"Recorder"}]}]})",
                      [](WorldFixture& f) {
                          // Both recorders woke and were enabled at load, which accounts for the
                          // two OnDisable calls at the start. Switching the object off and on
                          // gives the handler an OnEnable to act in.
                          f.world->FindByPath("S")->SetActive(false);
                          // The object is destroyed between its two components' turns. The second
                          // recorder is never enabled again and so gets no further OnDisable,
                          // while both still get OnDestroy.
                          Rec(f, "S").onEnable = [](Recorder& r) { r.GetWorld().Destroy(&r.Object()); };
                          f.world->FindByPath("S")->SetActive(true);
                          f.Frames(1);
                      },
                      {"S.OnDisable", "S.OnDisable", "S.OnEnable", "S.OnDisable", "S.OnDestroy", "S.OnDestroy"}},
        LifecycleCase{"switched on again from its own OnDisable, the object still ends inactive", kTree,
                      [](WorldFixture& f) {
                          // Asks for activation in the middle of the deactivation. C1 is still
                          // disabled afterwards and no OnEnable follows, so the outer call wins.
                          Rec(f, "P").onDisable = [](Recorder& r) { r.Object().SetActive(true); };
                          f.world->FindByPath("P")->SetActive(false);
                          Rec(f, "P").onDisable = nullptr;
                          // Adds a line that no expected list contains, which turns a wrong final
                          // state into a failed comparison.
                          if (f.world->FindByPath("P")->ActiveInHierarchy()) Calls().push_back("P still active");
                      },
                      {"P.OnDisable", "C1.OnDisable"}},
        LifecycleCase{"a component added while its object is destroyed is refused", kTree,
                      [](WorldFixture& f) {
                          Rec(f, "P/C1").onDestroy = [](Recorder& r) {
                              // A refused component comes back as null. An accepted one would add
                              // a line here and fail the case.
                              if (r.GetWorld().AddComponent<Recorder>(r.Object())) Calls().push_back("added");
                              r.onDestroy = nullptr;
                          };
                          f.world->Destroy(f.world->FindByPath("P"));
                          f.Frames(1);
                      },
                      {"P.OnDisable", "C1.OnDisable", "P.OnDestroy", "C1.OnDestroy", "C1.OnDestroy"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Lifecycle, FrameOrderIsInputFixedUpdateSequencesLateRender) {
    // Stands in for the engine's systems by noting when each stage reaches it. It is declared
    // before the fixture and so outlives the world, which holds its address.
    struct Probe : WorldSystem {
        void BeginFrame(World&) override { Calls().push_back("input"); }
        void FixedStep(World&, double) override { Calls().push_back("physics"); }
        void LateUpdate(World&, double) override { Calls().push_back("late"); }
        void Render(World&) override { Calls().push_back("render"); }
    } probe;
    WorldFixture f;
    f.WriteScene("A", R"({"objects":[{"name":"R","components":[{"class":"Recorder"}]}]})");
    ASSERT_TRUE(f.world->LoadSceneNow("A"));
    f.world->AddSystem(&probe);
    auto& r = Rec(f, "R");
    r.recordUpdates = true;
    r.onStart = [](Recorder& self) {
        // The lambda captures nothing and takes the recorder as a parameter. The lambda itself is
        // gone once the call returns, so a capture would dangle when the coroutine resumes, while
        // parameters are kept in the coroutine's own frame.
        self.StartSequence([](Recorder& me) -> Sequence {
            for (;;) {
                co_await NextFrame();
                me.Note("sequence");
            }
        }(self));
    };
    // Also runs Start, which begins the sequence. Those first calls are cleared, and 0.001 s stays
    // in the accumulator for the next tick.
    f.world->Tick(0.021);  // one fixed step of 0.02
    Calls().clear();
    f.world->Tick(0.019);  // accumulator 0.001 + 0.019 = one step
    EXPECT_EQ(Calls(), (Lines{"input", "R.FixedUpdate", "physics", "R.Update", "R.sequence", "late", "render"}));
    Calls().clear();
    // Physics and FixedUpdate drop out together, while the rest of the order stays the same.
    f.world->Tick(0.005);  // no fixed step this frame
    EXPECT_EQ(Calls(), (Lines{"input", "R.Update", "R.sequence", "late", "render"}));
}

TEST(Lifecycle, FixedStepsAreCappedPerFrameAndFollowTimeScale) {
    WorldFixture f;
    f.WriteScene("A", R"({"objects":[{"name":"R","components":[{"class":"Recorder"}]}]})");
    ASSERT_TRUE(f.world->LoadSceneNow("A"));
    Rec(f, "R").recordUpdates = true;
    f.Frames(1);
    // Counts only FixedUpdate, because the list also holds the other calls that recordUpdates
    // turns on.
    auto fixedCount = [] { return std::count(Calls().begin(), Calls().end(), "R.FixedUpdate"); };
    Calls().clear();
    f.world->Tick(1.0);  // 50 steps due, capped
    EXPECT_EQ(fixedCount(), 5);
    Calls().clear();
    // Had the other 45 steps been kept, this tick would have reached the cap of 5 again.
    f.world->Tick(0.02);  // backlog dropped: exactly one step
    EXPECT_EQ(fixedCount(), 1);
    Calls().clear();
    f.world->SetTimeScale(0);
    // Half a second at scale 0 adds nothing to the accumulator, so no step falls due and the
    // frame's delta is 0 too.
    f.world->Tick(0.5);
    EXPECT_EQ(fixedCount(), 0);
    EXPECT_DOUBLE_EQ(f.world->DeltaTime(), 0);
}

TEST(Lifecycle, DestroyedObjectsVanishFromLookupsAtOnce) {
    WorldFixture f;
    f.WriteScene("A", kTree);
    ASSERT_TRUE(f.world->LoadSceneNow("A"));
    // Taken before the destruction, because no lookup will return the object afterwards.
    SceneObject* c1 = f.world->FindByPath("P/C1");
    f.world->Destroy(f.world->FindByPath("P"));
    EXPECT_EQ(f.world->FindByPath("P"), nullptr);
    // C1 and C2 carry recorders as well, so finding none shows that the whole subtree is hidden,
    // not just P.
    EXPECT_EQ(f.world->FindFirst<Recorder>(true), nullptr);
    // The object is marked but not yet freed, so it may still be asked. After the next frame only
    // its address is handed to Alive, and it is not read through here.
    EXPECT_TRUE(c1->Destroyed());
    f.Frames(1);
    EXPECT_FALSE(f.world->Alive(c1));
    EXPECT_TRUE(f.world->Roots().empty());
}

}  // namespace
}  // namespace snip::test

namespace snip::test {
namespace {

using Lines = std::vector<std::string>;

TEST(Lifecycle, ASceneLoadedDuringAFrameStartsBeforeItIsDrawn) {
    struct Probe : WorldSystem {
        void Render(World&) override { Calls().push_back("render"); }
    } probe;
    WorldFixture f;
    f.WriteScene("A", R"({"objects":[{"name":"R","components":[{"class":"Recorder"}]}]})");
    f.WriteScene("B", R"({"objects":[{"name":"N","components":[{"class":"Recorder"}]}]})");
    ASSERT_TRUE(f.world->LoadSceneNow("A"));
    f.world->AddSystem(&probe);
    f.Frames(1);
    Calls().clear();
    f.world->LoadScene("B");
    // A single frame must take R down, wake N, start it and only then draw. If N.Start waited for
    // the following frame, the scene would be drawn once before it had started.
    f.Frames(1);
    EXPECT_EQ(Calls(), (Lines{"R.OnDisable", "R.OnDestroy", "N.Awake", "N.OnEnable", "N.Start", "render"}));
}

}  // namespace
}  // namespace snip::test
