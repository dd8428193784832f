/*
 * Gives a test its own world over a temporary folder: scene text is written there as A.json, and
 * the world loads it back by the name A. SetUp must come first, since Load, LoadErrors and Obj all
 * use the world it makes. The class registry and the list of seen events are statics that outlive
 * a test, so SetUp empties the list.
 */
#include "tests/platform/ui/ui_world.h"

#include <cmath>
#include <fstream>
#include <random>

#include "platform/ui/register_ui.h"

namespace snip::test {
namespace {

const ClassRegistry& Registry() {
    static ClassRegistry r = [] {
        ClassRegistry reg;
        RegisterUiComponents(reg);
        reg.Add<Probe>("Probe");
        reg.Add<Listener>("Listener");
        reg.Add<HoldingGate>("HoldingGate");
        reg.Add<CountedDraw>("CountedDraw");
        return reg;
    }();
    return r;
}

// Rounds to one decimal and trims what to_string pads on: 12.5 comes as "12.500000" and leaves
// "12.5", 3 leaves "3". A tiny negative such as -0.04 rounds to minus zero, which is written as
// "0" so that expected strings need no sign.
std::string Num(float v) {
    float r = std::round(v * 10) / 10;
    std::string s = std::to_string(r);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

}  // namespace

std::vector<std::string>& Seen() {
    static std::vector<std::string> seen;
    return seen;
}

void Probe::Note(const char* what, const PointerEvent& e) {
    Seen().push_back(Object().Name() + "." + what + " " + Num(e.position.x) + "," + Num(e.position.y) + " d " +
                     Num(e.delta.x) + "," + Num(e.delta.y));
}

void UiWorld::SetUp() {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("snip-ui-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    ProjectSettings s;
    s.buildScenes = {"A"};
    s.scenesFolder = dir;
    world = std::make_unique<World>(s, Registry());
    world->SetService(&screen);
    pointer = std::make_unique<PointerInput>(*world);
    world->AddSystem(pointer.get());
    Seen().clear();
}

void UiWorld::TearDown() {
    // The world goes while the pointer system and screen it was given by address still exist;
    // member order alone would destroy the pointer system before it.
    world.reset();
    std::filesystem::remove_all(dir);
}

void UiWorld::Load(const std::string& sceneJson) {
    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // the load.
    std::ofstream(dir / "A.json") << sceneJson;
    ASSERT_TRUE(world->LoadSceneNow("A")) << "the scene did not load:\n" << sceneJson;
}

std::vector<std::string> UiWorld::LoadErrors(const std::string& sceneJson) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<SceneError> errors;
    SceneLoader(*world).LoadText(sceneJson, "A.json", roots, errors);
    std::vector<std::string> out;
    for (auto& e : errors) out.push_back(e.pointer + ": " + e.message);
    return out;
}

SceneObject& UiWorld::Obj(const std::string& path) {
    SceneObject* o = world->FindByPath(path);
    if (!o) ADD_FAILURE() << "no object " << path;
    // A placeholder keeps the reference valid, so the test reports the missing path and runs on.
    return o ? *o : *world->CreateObject("missing " + path);
}

std::string CanvasScene(const std::string& children) {
    return R"({"objects": [{"name": "Canvas", "rect": {"stretch": true},
        "components": [{"class": "Canvas"}], "children": [)" +
           children + "]}]}";
}

}  // namespace snip::test
