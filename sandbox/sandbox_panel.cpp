/*
 * Flips one flag per press and restarts the panel's tweens that match the new state.
 */
#include "sandbox/sandbox_panel.h"

#include "platform/tween/tween_system.h"

namespace snip {

void SandboxPanel::Describe(ClassBuilder<SandboxPanel>& c) {
    c.Field("panel", &SandboxPanel::panel).State("open", &SandboxPanel::open).Op("Toggle", &SandboxPanel::Toggle);
}

void SandboxPanel::Toggle() {
    // Without a panel the flag stays unchanged.
    if (!panel) return;
    open = !open;
    RestartTweens(*panel, open ? "Open" : "Close");
}

}  // namespace snip
