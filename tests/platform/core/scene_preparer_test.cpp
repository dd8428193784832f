// Scenes prepared ahead on the worker thread: a prepared scene loads the same
// objects, in the same order of callbacks, and reports the same problems as
// one loaded cold; files changed after they were read are read again.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/core/scene_preparer.h"
#include "platform/device/log.h"
#include "tests/platform/core/recorder.h"

namespace snip::test {
namespace {

void Write(const std::filesystem::path& dir, const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((dir / relative).parent_path());
    std::ofstream(dir / relative) << text;
}

// A scene of templates, vars, a repeat, a stage file, references within it
// and to a survivor, inactive parts and a disabled component.
void WriteRichScene(const std::filesystem::path& dir) {
    Write(dir, "A.json", R"({"objects":[{"name":"Keeper","components":[{"class":"Recorder","label":"kept"}]}]})");
    Write(dir, "B.json", R"({
      "templates": {"dot": {"name": "Dot", "components": [{"class": "Recorder", "label": "dot ${n}", "count": "${i}"}]}},
      "objects": [
        {"name": "Canvas", "tag": "Ui", "rect": {"stretch": true}, "children": [
          {"name": "Line", "children": [{"repeat": {"template": "dot", "count": 3, "path": [[0, 0], [20, 0]]}}]},
          {"file": "B/Stage.json"},
          {"name": "Off", "active": false, "components": [{"class": "Recorder", "label": "off"}]}]},
        {"name": "Root", "position": [1, 2, 3], "scale": 2, "components": [
          {"class": "Recorder", "target": "Canvas/Stage/Inner", "peer": "Keeper", "list": [1, 2]},
          {"class": "Recorder", "enabled": false, "tint": "#ff000080"}]}]})");
    Write(dir, "B/Stage.json", R"({
      "templates": {"own": {"name": "Inner", "components": [{"class": "Recorder", "speed": 1.5}]}},
      "objects": [{"name": "Stage", "rotation": 30, "children": [{"template": "own"}]}]})");
}

struct Played {
    std::vector<std::string> objects, calls, log;
    bool loaded = false;
};

