// Scene switches that no loading screen made ahead: the world makes the
// scene ahead itself, a slice of each frame, and the switch loads, calls
// back and reports as a load made cold; nothing waits past the cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/device/log.h"
#include "tests/platform/core/recorder.h"

namespace snip::test {
namespace {

using Pacing = World::SceneSwitchPacing;

Pacing Clock(int maxWaitFrames = 100000, std::chrono::microseconds slice = std::chrono::microseconds(2000)) {
    Pacing p;
    p.followsClock = true;
    p.maxWaitFrames = maxWaitFrames;
    p.slice = slice;
    return p;
}
const Pacing kByFrames{};
const Pacing kClock = Clock();
// No frame spares a moment for making the scene: only the cap ends the wait.
const Pacing kNeverMade = Clock(4, std::chrono::microseconds(0));

void Write(const std::filesystem::path& dir, const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((dir / relative).parent_path());
    std::ofstream(dir / relative) << text;
}

const char* kA = R"({"objects":[{"name":"Keeper","components":[{"class":"Recorder","label":"kept"}]},
                                {"name":"Asker","components":[{"class":"Recorder"}]}]})";

void WriteScenes(const std::filesystem::path& dir) {
    Write(dir, "A.json", kA);
    Write(dir, "B.json", R"({
      "templates": {"dot": {"name": "Dot", "components": [{"class": "Recorder", "label": "dot ${n}"}]}},
      "objects": [
        {"name": "Canvas", "children": [
          {"name": "Line", "children": [{"repeat": {"template": "dot", "count": 3, "path": [[0, 0], [20, 0]]}}]},
          {"file": "B/Stage.json"},
          {"name": "Off", "active": false, "components": [{"class": "Recorder", "label": "off"}]}]},
        {"name": "Root", "components": [
          {"class": "Recorder", "target": "Canvas/Stage", "peer": "Keeper", "list": [1, 2]},
          {"class": "Recorder", "enabled": false, "tint": "#ff000080"}]}]})");
    Write(dir, "B/Stage.json", R"({"objects":[{"name":"Stage","components":[{"class":"Recorder","speed":1.5}]}]})");
    Write(dir, "C.json", R"({"objects":[{"name":"InC","components":[{"class":"Recorder"}]}]})");
}

struct Played {
    bool loaded = false;
    int frames = 0;             // frames run from the one that asked to the one that switched
    bool madeBefore = false;    // the scene was seen made between two frames before it was placed
    std::vector<std::string> objects, calls, log;
};

// A, with its Keeper kept; then B asked for from A's Asker in the middle of a
// frame, as a button or a sequence asks, and frames run until it is placed
// (at most `limit`). With no pacing, B is loaded cold between frames instead.
Played PlayB(const Pacing* pacing, const std::function<void(const std::filesystem::path&)>& write,
             const std::string& name = "B", int limit = 100000) {
    WorldFixture f({"A", "B", "C"});
    write(f.dir);
    LogCapture log;
    EXPECT_TRUE(f.EnterAKeepingKeeper());
    Played r;
    if (!pacing) {
        r.loaded = f.world->LoadSceneNow(name);
        f.Frames(1);
    } else {
        f.world->SetSceneSwitchPacing(*pacing);
        bool asked = false;
        f.world->FindByPath("Asker")->Get<Recorder>()->onUpdate = [&](Recorder& rec) {
            if (!asked) rec.GetWorld().LoadScene(name);
            asked = true;
        };
        do {
            r.madeBefore = r.madeBefore || f.world->SceneStaged();
            f.Frames(1);
            ++r.frames;
        } while (f.world->SceneSwitchWaiting() && r.frames < limit);
        r.loaded = f.world->SceneName() == name;
    }
    r.objects = DescribeObjects(*f.world);
    r.calls = Calls();
    r.log = LogWithout(log, f.dir.string());
    return r;
}

TEST(DirectSceneSwitch, IsMadeAheadAndLoadsAsAColdLoad) {
    const Played cold = PlayB(nullptr, WriteScenes);
    ASSERT_TRUE(cold.loaded);
    EXPECT_EQ(cold.objects.size(), 9u);  // the survivor and eight of B
    EXPECT_TRUE(cold.log.empty());

    // Following the clock: made a slice a frame, then placed.
    const Played clock = PlayB(&kClock, WriteScenes);
    ASSERT_TRUE(clock.loaded);
    EXPECT_TRUE(clock.madeBefore) << "placed before it was made, in " << clock.frames << " frames";
    EXPECT_GE(clock.frames, 2);
    // By frames: placed at the end of the frame after the one that asked.
    const Played frames = PlayB(&kByFrames, WriteScenes);
    ASSERT_TRUE(frames.loaded);
    EXPECT_EQ(frames.frames, 2);
    for (const Played* p : {&clock, &frames}) {
        EXPECT_EQ(p->objects, cold.objects);
        EXPECT_EQ(p->calls, cold.calls);
        EXPECT_EQ(p->log, cold.log);
    }
}

