#pragma once
// A world with the UI classes, a Screen of a chosen size and the pointer
// system, over a temporary scenes folder; plus small components that write
// down the pointer events and calls they receive.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene_loader.h"
#include "platform/core/world.h"
#include "platform/ui/button_binding.h"
#include "platform/ui/button_gate.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/graphic.h"
#include "platform/ui/screen.h"

namespace snip::test {

// Everything the probes saw, in order: "Object.event x,y d dx,dy".
std::vector<std::string>& Seen();

// Takes the pointer and records its events; its operations record calls.
class Probe : public Component {
public:
    static void Describe(ClassBuilder<Probe>& c) {
        c.Op("Poke", &Probe::Poke).Op("PokeInt", &Probe::PokeInt).Op("PokeString", &Probe::PokeString);
    }
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); if (onDown) onDown(*this); }
    void OnBeginDrag(const PointerEvent& e) override { Note("begin", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Note("end", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
    void Poke() { Seen().push_back(Object().Name() + ".Poke"); if (onPoke) onPoke(*this); }
    void PokeInt(int i) { Seen().push_back(Object().Name() + ".PokeInt " + std::to_string(i)); }
    void PokeString(std::string s) { Seen().push_back(Object().Name() + ".PokeString " + s); }

    std::function<void(Probe&)> onDown, onPoke;

private:
    void Note(const char* what, const PointerEvent& e);
};

// Does not take the pointer itself, but hears the events of its object.
class Listener : public Component {
public:
    static void Describe(ClassBuilder<Listener>&) {}
    void OnPointerDown(const PointerEvent&) override { Seen().push_back(Object().Name() + ".listener down"); }
    void OnPointerClick(const PointerEvent&) override { Seen().push_back(Object().Name() + ".listener click"); }
};

// A gate that holds every call handed to it until Let() makes them.
class HoldingGate : public Component, public ButtonGate {
public:
    static void Describe(ClassBuilder<HoldingGate>&) {}
    void Ask(const ButtonBinding& b) override {
        Seen().push_back(Object().Name() + ".Ask " + b.op);
        held.push_back(b);
    }
    void Let() {
        for (auto& b : held) b.Run(GetWorld());
        held.clear();
    }
    std::vector<ButtonBinding> held;
};

// A graphic that counts its draws, to see what the draw pass leaves out.
class CountedDraw : public Graphic {
public:
    static void Describe(ClassBuilder<CountedDraw>&) {}
    void Draw(const DrawContext&) override { ++draws; }
    int draws = 0;
};

class UiWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the scene text as scene "A" (the test fails on any error).
    void Load(const std::string& sceneJson);
    // The errors loading the text reports ("pointer: message" each).
    std::vector<std::string> LoadErrors(const std::string& sceneJson);
    SceneObject& Obj(const std::string& path);
    void SetScreen(int w, int h) { screen.width = w, screen.height = h; }
    void Frame() { world->Tick(1.0 / 60); }

    std::filesystem::path dir;
    Screen screen;
    std::unique_ptr<World> world;
    std::unique_ptr<PointerInput> pointer;
};

// A scene of one stretched canvas holding `children` (JSON objects, comma separated).
std::string CanvasScene(const std::string& children);

}  // namespace snip::test