// Frames until the prepared scene is made (the worker reads it meanwhile); false if it never is.
bool FramesUntilStaged(WorldFixture& f) {
    for (int i = 0; i < 5000 && !f.world->SceneStaged(); ++i) {
        f.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return f.world->SceneStaged();
}

enum class Ahead { Cold, Prepared, Staged };

// Loads A, keeps its Keeper, then loads B: cold, prepared (however far the
// worker got in two frames), or made in full before the load.
Played PlayB(Ahead ahead, const std::function<void(const std::filesystem::path&)>& write) {
    WorldFixture f;
    write(f.dir);
    LogCapture log;
    EXPECT_TRUE(f.EnterAKeepingKeeper());
    if (ahead != Ahead::Cold) f.world->PrepareScene("B");
    f.Frames(2);
    if (ahead == Ahead::Staged) {
        EXPECT_TRUE(FramesUntilStaged(f));
    }
    f.world->LoadScene("B");
    f.Frames(2);
    Played r;
    r.loaded = f.world->SceneName() == "B";
    r.objects = DescribeObjects(*f.world);
    r.calls = Calls();
    r.log = LogWithout(log, f.dir.string());
    return r;
}

TEST(ScenePreparer, APreparedSceneLoadsAsOneLoadedCold) {
    const Played cold = PlayB(Ahead::Cold, WriteRichScene);
    ASSERT_TRUE(cold.loaded);
    for (Ahead ahead : {Ahead::Prepared, Ahead::Staged}) {
        const Played prepared = PlayB(ahead, WriteRichScene);
        ASSERT_TRUE(prepared.loaded);
        EXPECT_EQ(prepared.objects, cold.objects);
        EXPECT_EQ(prepared.calls, cold.calls);
        EXPECT_EQ(prepared.log, cold.log);
    }
    // The scene is whole: the repeat, the stage file and the references are there.
    EXPECT_EQ(cold.objects.size(), 10u);  // the survivor and nine of B
    EXPECT_NE(std::find(cold.calls.begin(), cold.calls.end(), "Inner.Awake"), cold.calls.end());
}

TEST(ScenePreparer, AProblemIsReportedAsByAColdLoad) {
    struct Case {
        const char* what;
        const char* scene;
        const char* stage;  // B/Stage.json, or null for none
        const char* line;   // one line the load must log
    };
    const Case cases[] = {
        {"a field of a stage file", R"({"objects":[{"file":"B/Stage.json"}]})",
         R"({"objects":[{"name":"S","components":[{"class":"Recorder","count":"many"}]}]})",
         "/B/Stage.json:/objects/0/components/0/count: expected "},
        {"a missing stage file", R"({"objects":[{"name":"X"},{"file":"B/Stage.json"}]})", nullptr,
         "/B/Stage.json:: no stage file here (a regular file was expected) (placed by "},
        {"a stage file that is not JSON", R"({"objects":[{"file":"B/Stage.json"}]})", "{\"objects\": [",
         "/B/Stage.json:: not valid JSON: "},
        {"the scene's own JSON", R"({"objects":[)", nullptr, "/B.json:: not valid JSON: "},
        {"an unknown class before a bad reference",
         R"({"objects":[{"name":"X","components":[{"class":"Nope"},{"class":"Recorder","target":"Nowhere"}]}]})",
         nullptr, "/B.json:/objects/0/components/0/class: unknown component class \"Nope\"; known classes: Recorder"},
    };
    for (const Case& c : cases) {
        auto write = [&](const std::filesystem::path& dir) {
            Write(dir, "A.json", R"({"objects":[{"name":"Keeper"}]})");
            Write(dir, "B.json", c.scene);
            if (c.stage) Write(dir, "B/Stage.json", c.stage);
        };
        const Played cold = PlayB(Ahead::Cold, write);
        for (Ahead ahead : {Ahead::Prepared, Ahead::Staged}) {
            const Played prepared = PlayB(ahead, write);
            EXPECT_FALSE(prepared.loaded) << c.what;
            EXPECT_EQ(prepared.log, cold.log) << c.what;
            EXPECT_EQ(prepared.objects, cold.objects) << c.what;
            bool found = false;
            for (auto& l : prepared.log) found = found || l.find(c.line) != std::string::npos;
            EXPECT_TRUE(found) << c.what << ": no line with " << c.line;
        }
    }
}

// However far the worker got, a file written after the prepare is the one that loads.
TEST(ScenePreparer, FilesChangedAfterThePrepareAreReadAgain) {
    WorldFixture f;
    Write(f.dir, "A.json", R"({"objects":[{"name":"Start"}]})");
    Write(f.dir, "B.json", R"({"objects":[{"name":"Old"},{"file":"B/Stage.json"}]})");
    ASSERT_TRUE(f.world->LoadSceneNow("A"));
    f.world->PrepareScene("B");
    Write(f.dir, "B.json", R"({"objects":[{"name":"Newer"},{"file":"B/Stage.json"}]})");
    // A stage file that was missing when the scene was prepared.
    Write(f.dir, "B/Stage.json", R"({"objects":[{"name":"Staged"}]})");
    LogCapture log;
    ASSERT_TRUE(f.world->LoadSceneNow("B")) << (log.Lines().empty() ? "" : log.Lines()[0]);
    EXPECT_NE(f.world->FindByPath("Newer"), nullptr);
    EXPECT_NE(f.world->FindByPath("Staged"), nullptr);
    EXPECT_EQ(f.world->FindByPath("Old"), nullptr);

    // A stage file changed after a finished prepare.
    Write(f.dir, "A/Stage.json", R"({"objects":[{"name":"First"}]})");
    Write(f.dir, "A.json", R"({"objects":[{"file":"A/Stage.json"}]})");
    ScenePreparer preparer(TestRegistry());
    preparer.Prepare(f.dir / "A.json");
    std::optional<SceneDraft> draft = preparer.Take(f.dir / "A.json");
    ASSERT_TRUE(draft);
    EXPECT_TRUE(draft->Current());
    EXPECT_EQ(draft->files.size(), 2u);
    Write(f.dir, "A/Stage.json", R"({"objects":[{"name":"SecondOne"}]})");
    EXPECT_FALSE(draft->Current());
}

// A scene made ahead is made again at its load when what it was made from
// changed meanwhile: a file, or the objects that live on from scene to scene.
TEST(ScenePreparer, ASceneMadeAheadIsMadeAgainWhenWhatItWasMadeFromChanged) {
    WorldFixture f;
    Write(f.dir, "A.json", R"({"objects":[{"name":"Later","components":[{"class":"Recorder"}]}]})");
    Write(f.dir, "B.json", R"({"objects":[{"name":"Ref","components":[{"class":"Recorder","peer":"Later"}]}]})");
    ASSERT_TRUE(f.world->LoadSceneNow("A"));
    f.world->PrepareScene("B");
    ASSERT_TRUE(FramesUntilStaged(f));  // made while "Later" was not kept: its reference did not resolve
    f.world->DontDestroyOnLoad(f.world->FindByPath("Later"));
    ASSERT_TRUE(f.world->LoadSceneNow("B"));
    const Component* ref = f.world->FindByPath("Ref")->Components()[0].get();
    EXPECT_EQ(ref->Class().Field("peer")->dump(*ref, *f.world), "Later");

    Write(f.dir, "A.json", R"({"objects":[{"name":"Old"}]})");
    f.world->PrepareScene("A");
    ASSERT_TRUE(FramesUntilStaged(f));
    Write(f.dir, "A.json", R"({"objects":[{"name":"Newer"}]})");
    ASSERT_TRUE(f.world->LoadSceneNow("A"));
    EXPECT_NE(f.world->FindByPath("Newer"), nullptr);
    EXPECT_EQ(f.world->FindByPath("Old"), nullptr);
}

TEST(ScenePreparer, OnlyTheSceneAskedForIsTakenAndTheRestIsDropped) {
    WorldFixture f;
    Write(f.dir, "A.json", R"({"objects":[{"name":"InA"}]})");
    Write(f.dir, "B.json", R"({"objects":[{"name":"InB"}]})");
    ScenePreparer preparer(TestRegistry());
    EXPECT_FALSE(preparer.Take(f.dir / "A.json"));  // never prepared: load it cold
    preparer.Prepare(f.dir / "A.json");
    preparer.Prepare(f.dir / "B.json");
    preparer.Prepare(f.dir / "B.json");  // once is enough
    std::optional<SceneDraft> b = preparer.Take(f.dir / "B.json");
    ASSERT_TRUE(b);
    ASSERT_EQ(b->roots.size(), 1u);
    EXPECT_EQ(b->roots[0].name, "InB");
    EXPECT_FALSE(preparer.Take(f.dir / "A.json"));  // dropped with B's load
    EXPECT_FALSE(preparer.Take(f.dir / "B.json"));  // taken once
    preparer.Discard(std::move(*b));

    // A name outside the build is left to the load, which reports it as ever.
    LogCapture log;
    f.world->PrepareScene("Nowhere");
    EXPECT_FALSE(f.world->LoadSceneNow("Nowhere"));
    EXPECT_TRUE(log.ContainsSubstring("Scene load failed: \"Nowhere\" is not in the build"));
}

// Many prepares, takes and drops racing the worker (run under ThreadSanitizer too).
TEST(ScenePreparer, PreparesAndTakesRaceTheWorkerSafely) {
    WorldFixture f;
    WriteRichScene(f.dir);
    for (int round = 0; round < 40; ++round) {
        ScenePreparer preparer(TestRegistry());
        preparer.Prepare(f.dir / "A.json");
        preparer.Prepare(f.dir / "B.json");
        const bool takeB = round % 2 == 0;
        std::optional<SceneDraft> d = preparer.Take(f.dir / (takeB ? "B.json" : "A.json"));
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->errors.empty());
        EXPECT_EQ(d->roots.size(), takeB ? 2u : 1u);
        if (round % 3 == 0) preparer.Discard(std::move(*d));
        if (round % 5 == 0) preparer.Prepare(f.dir / "B.json");  // left in hand at the end
    }
}

}  // namespace
}  // namespace snip::test