TEST(DirectSceneSwitch, AProblemIsReportedAsByAColdLoadAndTheSceneStays) {
    struct Case {
        const char* what;
        const char* scene;
        const char* stage;  // B/Stage.json, or null for none
    };
    const Case cases[] = {
        {"the scene's own JSON", R"({"objects":[)", nullptr},
        {"a field of a stage file", R"({"objects":[{"name":"X"},{"file":"B/Stage.json"}]})",
         R"({"objects":[{"name":"S","components":[{"class":"Recorder","count":"many"}]}]})"},
        {"an unknown class", R"({"objects":[{"name":"X","components":[{"class":"Nope"}]}]})", nullptr},
    };
    for (const Case& c : cases) {
        auto write = [&](const std::filesystem::path& dir) {
            Write(dir, "A.json", kA);
            Write(dir, "B.json", c.scene);
            if (c.stage) Write(dir, "B/Stage.json", c.stage);
        };
        const Played cold = PlayB(nullptr, write);
        ASSERT_FALSE(cold.loaded) << c.what;
        ASSERT_FALSE(cold.log.empty()) << c.what;
        EXPECT_NE(cold.log.back().find("Scene load failed: \"B\" has "), std::string::npos) << cold.log.back();
        for (const Pacing* pacing : {&kClock, &kByFrames, &kNeverMade}) {
            const Played p = PlayB(pacing, write);
            EXPECT_FALSE(p.loaded) << c.what;
            EXPECT_EQ(p.log, cold.log) << c.what;
            EXPECT_EQ(p.objects, cold.objects) << c.what << ": A runs on";
            EXPECT_EQ(p.calls, cold.calls) << c.what;
        }
    }
    // A name outside the build waits for nothing: it is reported at the end of the frame that asked.
    for (const Pacing* pacing : {&kClock, &kByFrames}) {
        const Played p = PlayB(pacing, WriteScenes, "Nowhere");
        EXPECT_EQ(p.frames, 1);
        ASSERT_EQ(p.log.size(), 1u);
        EXPECT_EQ(p.log[0], "Scene load failed: \"Nowhere\" is not in the build (\"A\", \"B\", \"C\"); staying in \"A\"");
    }
}

TEST(DirectSceneSwitch, ALaterLoadWhileOneWaitsReplacesIt) {
    for (const Pacing& pacing : {kNeverMade, kByFrames}) {
        WorldFixture f({"A", "B", "C"});
        WriteScenes(f.dir);
        ASSERT_TRUE(f.world->LoadSceneNow("A"));
        f.world->SetSceneSwitchPacing(pacing);
        int frame = 0;
        f.world->FindByPath("Asker")->Get<Recorder>()->onUpdate = [&](Recorder& rec) {
            ++frame;
            if (frame == 1) rec.GetWorld().LoadScene("B");
            if (frame == 2) rec.GetWorld().LoadScene("C");
            if (frame == 3) rec.GetWorld().LoadScene("C");  // asked again: the same wait
        };
        Calls().clear();
        int frames = 0;
        do {
            f.Frames(1);
            ++frames;
        } while (f.world->SceneSwitchWaiting() && frames < 100);
        EXPECT_EQ(f.world->SceneName(), "C");
        // The wait counts from the first ask: the cap, or the frame after the one that asked.
        EXPECT_EQ(frames, pacing.followsClock ? 1 + pacing.maxWaitFrames : 2);
        for (const std::string& call : Calls()) EXPECT_EQ(call.find("Dot"), std::string::npos) << call;
        EXPECT_NE(std::find(Calls().begin(), Calls().end(), "InC.Awake"), Calls().end());
    }
}

// However the worker and the slices fare, a switch comes at its cap, whole,
// and the leaving scene ran every frame until then.
TEST(DirectSceneSwitch, NoSwitchWaitsPastItsCap) {
    const Played cold = PlayB(nullptr, WriteScenes);
    const Played capped = PlayB(&kNeverMade, WriteScenes);
    ASSERT_TRUE(capped.loaded);
    EXPECT_FALSE(capped.madeBefore);
    EXPECT_EQ(capped.frames, 1 + kNeverMade.maxWaitFrames);
    EXPECT_EQ(capped.objects, cold.objects);
    EXPECT_EQ(capped.calls, cold.calls);

    Pacing none = Clock(0);
    const Played at = PlayB(&none, WriteScenes);
    ASSERT_TRUE(at.loaded);
    EXPECT_EQ(at.frames, 1);
    EXPECT_EQ(at.objects, cold.objects);
}

// A scene the loading screen prepared switches in the frame that asks,
// when not following the clock, as before; following it, once it is made.
TEST(DirectSceneSwitch, ASceneMadeAheadSwitchesOnceMade) {
    for (const Pacing& pacing : {kByFrames, kClock}) {
        WorldFixture f({"A", "B", "C"});
        WriteScenes(f.dir);
        ASSERT_TRUE(f.world->LoadSceneNow("A"));
        f.world->DontDestroyOnLoad(f.world->FindByPath("Keeper"));
        f.world->SetSceneSwitchPacing(pacing);
        f.world->PrepareScene("B");
        f.Frames(1);
        bool asked = false;
        f.world->FindByPath("Asker")->Get<Recorder>()->onUpdate = [&](Recorder& rec) {
            if (!asked) rec.GetWorld().LoadScene("B");
            asked = true;
        };
        int frames = 0;
        bool madeBefore = false;
        do {
            madeBefore = madeBefore || f.world->SceneStaged();
            f.Frames(1);
            ++frames;
        } while (f.world->SceneSwitchWaiting() && frames < 100000);
        EXPECT_EQ(f.world->SceneName(), "B");
        if (!pacing.followsClock) EXPECT_EQ(frames, 1);
        else EXPECT_TRUE(madeBefore);
    }
}

}  // namespace
}  // namespace snip::test
