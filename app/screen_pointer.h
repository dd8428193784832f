#pragma once
// The scripted pointer: actions go through the real pointer input, positions
// come from where the canvases draw the objects.
#include "platform/script/script_runner.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_input.h"

namespace snip {

class ScreenPointer : public ScriptPointer {
public:
    explicit ScreenPointer(PointerInput& input) : input_(input) {}
    void Down(Vec2 p) override { input_.Down(p); }
    void Move(Vec2 p) override { input_.Move(p); }
    void Up() override { input_.Up(); }
    bool ScreenRect(const SceneObject& o, Rect& out) const override { return ScreenRectOf(o, out); }

private:
    PointerInput& input_;
};

}  // namespace snip
