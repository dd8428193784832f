// Text: rendered white and tinted at draw time, cached, wrapped, and empty text draws nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/device/log.h"
#include "platform/render/default_font.h"
#include "platform/render/text_cache.h"
#include "tests/platform/render/render_fixture.h"

namespace snip::test {
namespace {

// Text made at once: what it looks like. TextWorkerTest below: when it shows.
class TextTest : public RenderTest {
protected:
    TextTest() { syncRasters_ = true; }
    int CountNear(int x0, int y0, int x1, int y1, int r, int g, int b) {
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) n += Near(Pixel(x, y), r, g, b, 60);
        return n;
    }
};

TEST_F(TextTest, TextDrawsTintedPixelsInsideItsQuadOnly) {
    int w = 0, h = 0;
    SDL_Texture* t = gfx_->Text("Hello", 48, 0, &w, &h);
    ASSERT_NE(t, nullptr);
    EXPECT_GT(w, 48);
    EXPECT_GE(h, 40);
    gfx_->Clear({0, 0, 0, 1});
    DrawQuad q;
    q.cx = 400, q.cy = 300, q.w = static_cast<float>(w), q.h = static_cast<float>(h);
    q.tint = {1, 0.5f, 0, 1};
    gfx_->Draw(t, q);
    const int left = 400 - w / 2, top = 300 - h / 2;
    EXPECT_GT(CountNear(left, top, left + w, top + h, 255, 128, 0), 20);
    EXPECT_EQ(CountNear(left - 40, top - 40, left + w + 40, top, 255, 128, 0), 0);
}

// Wrapped text costs more than the square of its length; a text of megabytes
// would stall a frame for minutes. It is drawn cut to kMaxTextBytes, at a
// whole character, with one log line.
TEST_F(TextTest, AHugeTextIsDrawnCutToTheLongestText) {
    // Three bytes first put the second byte of an "é" at kMaxTextBytes: the cut is one byte short of it.
    std::string huge = "abc";
    while (huge.size() < (7u << 20)) huge += "snip\xc3\xa9 ";
    ASSERT_EQ(huge[TextCache::kMaxTextBytes], '\xa9');
    const size_t cut = TextCache::kMaxTextBytes - 1;
    int cutW = 0, cutH = 0, w = 0, h = 0;
    ASSERT_NE(gfx_->Text(huge.substr(0, cut), 24, 800, &cutW, &cutH), nullptr);
    LogCapture log;
    ASSERT_NE(gfx_->Text(huge, 24, 800, &w, &h), nullptr);
    EXPECT_EQ(w, cutW);
    EXPECT_EQ(h, cutH);
    EXPECT_TRUE(log.ContainsSubstring("render: a text of " + std::to_string(huge.size()) + " bytes is drawn cut"));
}

TEST_F(TextTest, EmptyTextIsNullAndZeroSized) {
    int w = 7, h = 7;
    EXPECT_EQ(gfx_->Text("", 48, 0, &w, &h), nullptr);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST_F(TextTest, SameTextIsCachedAndOtherSizesAreNot) {
    int w1, h1, w2, h2;
    SDL_Texture* a = gfx_->Text("Stitch", 32, 0, &w1, &h1);
    EXPECT_EQ(gfx_->Text("Stitch", 32, 0, nullptr, nullptr), a);
    SDL_Texture* b = gfx_->Text("Stitch", 64, 0, &w2, &h2);
    EXPECT_NE(b, a);
    EXPECT_GT(w2, w1 * 3 / 2);
    EXPECT_GT(h2, h1 * 3 / 2);
}

TEST_F(TextTest, WrapWidthBreaksLongLines) {
    const std::string sentence = "A ribbon, a button and a bow for the party dress";
    int w1, h1, w2, h2;
    ASSERT_NE(gfx_->Text(sentence, 32, 0, &w1, &h1), nullptr);
    ASSERT_NE(gfx_->Text(sentence, 32, 250, &w2, &h2), nullptr);
    EXPECT_LE(w2, 250);
    EXPECT_GE(h2, 3 * h1);
}

// A short first line over a long second one: where the short line's ink
// starts tells how the lines line up in their block.
TEST_F(TextTest, WrappedLinesLineUpAsAsked) {
    struct Case {
        TextLines lines;
        double at;  // where the short line's ink starts, as a part of the room the long line leaves it
    };
    for (const Case c : {Case{TextLines::Left, 0}, Case{TextLines::Centre, 0.5}, Case{TextLines::Right, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.lines));
        int w = 0, h = 0, shortW = 0, shortH = 0;
        ASSERT_NE(gfx_->Text("Hi", 40, 0, &shortW, &shortH), nullptr);
        SDL_Texture* t = gfx_->Text("Hi\nA much longer line", 40, 600, &w, &h, c.lines);
        ASSERT_NE(t, nullptr);
        ASSERT_GT(w, 2 * shortW);
        gfx_->Clear({0, 0, 0, 1});
        DrawQuad q;
        q.cx = w / 2.0f, q.cy = h / 2.0f, q.w = static_cast<float>(w), q.h = static_cast<float>(h);
        q.tint = {1, 1, 1, 1};
        gfx_->Draw(t, q);
        int firstInk = -1;
        for (int x = 0; x < w && firstInk < 0; ++x)
            for (int y = 0; y < shortH; ++y)
                if (Pixel(x, y).r > 128) {
                    firstInk = x;
                    break;
                }
        const double expected = c.at * (w - shortW);
        EXPECT_NEAR(firstInk, expected, shortW * 0.25) << "text " << w << " wide, short line " << shortW;
    }
}

TEST_F(TextTest, ManyTextsStayUsableAcrossFrames) {
    for (int frame = 0; frame < 400; ++frame) {
        SDL_Texture* counter = gfx_->Text(std::to_string(frame), 24, 0, nullptr, nullptr);
        SDL_Texture* title = gfx_->Text("Snip", 24, 0, nullptr, nullptr);
        ASSERT_NE(counter, nullptr);
        ASSERT_NE(title, nullptr);
        DrawQuad q;
        q.cx = q.cy = 50, q.w = q.h = 20;
        gfx_->Draw(counter, q);
        gfx_->Draw(title, q);
        gfx_->Present();
    }
}

// Descriptors this process holds open on `file`: SDL_ttf keeps one per face.
int OpenDescriptors(const std::filesystem::path& file) {
    int n = 0;
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code readError;
        n += std::filesystem::equivalent(std::filesystem::read_symlink(fd.path(), readError), file, readError);
    }
    return n;
}

struct Lettering {
    int w = 0, h = 0;
    std::vector<Uint8> rgba;
    bool operator==(const Lettering&) const = default;
};

// `text` at `size` drawn on black at the top-left and read back, by a fresh
// headless Graphics that first made the same text at the sizes `before`;
// `atOnce` false renders it on the text worker and waits for it.
Lettering Drawn(const std::string& text, int size, const std::vector<int>& before, bool atOnce = true) {
    GraphicsSettings settings;
    settings.headless = true;
    settings.syncRasters = atOnce;
    std::string error;
    auto gfx = Graphics::Create(settings, &error);
    EXPECT_TRUE(gfx) << error;
    if (!gfx) return {};
    gfx->Present();  // the first frame's texts are waited for
    for (int other : before) gfx->Text(text, other, 0, nullptr, nullptr);
    gfx->FinishPendingRasters();
    Lettering out;
    if (!atOnce) {
        SDL_Texture* asked = gfx->Text(text, size, 0, &out.w, &out.h);
        if (before.empty()) {
            EXPECT_EQ(asked, nullptr) << "not rendered in the frame that asks";
        }
        gfx->FinishPendingRasters();
    }
    SDL_Texture* t = gfx->Text(text, size, 0, &out.w, &out.h);
    EXPECT_NE(t, nullptr);
    gfx->Clear({0, 0, 0, 1});
    DrawQuad q;
    q.cx = out.w / 2.0f, q.cy = out.h / 2.0f, q.w = static_cast<float>(out.w), q.h = static_cast<float>(out.h);
    gfx->Draw(t, q);
    out.rgba.resize(static_cast<size_t>(out.w) * out.h * 4);
    const SDL_Rect r{0, 0, out.w, out.h};
    EXPECT_EQ(SDL_RenderReadPixels(gfx->Renderer(), &r, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.w * 4), 0);
    return out;
}

TEST_F(TextTest, AScaleTweenThroughEverySizeKeepsOneFaceOpen) {
    const std::filesystem::path font = DefaultFontPath();
    ASSERT_FALSE(font.empty()) << "no system font (Debian package fonts-quicksand)";
    for (int size = 1; size <= 520; size += 3) {
        ASSERT_NE(gfx_->Text("Hi", size, 0, nullptr, nullptr), nullptr) << size;
        gfx_->Present();
    }
    EXPECT_EQ(OpenDescriptors(font), 1);
}

TEST(TextSizes, ASizeDrawsTheSameWhateverSizesCameBefore) {
    for (int size : {14, 40, 97}) {
        SCOPED_TRACE(size);
        const Lettering first = Drawn("Stitch 3", size, {});
        ASSERT_GT(first.w, 0);
        EXPECT_EQ(Drawn("Stitch 3", size, {size + 1, 200, 8, size - 1}), first);
    }
}

TEST(TextFontTest, MissingFontLogsOnceAndTextIsNull) {
    for (bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "made at once" : "made on the worker");
        GraphicsSettings settings;
        settings.headless = true;
        settings.syncRasters = atOnce;
        settings.font = "/nonexistent/Font.ttf";
        std::string error;
        auto gfx = Graphics::Create(settings, &error);
        ASSERT_TRUE(gfx) << error;
        LogCapture log;
        for (int size : {20, 30, 40}) EXPECT_EQ(gfx->Text("Hi", size, 0, nullptr, nullptr), nullptr);
        gfx->FinishPendingRasters();
        for (int size : {20, 30, 40}) EXPECT_EQ(gfx->Text("Hi", size, 0, nullptr, nullptr), nullptr);
        EXPECT_EQ(gfx->PendingRasters(), 0);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.ContainsSubstring("/nonexistent/Font.ttf"));
    }
}

