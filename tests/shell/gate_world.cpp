/*
 * Builds a small scene around the main menu's own grown-up gate and plays it with a scripted
 * pointer. A tap on the Guarded button asks for a scroll of Counter through the gate, and
 * Counter's height then tells how often the action ran. Taps and drags give the game a frame after
 * each pointer event.
 */
#include "tests/shell/gate_world.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/ui/canvas.h"

namespace snip::test {

std::string GateSceneJson(const std::string& extraObjects) {
    std::ifstream in(SourceDir() / "scenes" / "MainMenu.json");
    const nlohmann::json menu = nlohmann::json::parse(in);
    nlohmann::json scene;
    for (const char* t : {"round", "quiet", "gateKey", "gateSlot"}) scene["templates"][t] = menu["templates"][t];
    nlohmann::json objects = nlohmann::json::parse(R"([
        {"name": "Counter", "components": [{"class": "ScrollViewScript", "Content": "Counter", "PosY": 1}]},
        {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
            {"name": "Guarded", "rect": {"anchor": [1, 1], "pivot": [1, 1], "pos": [-10, -10], "size": [120, 120]},
             "components": [{"class": "Image"}, {"class": "Button", "onClick": [
                 {"target": "Counter", "class": "ScrollViewScript", "op": "scrollContent", "gate": "GrownupGate"}]}]}]}])");
    // The gate is copied from the menu's scene file, so changes there reach these tests; if no
    // object has this name, none is added and no error is raised.
    for (const auto& o : menu["objects"])
        if (o["name"] == "GrownupGate") objects.push_back(o);
    // The extra objects come as a comma-separated list without brackets, such as
    // {"name":"A"},{"name":"B"}, and are added after the gate.
    if (!extraObjects.empty())
        for (auto& o : nlohmann::json::parse("[" + extraObjects + "]")) objects.push_back(o);
    scene["objects"] = objects;
    return scene.dump();
}

GateWorld::GateWorld(int width, int height) : GameWorld([&] {
        GameWorldOptions o;
        o.play = true;
        o.screen = Screen{width, height};
        return o;
    }()) {
    Load(GateSceneJson());
    Frames(1);
}

// Adding 0.5 before the cast rounds to the nearest count, so a height of 1.9999 gives 2, not 1;
// this holds for heights that are not negative.
int GateWorld::Runs() const { return static_cast<int>(At("Counter").WorldPosition().y + 0.5f); }

Vec2 GateWorld::Centre(const std::string& path) {
    for (auto& root : world->Roots())
        if (Canvas* c = root->Get<Canvas>()) c->Refresh();
    Rect r;
    if (!ScreenRectOf(At(path), r)) throw std::runtime_error(path + " has no screen rectangle");
    return {r.x + r.w / 2, r.y + r.h / 2};
}

void GateWorld::TapAt(Vec2 screen) {
    pointer->Down(screen);
    Frames(1);
    pointer->Up();
    Frames(1);
}

void GateWorld::Tap(const std::string& path) { TapAt(Centre(path)); }

void GateWorld::Drag(Vec2 from, Vec2 to, int frames) {
    pointer->Down(from);
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
        // The float distance is multiplied before dividing, which avoids integer division: 0 to 90
        // in 3 frames gives 30, 60, 90.
        pointer->Move({from.x + (to.x - from.x) * i / frames, from.y + (to.y - from.y) * i / frames});
        Frames(1);
    }
    pointer->Up();
    Frames(1);
}

// Starts at digit index `from`, so a test that has already tapped one right digit passes 1 to
// finish the answer.
void GateWorld::AnswerRight(int from) {
    const GateAnswer a = Gate().Answer();
    for (int i = from; i < kGateDigits; ++i) Tap(std::string("GrownupGate/Overlay/Panel/Key") + a[i]);
}

}  // namespace snip::test
