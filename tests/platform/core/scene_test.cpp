// Scene loads: replacing the current scene, survivors, the build list and look-ups.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/singleton.h"
#include "platform/device/log.h"
#include "tests/platform/core/recorder.h"

namespace snip::test {
namespace {

// Both scenes hold a Keeper, labelled "first" in A and "copy" in B, so a test can tell which of
// the two a look-up found.
struct SceneFixture : ::testing::Test {
    SceneFixture() {
        f.WriteScene("A", R"({"objects":[
            {"name":"Keeper","components":[{"class":"Recorder","label":"first"}]},
            {"name":"Local","components":[{"class":"Recorder"}]}]})");
        f.WriteScene("B", R"({"objects":[{"name":"Keeper","components":[{"class":"Recorder","label":"copy"}]},
            {"name":"Other","components":[{"class":"Recorder"}]}]})");
    }
    WorldFixture f;
    LogCapture log;
};

TEST_F(SceneFixture, ALoadReplacesTheSceneAndKeepsSurvivors) {
    ASSERT_TRUE(f.world->LoadSceneNow("A"));
    f.world->DontDestroyOnLoad(f.world->FindByPath("Keeper"));
    // The file does not set this count, so finding 7 after the switch proves the same object lived
    // on and was not read again.
    f.world->FindByPath("Keeper")->Get<Recorder>()->count = 7;
    // This only asks for the switch; LoadSceneNow above makes it before returning.
    f.world->LoadScene("B");
    EXPECT_EQ(f.world->SceneName(), "A");  // applied at the end of the frame
    f.Frames(1);
    EXPECT_EQ(f.world->SceneName(), "B");
    EXPECT_EQ(f.world->FindByPath("Local"), nullptr);
    ASSERT_NE(f.world->FindByPath("Other"), nullptr);
    // The survivor comes first in look-ups, ahead of the new scene's objects of the same name.
    SceneObject* keeper = f.world->FindByPath("Keeper");
    EXPECT_EQ(keeper->Get<Recorder>()->label, "first");
    EXPECT_EQ(keeper->Get<Recorder>()->count, 7);
    EXPECT_EQ(f.world->FindFirst<Recorder>()->label, "first");
    // Build indices count from 0 in the order of the build list, so B, the second scene, is 1.
    EXPECT_EQ(f.world->SceneBuildIndex(), 1);
}

TEST_F(SceneFixture, LoadByBuildIndex) {
    ASSERT_TRUE(f.world->LoadSceneNow("A"));
    f.world->LoadScene(1);
    f.Frames(1);
    EXPECT_EQ(f.world->SceneName(), "B");
}

// The message in logged is matched as a substring, so a case may give only the telling part of it.
struct BadLoad {
    const char* what;
    std::function<void(World&)> load;
    const char* logged;
};

// SceneFixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SceneLoadRefused : public SceneFixture, public ::testing::WithParamInterface<BadLoad> {};

TEST_P(SceneLoadRefused, LogsAndKeepsTheCurrentSceneRunning) {
    ASSERT_TRUE(f.world->LoadSceneNow("A"));
    f.Frames(1);
    // B is spoiled only after A is running. The unknown class is the one problem that the last
    // case expects to be counted.
    f.WriteScene("B", R"({"objects":[{"name":"X","components":[{"class":"Nope"}]}]})");
    GetParam().load(*f.world);
    // A refused request is handled at the end of a frame like a good one, so one frame must run
    // before the log and the scene are checked.
    f.Frames(1);
    EXPECT_EQ(f.world->SceneName(), "A");
    EXPECT_NE(f.world->FindByPath("Local"), nullptr);
    EXPECT_TRUE(f.world->FindByPath("Local")->ActiveInHierarchy());
    EXPECT_TRUE(log.ContainsSubstring(GetParam().logged)) << GetParam().what;
}