// The labels of a screen left go about a second after they were last drawn,
// while a text drawn on every frame stays the same texture.
TEST_F(TextTest, ATextNotDrawnForASecondIsReleased) {
    TextCache cache(gfx_->Renderer(), DefaultFontPath(), /*now=*/true);
    int w = 0, h = 0;
    SDL_Texture* kept = cache.Get("Play", 40, 0, &w, &h);
    ASSERT_NE(kept, nullptr) << "no font for the test";
    for (int size = 30; size < 40; ++size) cache.Get("Well done!", size, 0, &w, &h);  // a scale tween's sizes
    ASSERT_EQ(cache.Count(), 11u);
    cache.EndFrame();
    for (int frame = 0; frame < 200; ++frame) {
        EXPECT_EQ(cache.Get("Play", 40, 0, &w, &h), kept) << "frame " << frame;
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Count(), 1u);
    // Drawn again, a released text is rendered again.
    EXPECT_NE(cache.Get("Well done!", 35, 0, &w, &h), nullptr);
    EXPECT_GT(w, 0);
    EXPECT_EQ(cache.Count(), 2u);
}

TEST(TextSizes, TheWorkerDrawsWhatTheFrameWouldHave) {
    const Lettering atOnce = Drawn("Stitch 3", 40, {});
    ASSERT_GT(atOnce.w, 0);
    EXPECT_EQ(Drawn("Stitch 3", 40, {}, /*atOnce=*/false), atOnce);
    EXPECT_EQ(Drawn("Stitch 3", 40, {41, 200}, /*atOnce=*/false), atOnce) << "after other sizes on the worker";
}

