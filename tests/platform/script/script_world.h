#pragma once
// A play script run against a real game world: the game's registry, a small
// scene of its own (below), the real pointer input on a 960x540 screen (half
// the reference size, so screen pixels and canvas units differ), the silent
// audio service and a log capture, as the game's --script run wires them.
//
// The scene "Script" (canvas units, origin at the centre):
//   Canvas/Shelf            inactive, first: Spare, Only, Hidden (Tweens, a disabled CanvasGroup), Dot (#dot)
//   Canvas/Piece            SandboxPiece at (-500, 0), 200x200, follows drags; progress -> Canvas/Fill
//   Canvas/Basket  #target  at (500, 0), 300x300, trigger and AudioSource (sounds/sparkle)
//   Canvas/Fill             an Image with fillAmount 0
//   Canvas/Toggle           a Button calling its SandboxPanel's Toggle (panel -> Canvas/Fill)
//   Canvas/Left/Dot, Canvas/Right/Dot   #dot at (-200, 300) and (200, 300)
//   Canvas/Drawer           inactive: Spare
//   Canvas/Only             active
//   Nav                     GotoScene;  Manager: GameManager
//   Bank                    AudioSource holding sounds/click; SoundManager with sounds start, pop, tada, click (0..3)
//                           playing on Bank; SoundsManager with AllClips [tada]; child Music (AudioSource)
#include <string>
#include <vector>

#include "app/screen_pointer.h"
#include "platform/device/log.h"
#include "tests/support/game/game_world.h"

namespace snip::test {

struct ScriptOutcome {
    int status = 0;
    std::vector<std::string> said;  // the log lines that name the script ("t.play:...")
    int frames = 0;
};

class ScriptWorld {
public:
    ScriptWorld();
    // Runs `text` as the script "t.play".
    ScriptOutcome Run(const std::string& text);

    GameWorld game;
    LogCapture log;

private:
    ScreenPointer pointer_;
};

}  // namespace snip::test