// The build holds two scenes, with indices 0 and 1, so 5 and -1 miss it on either side.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoadRefused,
    ::testing::Values(
        BadLoad{"a name the build does not hold", [](World& w) { w.LoadScene("Nowhere"); },
                "Scene load failed: \"Nowhere\" is not in the build (\"A\", \"B\"); staying in \"A\""},
        BadLoad{"an index outside the build", [](World& w) { w.LoadScene(5); },
                "Scene load failed: build index 5 is not in the build (it holds 2 scenes); staying in \"A\""},
        BadLoad{"a negative index", [](World& w) { w.LoadScene(-1); }, "build index -1 is not in the build"},
        BadLoad{"a scene file with problems", [](World& w) { w.LoadScene("B"); },
                "Scene load failed: \"B\" has 1 problem(s); staying in \"A\""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A class under the persistent-singleton rule, as the game's managers use it.
class Manager : public Component {
public:
    // Shared by all worlds in the process, so it must be null again once a world ends, or the next
    // one would find a pointer to a freed component.
    static Manager* Instance;
    static void Describe(ClassBuilder<Manager>& c) { c.Field("value", &Manager::value); }
    void Awake() override { KeepFirstInstance(this, Instance); }
    // Copies are destroyed too, and their going must leave Instance on the first; the test checks
    // this after each later load.
    void OnDestroy() override { ReleaseInstance(this, Instance); }
    int value = 0;
};
Manager* Manager::Instance = nullptr;

TEST(Singleton, TheFirstLivesOnAndACopyRemovesItself) {
    // Static, so it outlives the world below that is built with it.
    static ClassRegistry reg = [] {
        ClassRegistry r;
        r.Add<Recorder>("Recorder");
        r.Add<Manager>("Manager");
        return r;
    }();
    // The process id keeps test processes running at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("snip-singleton-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is loaded. M sits below Root to show what happens to the parent of a survivor.
    std::ofstream(dir / "A.json") << R"({"objects":[{"name":"Root","children":[
        {"name":"M","components":[{"class":"Manager","value":1}]}]}]})";
    // One copy is a root and the other a child of Holder, so removal is tried at both depths.
    std::ofstream(dir / "B.json") << R"({"objects":[{"name":"M","components":[{"class":"Manager","value":2}]},
        {"name":"Holder","children":[{"name":"M2","components":[{"class":"Manager","value":3}]}]},
        {"name":"Probe","components":[{"class":"Recorder"}]}]})";
    ProjectSettings s;
    s.buildScenes = {"A", "B"};
    s.scenesFolder = dir;
    {
        World w(s, reg);
        ASSERT_TRUE(w.LoadSceneNow("A"));
        Manager* first = Manager::Instance;
        ASSERT_NE(first, nullptr);
        // The file says 1, so 42 later shows that this very object was kept.
        first->value = 42;
        ASSERT_TRUE(w.LoadSceneNow("B"));
        // The copy is gone for look-ups at once, and freed at the end of the frame.
        EXPECT_EQ(Manager::Instance, first);
        EXPECT_EQ(w.FindFirst<Manager>(), first);
        w.Tick(1.0 / 60);
        int managers = 0;
        // Each object with a Manager adds 1 and the others add 0.
        w.VisitPresent([&](SceneObject& o) { managers += o.Get<Manager>() != nullptr; });
        EXPECT_EQ(managers, 1);
        EXPECT_EQ(first->value, 42);
        EXPECT_EQ(first->Object().Path(), "Root/M");  // its whole root survives
        ASSERT_TRUE(w.LoadSceneNow("A"));
        w.Tick(1.0 / 60);
        EXPECT_EQ(Manager::Instance, first);
        // A copy's removal keeps nothing else of its scene: the tree it sat in goes with the load.
        std::vector<std::string> roots;
        // Objects marked destroyed can still be in the list of roots, so they are skipped.
        for (auto& r : w.Roots())
            if (!r->Destroyed()) roots.push_back(r->Name());
        EXPECT_EQ(roots, (std::vector<std::string>{"Root", "Root"}));  // the survivor's and scene A's own
    }
    EXPECT_EQ(Manager::Instance, nullptr);  // cleared when the world ends
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace snip::test
