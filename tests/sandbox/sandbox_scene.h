#pragma once
// The sandbox scene as shipped, played on a screen of a given shape with the
// real pointer input, trigger physics, animation, tweens and recorded audio.
#include <ostream>
#include <string>

#include "platform/core/math.h"
#include "tests/support/game/game_world.h"

namespace snip::test {

struct SandboxShape {
    const char* name;
    int width, height;
};

inline void PrintTo(const SandboxShape& s, std::ostream* os) { *os << s.name << " " << s.width << "x" << s.height; }

inline constexpr SandboxShape kSandboxShapes[] = {
    {"Wide16x9", 1280, 720}, {"Phone19x9", 2340, 1080}, {"Tablet4x3", 2048, 1536}};

class SandboxScene {
public:
    SandboxScene(int width, int height);

    // The object's screen rectangle (lower-left origin, y up); fails the test when it has none.
    Rect ScreenRect(const std::string& path) const;
    Vec2 Centre(const std::string& path) const;
    // Screen pixels per canvas unit.
    float Scale() const;

    // A press at the point, moved there and released through the real pointer input.
    void Tap(Vec2 screen);
    // Press at `from`, glide to `to` in `steps` moves (a frame each); the finger stays down.
    void Press(Vec2 from);
    void GlideTo(Vec2 to, int steps);
    void Release();

    GameWorld world;

private:
    Vec2 at_;
};

}  // namespace snip::test