// Text rendered on the worker: after the first frame, nothing of it is made in the frame that asks.
class TextWorkerTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        gfx_->Present();
    }
};

// The worker's own first job (it opens the font) is nobody's text: a frame
// ending before the worker took it up must not count it, nor drop it.
TEST_F(TextWorkerTest, AFrameBeforeTheWorkerStartedLeavesNothingPending) {
    for (int start = 0; start < 20; ++start) {
        TextCache cache(gfx_->Renderer(), DefaultFontPath());
        cache.EndFrame();  // the first frame, which would wait
        cache.Get("Sew!", 30, 0, nullptr, nullptr);
        cache.EndFrame();
        EXPECT_GE(cache.Pending(), 0) << "start " << start;
        cache.FinishPending();
        EXPECT_NE(cache.Get("Sew!", 30, 0, nullptr, nullptr), nullptr);
        EXPECT_EQ(cache.Pending(), 0);
    }
}

TEST_F(TextWorkerTest, TheFirstFrameWaitsForItsTexts) {
    GraphicsSettings settings;
    settings.headless = true;
    std::string error;
    auto gfx = Graphics::Create(settings, &error);
    ASSERT_TRUE(gfx) << error;
    int w = 0, h = 0;
    EXPECT_NE(gfx->Text("Snip & Stitch", 40, 0, &w, &h), nullptr);
    EXPECT_GT(w, 40);
    EXPECT_EQ(gfx->PendingRasters(), 0);
    gfx->Present();
    EXPECT_EQ(gfx->Text("Let's make a dress!", 40, 0, &w, &h), nullptr) << "later frames do not wait";
    EXPECT_EQ(w, 0);
}

