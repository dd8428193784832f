#pragma once
// The scripted pointer: actions go through the real pointer input, positions
// come from where the canvases draw the objects.
#include "platform/script/script_runner.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/screen.h"
#include "platform/ui/screen_overlay.h"

namespace snip {

class ScreenPointer : public ScriptPointer {
public:
    ScreenPointer(PointerInput& input, const World& world) : input_(input), world_(world) {}
    void Down(Vec2 p) override { input_.Down(p); }
    void Move(Vec2 p) override { input_.Move(p); }
    void Up() override { input_.Up(); }
    bool ScreenRect(const SceneObject& o, Rect& out) const override { return ScreenRectOf(o, out); }
    bool OverlayRect(const std::string& name, Rect& out) const override {
        auto* overlay = world_.Service<ScreenOverlay>();
        return overlay && overlay->Place(name, ScreenSize(world_), out);
    }

private:
    PointerInput& input_;
    const World& world_;
};

}  // namespace snip
