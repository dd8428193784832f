/*
 * Loads the next scene by position, so reordering the build's scene list changes where this leads.
 */
#include "shell/splash_panel.h"

#include "platform/core/world.h"

namespace snip {

void SplashPanel::Start() { StartSequence(changeScene(), "changeScene"); }

Sequence SplashPanel::changeScene() {
    co_await Wait(3);
    GetWorld().LoadScene(1);
}

}  // namespace snip