// A label in a scale tween asks for a new size every frame: the size it has
// ready stands in, scaled to the asked size, until the asked one is made.
TEST_F(TextWorkerTest, TheNearestReadySizeStandsInScaled) {
    int w40 = 0, h40 = 0, w = 0, h = 0;
    ASSERT_EQ(gfx_->Text("Sew!", 40, 0, &w40, &h40), nullptr);
    EXPECT_EQ(gfx_->PendingRasters(), 1);
    gfx_->FinishPendingRasters();
    SDL_Texture* at40 = gfx_->Text("Sew!", 40, 0, &w40, &h40);
    ASSERT_NE(at40, nullptr);
    ASSERT_NE(gfx_->Text("Sew!", 80, 0, nullptr, nullptr), nullptr);  // queued; 40 stands in
    gfx_->FinishPendingRasters();
    SDL_Texture* at80 = gfx_->Text("Sew!", 80, 0, nullptr, nullptr);

    EXPECT_EQ(gfx_->Text("Sew!", 44, 0, &w, &h), at40) << "the nearest size, not the first or the largest";
    EXPECT_NEAR(w, w40 * 1.1, 1);
    EXPECT_NEAR(h, h40 * 1.1, 1);
    EXPECT_EQ(gfx_->Text("Sew!", 70, 0, &w, &h), at80);
    EXPECT_EQ(gfx_->Text("Sew on", 44, 0, &w, &h), nullptr) << "another text never stands in";
    EXPECT_EQ(w, 0);
    gfx_->FinishPendingRasters();
    SDL_Texture* at44 = gfx_->Text("Sew!", 44, 0, &w, &h);
    EXPECT_NE(at44, at40);
    EXPECT_NEAR(w, w40 * 1.1, 3) << "the stand-in's size was near the real one";
}

// Wrapped at another width for its size, a stand-in would break its lines
// elsewhere: the text waits instead.
TEST_F(TextWorkerTest, AWrappedStandInBreaksItsLinesWhereTheAskedTextWould) {
    const std::string line = "A ribbon, a button and a bow";
    gfx_->Text(line, 30, 300, nullptr, nullptr);
    gfx_->FinishPendingRasters();
    SDL_Texture* ready = gfx_->Text(line, 30, 300, nullptr, nullptr);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(gfx_->Text(line, 33, 330, nullptr, nullptr), ready) << "the same block, scaled";
    EXPECT_EQ(gfx_->Text(line, 33, 900, nullptr, nullptr), nullptr) << "one line where the ready one has two";
    EXPECT_EQ(gfx_->Text(line, 33, 0, nullptr, nullptr), nullptr) << "unwrapped";
    EXPECT_EQ(gfx_->Text(line, 30, 300, nullptr, nullptr, TextLines::Centre), nullptr) << "lined up otherwise";
    gfx_->FinishPendingRasters();
    EXPECT_EQ(gfx_->PendingRasters(), 0);
}

// While the worker is busy, a tween's sizes pile up; those the frame has
// stopped asking for are not rendered, and the size it ends at is.
TEST_F(TextWorkerTest, SizesLeftBehindAreNotRendered) {
    std::string paragraph;
    while (paragraph.size() + 10 < TextCache::kMaxTextBytes) paragraph += "snip snap ";
    for (int size = 30; size < 60; ++size) {
        gfx_->Text(paragraph, 24, 600, nullptr, nullptr);  // keeps the worker busy a while
        gfx_->Text("Well done!", size, 0, nullptr, nullptr);
        gfx_->Present();
        // The paragraph, one size being made, the one asked: no more.
        EXPECT_LE(gfx_->PendingRasters(), 3) << size;
    }
    gfx_->FinishPendingRasters();
    EXPECT_EQ(gfx_->PendingRasters(), 0);
    int w = 0, h = 0;
    EXPECT_NE(gfx_->Text("Well done!", 59, 0, &w, &h), nullptr);
    EXPECT_GT(w, 59);
}

}  // namespace
}  // namespace snip::test
