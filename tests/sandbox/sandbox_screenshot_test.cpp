// The game binary itself started on the sandbox at every common screen
// shape, headless, writing a screenshot: the picture has the screen's size,
// shows a drawing over the whole screen, and the panel button, the progress
// track and the basket are drawn where the scene puts them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "tests/sandbox/sandbox_scene.h"

namespace snip::test {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

std::string Show(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class Picture {
public:
    explicit Picture(const fs::path& png) {
        if (SDL_Surface* loaded = IMG_Load(png.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    // The pixel at a screen point with the origin at the lower-left, y up (as the scene's rectangles).
    Rgb At(Vec2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, surface_->w - 1);
        const int y = std::clamp(surface_->h - 1 - static_cast<int>(p.y), 0, surface_->h - 1);
        const auto* px = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + 4 * x;
        return {px[0], px[1], px[2]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// A point at fractions (fx from the left, fy from the bottom) of an object's screen rectangle.
Vec2 Within(const Rect& r, float fx, float fy) { return {r.x + r.w * fx, r.y + r.h * fy}; }

class SandboxScreenshot : public ::testing::TestWithParam<SandboxShape> {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
    static void TearDownTestSuite() { IMG_Quit(); }
};

TEST_P(SandboxScreenshot, TheGameDrawsTheSandbox) {
    const SandboxShape& shape = GetParam();
    const fs::path dir = TempDir(std::string("sandbox-shot-") + shape.name);
    const fs::path png = dir / "sandbox.png";
    const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    const std::string command = std::string("\"") + SNIP_GAME_EXE + "\" --headless --scene Sandbox --size " + size +
                                " --screenshot-at 2 \"" + png.string() + "\" --quit-after 3 --prefs \"" +
                                (dir / "prefs").string() + "\" --log \"" + (dir / "log.txt").string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const Picture shot(png);
    ASSERT_TRUE(shot.Loaded()) << png << ": " << IMG_GetError();
    EXPECT_EQ(shot.Width(), shape.width);
    EXPECT_EQ(shot.Height(), shape.height);

    // A drawing, not a flat or empty frame: many colours over a coarse grid,
    // and the renderer's cream clear colour nowhere along the edges.
    std::set<int> colours;
    for (int gy = 0; gy < 36; ++gy)
        for (int gx = 0; gx < 64; ++gx) {
            const Rgb c = shot.At({(gx + 0.5f) * shape.width / 64, (gy + 0.5f) * shape.height / 36});
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    EXPECT_GE(colours.size(), 40u);
    const Rgb cream{255, 246, 232};
    const float w = shape.width - 1.f, h = shape.height - 1.f;
    for (Vec2 p : {Vec2{0, 0}, Vec2{w / 2, 0}, Vec2{w, 0}, Vec2{0, h / 2}, Vec2{w, h / 2}, Vec2{0, h}, Vec2{w / 2, h},
                   Vec2{w, h}})
        EXPECT_FALSE(Near(shot.At(p), cream, 3)) << "clear colour at (" << p.x << ", " << p.y << ")";

    // Where the scene puts its pieces at this size, from the same scene file.
    const SandboxScene scene(shape.width, shape.height);
    struct Probe {
        const char* what;
        Vec2 at;
        Rgb expected;
    };
    const Probe probes[] = {
        // the teal face of the pill, left of its label and under its gloss
        {"panel button", Within(scene.ScreenRect("Canvas/PanelButton"), 0.12f, 0.45f), {62, 193, 176}},
        // the empty track of the progress bar, above its groove
        {"progress track", Within(scene.ScreenRect("Canvas/Progress"), 0.5f, 0.75f), {243, 230, 217}},
        // the basket's wicker, below its rim
        {"basket", Within(scene.ScreenRect("Canvas/Basket"), 0.5f, 0.4f), {233, 188, 125}},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(shot.At(p.at), p.expected, 24))
            << p.what << " at (" << p.at.x << ", " << p.at.y << "): " << Show(shot.At(p.at)) << ", expected about "
            << Show(p.expected);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(Sandbox, SandboxScreenshot, ::testing::ValuesIn(kSandboxShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snip::test
