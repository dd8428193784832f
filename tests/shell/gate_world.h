#pragma once
// A screen with the shipped grown-up gate (taken from the menu's scene file,
// with the templates it uses) and one guarded button whose call is counted:
// the button's binding, with "gate": "GrownupGate", moves the object
// "Counter" up by one each time it really runs.
#include <random>
#include <string>

#include "shell/grownup_gate.h"
#include "tests/support/game/game_world.h"

namespace snip::test {

// The scene file text; `extraObjects` (JSON objects, comma separated) come after the gate.
std::string GateSceneJson(const std::string& extraObjects = "");

struct GateWorld : GameWorld {
    explicit GateWorld(int width = 1920, int height = 1080);
    GrownupGate& Gate() const { return Get<GrownupGate>("GrownupGate"); }
    int Runs() const;  // how often the guarded call ran
    bool Showing() const { return At("GrownupGate/Overlay").ActiveInHierarchy(); }

    // A finger tap at the centre of the object, or at a screen point (pixels, y up).
    void Tap(const std::string& path);
    void TapAt(Vec2 screen);
    void Drag(Vec2 from, Vec2 to, int frames);
    Vec2 Centre(const std::string& path);
    // Taps the keys of the answer asked for now, from digit `from` on.
    void AnswerRight(int from = 0);
};

}  // namespace snip::test
