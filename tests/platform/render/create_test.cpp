// Creating the graphics: headless always works the same way; a window needs a display.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/graphics.h"
#include "tests/platform/render/env_scope.h"
#include "tests/platform/render/xvfb_server.h"

namespace snip::test {
namespace {

// One environment in which no window can open. The three variables may be null or text, and
// mentions is what the error must contain besides the hint at --headless.
struct NoDisplayCase {
    const char* name;
    const char* display;
    const char* wayland;
    const char* driver;
    const char* mentions;
    // Lets GoogleTest show the case by its name in failure messages.
    friend void PrintTo(const NoDisplayCase& c, std::ostream* os) { *os << c.name; }
};

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, WindowedFailsPointingAtHeadless) {
    const NoDisplayCase& c = GetParam();
    {
        // A headless run earlier in the process must not decide the driver for the window.
        std::string error;
        // Made before the environment is changed, and its result is not kept, so only what it
        // leaves behind in the process could affect the window below.
        GraphicsSettings headless;
        headless.headless = true;
        ASSERT_TRUE(Graphics::Create(headless, &error)) << error;
    }
    EnvScope env;
    env.Set("DISPLAY", c.display);
    env.Set("WAYLAND_DISPLAY", c.wayland);
    env.Set("SDL_VIDEODRIVER", c.driver);
    std::string error;
    // Failure is reported by a null result together with a message. The message must offer the way
    // out, --headless, and also name the cause of this case.
    EXPECT_EQ(Graphics::Create(GraphicsSettings{}, &error), nullptr);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
}

// The cases cover no display at all, drivers that show no window, and a display name that no
// server is expected to answer. The offscreen case sets DISPLAY too, so the driver has to be what
// is named.
INSTANTIATE_TEST_SUITE_P(
    Displays, NoDisplayTest,
    ::testing::Values(NoDisplayCase{"nothingSet", nullptr, nullptr, nullptr, "DISPLAY"},
                      NoDisplayCase{"emptyDisplay", "", "", nullptr, "DISPLAY"},
                      NoDisplayCase{"offscreenDriver", ":0", nullptr, "offscreen", "offscreen"},
                      NoDisplayCase{"dummyDriver", nullptr, nullptr, "dummy", "dummy"},
                      NoDisplayCase{"deadXServer", ":87", nullptr, nullptr, "no display could be opened"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CreateTest, WindowOpensOnARealDisplay) {
    XvfbServer server;
    const std::string display = server.Start();
    // An empty name means that no server could be started, so the test is skipped rather than
    // failed.
    if (display.empty()) GTEST_SKIP() << "Xvfb cannot run here (Debian package xvfb)";
    {
        std::string error;
        GraphicsSettings headless;
        headless.headless = true;
        ASSERT_TRUE(Graphics::Create(headless, &error)) << error;
    }
    EnvScope env;
    env.Set("DISPLAY", display.c_str());
    // With no Wayland display and no driver forced, the X server is the one left to open, which
    // the check for "x11" below confirms.
    env.Set("WAYLAND_DISPLAY", nullptr);
    env.Set("SDL_VIDEODRIVER", nullptr);
    // The software renderer behaves alike on every machine; GL drivers under Xvfb vary (and leak).
    env.Set("SDL_RENDER_DRIVER", "software");
    std::string error;
    auto gfx = Graphics::Create(GraphicsSettings{}, &error);
    ASSERT_TRUE(gfx) << error;
    EXPECT_FALSE(gfx->Headless());
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    // The settings were left at their defaults, so this fixes the default window size at 1280x720.
    EXPECT_EQ(gfx->Width(), 1280);
    EXPECT_EQ(gfx->Height(), 720);
    // Opaque red: a red of 1 must read back as 255, and blue as 0.
    gfx->Clear({1, 0, 0, 1});
    Uint8 p[4] = {};
    const SDL_Rect r{10, 10, 1, 1};
    // Reads one pixel, so a row is 4 bytes. RGBA32 means the byte order red, green, blue, alpha on
    // any machine, which makes p[0] red and p[2] blue. It has to come before Present, after which
    // the contents of the back buffer are no longer defined.
    ASSERT_EQ(SDL_RenderReadPixels(gfx->Renderer(), &r, SDL_PIXELFORMAT_RGBA32, p, 4), 0) << SDL_GetError();
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[2], 0);
    gfx->Present();
}

TEST(CreateTest, HeadlessIgnoresDriversFromTheEnvironment) {
    EnvScope env;
    // Both values differ from what headless must use, so the checks for "offscreen" and "software"
    // fail if either variable is obeyed.
    env.Set("SDL_VIDEODRIVER", "dummy");
    env.Set("SDL_RENDER_DRIVER", "opengl");
    GraphicsSettings settings;
    settings.headless = true;
    settings.width = 800, settings.height = 600;
    std::string error;
    auto gfx = Graphics::Create(settings, &error);
    ASSERT_TRUE(gfx) << error;
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(gfx->Renderer(), &info), 0);
    EXPECT_STREQ(info.name, "software");
    EXPECT_EQ(gfx->Width(), 800);
    EXPECT_EQ(gfx->Height(), 600);
    // Without a window there is nothing to enlarge, so the width must stay at 800.
    gfx->ToggleFullscreen();
    EXPECT_EQ(gfx->Width(), 800);
}

TEST(CreateTest, BadSizesAreRefusedNamingTheSize) {
    struct Case {
        bool headless;
        int w, h;
        const char* mentions;
    };
    // A zero width and a negative height are refused in headless mode, and the message gives the
    // size as it was asked for, such as "1280x-1". The window of 720x1280 has valid numbers but is
    // taller than wide, so its message speaks of landscape instead.
    const Case cases[] = {{true, 0, 720, "0x720"}, {true, 1280, -1, "1280x-1"}, {false, 720, 1280, "landscape"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        GraphicsSettings settings;
        settings.headless = c.headless;
        settings.width = c.w, settings.height = c.h;
        // Declared inside the loop, so a message left by one case cannot satisfy the next.
        std::string error;
        EXPECT_EQ(Graphics::Create(settings, &error), nullptr);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace snip::test
