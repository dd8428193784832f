/*
 * Leaves the wait to a sequence, so Start itself does not hold up the game.
 */
#include "shell/splash.h"

#include "platform/core/world.h"

namespace snip {

void Splash::Start() { StartSequence(SplashScene(), "SplashScene"); }

Sequence Splash::SplashScene() {
    co_await Wait(5);
    GetWorld().LoadScene("MainMenu");
}

}  // namespace snip
