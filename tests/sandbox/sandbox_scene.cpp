/*
 * Runs the sandbox scene in a simulated game of a chosen screen size and works it with one
 * scripted finger. Object paths become screen rectangles and points, which can be handed back to
 * the press and glide calls. Each pointer event is followed by one frame, and the finger's last
 * point is kept between calls, so a glide starts where the press or previous glide ended.
 */
#include "tests/sandbox/sandbox_scene.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/canvas.h"

namespace snip::test {

namespace {
GameWorldOptions Options(int width, int height) {
    GameWorldOptions o;
    o.build = {"Sandbox"};
    o.screen = {width, height};
    o.play = true;
    return o;
}
}  // namespace

SandboxScene::SandboxScene(int width, int height) : world(Options(width, height)) {
    world.LoadGameScene("Sandbox");
    world.Frames(1);
}

Rect SandboxScene::ScreenRect(const std::string& path) const {
    Rect r;
    if (!ScreenRectOf(world.At(path), r)) throw std::runtime_error(path + " has no screen rectangle");
    return r;
}

Vec2 SandboxScene::Centre(const std::string& path) const {
    const Rect r = ScreenRect(path);
    return {r.x + r.w / 2, r.y + r.h / 2};
}

float SandboxScene::Scale() const { return CanvasOf(world.At("Canvas/Background"))->scaleFactor; }

void SandboxScene::Tap(Vec2 screen) {
    Press(screen);
    Release();
}

void SandboxScene::Press(Vec2 from) {
    at_ = from;
    world.pointer->Down(from);
    world.Frames(1);
}

void SandboxScene::GlideTo(Vec2 to, int steps) {
    const Vec2 from = at_;
    for (int i = 1; i <= steps; ++i) {
        // Each point is measured from the fixed start, so steps stay even: x 0 to 100 in 4 steps
        // gives 25, 50, 75, 100.
        at_ = from + (to - from) * (static_cast<float>(i) / steps);
        world.pointer->Move(at_);
        world.Frames(1);
    }
}

void SandboxScene::Release() {
    world.pointer->Up();
    world.Frames(1);
}

}  // namespace snip::test
