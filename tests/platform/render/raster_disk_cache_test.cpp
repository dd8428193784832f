// Sprite rasters kept on disk between runs: a start with them draws its whole
// first frame, a damaged file is logged, deleted and made again, a changed SVG
// or another size never gets an old raster, and the folder keeps its limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/device/log.h"
#include "platform/render/raster_disk_cache.h"
#include "tests/platform/render/env_scope.h"
#include "tests/platform/render/render_fixture.h"

namespace snip::test {
namespace {

namespace fs = std::filesystem;

std::string RectSvg(int w, int h, const char* colour) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" + std::to_string(h) +
           "'><rect width='" + std::to_string(w) + "' height='" + std::to_string(h) + "' fill='" + colour +
           "'/><circle cx='" + std::to_string(w / 2) +
           "' cy='" + std::to_string(h / 2) + "' r='" + std::to_string(h / 3) +
           "' fill='#ffffff' fill-opacity='0.5'/></svg>";
}

class RasterDiskCacheTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        cache_ = dir_ / "rasters";
        background_ = WriteFile("bg.svg", RectSvg(1280, 720, "#3399cc"));
        logo_ = WriteFile("logo.svg", RectSvg(100, 100, "#e05590"));
        badge_ = WriteFile("badge.svg", RectSvg(60, 30, "#66bb55"));
    }

    // A new start: a Graphics with the raster cache in `folder`, its workers on.
    void Restart(const fs::path& folder) {
        gfx_.reset();
        GraphicsSettings settings;
        settings.headless = true;
        settings.rasterCache = folder;
        std::string error;
        gfx_ = Graphics::Create(settings, &error);
        ASSERT_TRUE(gfx_) << error;
    }

    // A splash-like frame: a full-screen background, a logo, and a badge drawn at two sizes.
    // Returns how many of its sprites had a texture to draw.
    int DrawScene() {
        gfx_->Clear({0, 0, 0, 1});
        int drawn = 0;
        auto draw = [&](const fs::path& file, float cx, float cy, float w, float h) {
            DrawQuad q;
            q.cx = cx, q.cy = cy, q.w = w, q.h = h;
            SDL_Texture* t = gfx_->Sprite(file, static_cast<int>(w), static_cast<int>(h));
            drawn += t != nullptr;
            gfx_->Draw(t, q);
        };
        draw(background_, 640, 360, 1280, 720);
        draw(logo_, 640, 300, 400, 400);
        draw(badge_, 100, 600, 120, 60);
        draw(badge_, 1100, 600, 240, 120);
        return drawn;
    }

    std::vector<Uint8> WholeFrame() {
        std::vector<Uint8> pixels(static_cast<size_t>(gfx_->Width()) * gfx_->Height() * 4);
        EXPECT_EQ(SDL_RenderReadPixels(gfx_->Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                       gfx_->Width() * 4),
                  0);
        return pixels;
    }

    // A start that draws the scene until every raster is ready (and so written).
    std::vector<Uint8> WarmUp() {
        Restart(cache_);
        DrawScene();
        gfx_->FinishPendingRasters();
        DrawScene();
        auto frame = WholeFrame();
        gfx_->Present();
        return frame;
    }

    std::vector<fs::path> Files(const char* extension) const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(cache_))
            if (e.path().extension() == extension) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path RasterOf(const fs::path& svg, int width) const {
        std::ifstream in(svg, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
        char name[48];
        std::snprintf(name, sizeof name, "%016llx-%d.raster",
                      static_cast<unsigned long long>(RasterDiskCache::Key(bytes)), width);
        return cache_ / name;
    }

    fs::path cache_, background_, logo_, badge_;
};

TEST_F(RasterDiskCacheTest, AStartWithTheRastersKeptDrawsItsWholeFirstFrame) {
    Restart(cache_);
    EXPECT_EQ(DrawScene(), 0) << "an empty cache: every raster is made on the workers";
    EXPECT_GT(gfx_->PendingRasters(), 0);
    gfx_.reset();
    const auto finished = WarmUp();
    // Background, logo, and the badge at both sizes, each with its probe's aspect.
    EXPECT_EQ(Files(".raster").size(), 4u);
    EXPECT_EQ(Files(".aspect").size(), 3u);

    Restart(cache_);
    EXPECT_EQ(DrawScene(), 4) << "the first frame draws every sprite";
    EXPECT_EQ(gfx_->PendingRasters(), 0) << "nothing is left to the workers";
    EXPECT_EQ(WholeFrame(), finished) << "the same pixels as the finished frame of the first run";
}

// The next start reads the first frame's rasters ahead (raster_prefetch.h):
// the same frame comes of them, and a damaged one is found as it would be.
TEST_F(RasterDiskCacheTest, TheRastersAFirstFrameReadAreReadAheadByTheNextStart) {
    const auto finished = WarmUp();
    const fs::path list = cache_ / RasterPrefetch::kListName;
    EXPECT_FALSE(fs::exists(list)) << "that first frame read nothing from disk";
    auto lines = [&] {
        std::vector<std::string> names;
        std::ifstream in(list);
        for (std::string line; std::getline(in, line);) names.push_back(line);
        return names;
    };
    const fs::path background = RasterOf(background_, 1280);
    std::vector<std::string> drawn;  // in the order drawn; the badge drawn 240 wide has its size bucket's raster
    for (const fs::path& f : {background, RasterOf(logo_, 400), RasterOf(badge_, 120), RasterOf(badge_, 256)})
        drawn.push_back(f.filename().string());

    Restart(cache_);
    EXPECT_EQ(DrawScene(), 4);
    gfx_->Present();
    EXPECT_EQ(lines(), drawn);

    Restart(cache_);
    EXPECT_EQ(DrawScene(), 4);
    EXPECT_EQ(gfx_->PendingRasters(), 0);
    EXPECT_EQ(WholeFrame(), finished);
    gfx_->Present();
    EXPECT_EQ(lines(), drawn);

    {
        std::fstream io(background, std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(static_cast<std::streamoff>(fs::file_size(background) / 2));
        io.put('\x5a');
    }
    Restart(cache_);
    LogCapture log;  // after the start: the reading thread leaves its lines to the frame
    EXPECT_EQ(DrawScene(), 3);
    EXPECT_TRUE(log.ContainsSubstring("render: raster cache file \"" + background.string() +
                                      "\" is damaged (its checksum does not match)"));
    gfx_->FinishPendingRasters();
    DrawScene();
    EXPECT_EQ(WholeFrame(), finished);
    gfx_->Present();
    EXPECT_EQ(lines(), std::vector<std::string>(drawn.begin() + 1, drawn.end()));

    // What was read ahead is what the frame gets: with the background listed
    // last, all the others have been read when it is drawn, and a file can go
    // before its sprite is drawn.
    std::ofstream(list) << drawn[3] << "\n" << drawn[2] << "\n" << drawn[1] << "\n" << drawn[0] << "\n";
    Restart(cache_);
    EXPECT_NE(gfx_->Sprite(background_, 1280, 720), nullptr);
    fs::remove(cache_ / drawn[2]);
    EXPECT_NE(gfx_->Sprite(badge_, 120, 60), nullptr) << "drawn from the raster read ahead";
    EXPECT_EQ(gfx_->PendingRasters(), 0);
    gfx_->Present();

    // Read ahead even when the frame does not draw it: a damaged logo listed
    // before the background is found while the background is read.
    std::ofstream(list) << drawn[1] << "\n" << drawn[0] << "\n";
    const fs::path logo = RasterOf(logo_, 400);
    fs::resize_file(logo, fs::file_size(logo) - 100);
    Restart(cache_);
    LogCapture later;
    EXPECT_NE(gfx_->Sprite(background_, 1280, 720), nullptr);
    gfx_->Present();
    EXPECT_TRUE(later.ContainsSubstring("render: raster cache file \"" + logo.string() + "\" is damaged ("));
    EXPECT_FALSE(fs::exists(logo));
    EXPECT_EQ(lines(), std::vector<std::string>{drawn[0]});
}

TEST_F(RasterDiskCacheTest, ADamagedFileIsLoggedDeletedAndMadeAgain) {
    struct Damage {
        const char* what;
        const char* logged;
        void (*apply)(const fs::path& file, const fs::path& other);
    };
    const Damage damages[] = {
        {"a pixel changed", "its checksum does not match",
         [](const fs::path& f, const fs::path&) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(static_cast<std::streamoff>(fs::file_size(f) / 2));
             io.put('\x5a');
         }},
        {"cut short", "bytes where the header says",
         [](const fs::path& f, const fs::path&) { fs::resize_file(f, fs::file_size(f) - 100); }},
        {"cut inside its header", "shorter than its header",
         [](const fs::path& f, const fs::path&) { fs::resize_file(f, 20); }},
        {"not a raster file", "not a raster file",
         [](const fs::path& f, const fs::path&) { std::ofstream(f, std::ios::binary) << std::string(4000, 'x'); }},
        {"another sprite's file under its name", "made for another sprite",
         [](const fs::path& f, const fs::path& other) {
             fs::copy_file(other, f, fs::copy_options::overwrite_existing);
         }},
        {"its height changed", "a size that no raster has",
         [](const fs::path& f, const fs::path&) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(40);  // the height
             io.write("\0\0\0\0", 4);
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        fs::remove_all(cache_);
        const auto finished = WarmUp();
        const fs::path file = RasterOf(background_, 1280);
        ASSERT_TRUE(fs::exists(file));
        d.apply(file, RasterOf(logo_, 400));

        Restart(cache_);
        LogCapture log;
        EXPECT_EQ(DrawScene(), 3) << "the background is not drawn from a damaged file";
        const std::string line = "render: raster cache file \"" + file.string() + "\" is damaged (";
        EXPECT_TRUE(log.ContainsSubstring(line)) << "expected a line starting " << line;
        EXPECT_TRUE(log.ContainsSubstring(d.logged));
        gfx_->FinishPendingRasters();  // rasterised again
        DrawScene();
        EXPECT_EQ(WholeFrame(), finished);

        Restart(cache_);
        LogCapture again;
        EXPECT_EQ(DrawScene(), 4) << "made again, and kept again";
        EXPECT_TRUE(again.Lines().empty());
        EXPECT_EQ(WholeFrame(), finished);
    }
}

TEST_F(RasterDiskCacheTest, AChangedSvgIsNeverServedItsOldRaster) {
    WarmUp();
    WriteFile("bg.svg", RectSvg(1280, 720, "#ff0000"));
    Restart(cache_);
    EXPECT_EQ(DrawScene(), 3) << "the new background is not on disk yet";
    gfx_->FinishPendingRasters();
    DrawScene();
    EXPECT_TRUE(Near(Pixel(20, 20), 255, 0, 0)) << Describe(Pixel(20, 20));

    Restart(cache_);
    EXPECT_EQ(DrawScene(), 4);
    EXPECT_TRUE(Near(Pixel(20, 20), 255, 0, 0)) << "the new one is kept in turn: " << Describe(Pixel(20, 20));
}

TEST_F(RasterDiskCacheTest, EachSizeHasItsOwnRaster) {
    WarmUp();
    Restart(cache_);
    // The logo drawn at another size: not served the 400-pixel raster, stretched.
    EXPECT_EQ(gfx_->Sprite(logo_, 250, 250), nullptr);
    gfx_->FinishPendingRasters();
    EXPECT_TRUE(fs::exists(RasterOf(logo_, 250)));
    EXPECT_TRUE(fs::exists(RasterOf(logo_, 400)));

    for (const int size : {250, 400}) {
        SCOPED_TRACE(size);
        Restart(cache_);
        SDL_Texture* t = gfx_->Sprite(logo_, size, size);
        ASSERT_NE(t, nullptr) << "read at once";
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, size);
        EXPECT_EQ(h, size);
    }
}

TEST_F(RasterDiskCacheTest, ABackgroundPastTheScreensEdgesIsKeptAsThePartThatShows) {
    const fs::path wide = WriteFile("wide.svg", RectSvg(1560, 960, "#cc6633"));
    // Drawn centred, 140 pixels past the left and right edges and 120 past the top and bottom.
    auto frame = [&](float cx) {
        DrawQuad q;
        q.cx = cx, q.cy = 360, q.w = 1560, q.h = 960;
        gfx_->Clear({0, 0, 0, 1});
        SDL_Texture* t = gfx_->Sprite(wide, 1560, 960, &q);
        gfx_->Draw(t, q);
        return t;
    };
    Restart(cache_);
    frame(640);
    gfx_->FinishPendingRasters();
    frame(640);
    const auto finished = WholeFrame();
    gfx_->Present();
    ASSERT_EQ(Files(".raster").size(), 1u);
    EXPECT_LT(fs::file_size(Files(".raster").front()), 1300u * 730u * 4u) << "the part, not the whole 1560x960";

    Restart(cache_);
    ASSERT_NE(frame(640), nullptr) << "read at once";
    EXPECT_EQ(WholeFrame(), finished);
    gfx_->Present();
    // Another part of it is never served the first one's file.
    Restart(cache_);
    EXPECT_EQ(frame(500), nullptr);
    gfx_->FinishPendingRasters();
    EXPECT_EQ(Files(".raster").size(), 2u);
}

TEST_F(RasterDiskCacheTest, WithoutAFolderNothingIsKept) {
    Restart({});
    DrawScene();
    gfx_->FinishPendingRasters();
    EXPECT_FALSE(fs::exists(cache_));
    Restart({});
    EXPECT_EQ(DrawScene(), 0);
}

TEST_F(RasterDiskCacheTest, AFolderThatCannotBeMadeIsLoggedOnceAndTheGamePlaysOn) {
    WriteFile("a_file", "not a folder");
    Restart(dir_ / "a_file" / "rasters");
    LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        DrawScene();
        gfx_->FinishPendingRasters();
        gfx_->Present();
    }
    EXPECT_EQ(DrawScene(), 4);
    int lines = 0;
    for (const std::string& l : log.Lines()) lines += l.find("render: raster cache: the folder") == 0;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.ContainsSubstring("sprite rasters are not kept on disk for the rest of this run"));
}

// The folder's limit, on the cache itself: rasters of about 100x100, about 40 kB each.
class RasterFolderLimitTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/snip_raster_limit_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        const std::string text = RectSvg(100, 100, "#e05590");
        svg_ = std::make_shared<const std::vector<unsigned char>>(text.begin(), text.end());
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Rasterises the SVG `width` wide and keeps it in `cache`.
    void Keep(RasterDiskCache& cache, int width) {
        SvgRasterJob job{"pink.svg", svg_, width, width, width, 1.0f, true, SvgRasterJob::kNoTint, &cache,
                         RasterDiskCache::Key(*svg_)};
        ASSERT_TRUE(RasteriseSvg(job).surface);
    }
    bool Has(RasterDiskCache& cache, int width) {
        SvgRasterJob job{"pink.svg", svg_, width, width, width, 1.0f, true, SvgRasterJob::kNoTint, &cache,
                         RasterDiskCache::Key(*svg_)};
        SvgRasterResult r;
        return cache.Load(job, &r) && r.surface && r.surface->w >= width;
    }

    static constexpr std::uint64_t kFile = 64 + 100 * 100 * 4;
    fs::path dir_;
    std::shared_ptr<const std::vector<unsigned char>> svg_;
};

TEST_F(RasterFolderLimitTest, TheLeastRecentlyUsedGoFirstAndARunKeepsNoMoreThanTheLimit) {
    // Three runs of three 100-pixel files each (101, 102, 103 wide: three names), four files' room.
    {
        RasterDiskCache run(dir_, 4 * kFile);
        for (int w : {101, 102, 103}) Keep(run, w);
        EXPECT_LE(run.FolderBytes(), 4 * kFile);
    }
    // That run was yesterday; file times are coarser than the few microseconds between these runs.
    for (const auto& e : fs::directory_iterator(dir_))
        fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::hours(24));
    {
        RasterDiskCache run(dir_, 4 * kFile);
        EXPECT_TRUE(Has(run, 101));  // used again: now the newest of the first run's files
        for (int w : {104, 105, 106}) Keep(run, w);
        EXPECT_FALSE(Has(run, 106)) << "past its limit, counting what it read, a run writes no more";
        EXPECT_LE(run.FolderBytes(), 4 * kFile + 1000);
    }
    {
        RasterDiskCache run(dir_, 4 * kFile);
        EXPECT_TRUE(Has(run, 101)) << "the file used by the last run stays";
        EXPECT_TRUE(Has(run, 104));
        EXPECT_TRUE(Has(run, 105));
        EXPECT_FALSE(Has(run, 102)) << "the least recently used went first";
    }
}

TEST_F(RasterFolderLimitTest, OnlyItsOwnFilesAreCountedOrDeleted) {
    std::ofstream(dir_ / "notes.txt") << std::string(10 * kFile, 'n');
    std::ofstream(dir_ / "holiday.raster") << std::string(kFile, 'h');
    RasterDiskCache cache(dir_, 2 * kFile);
    for (int w : {101, 102, 103}) Keep(cache, w);
    EXPECT_TRUE(fs::exists(dir_ / "notes.txt"));
    EXPECT_TRUE(fs::exists(dir_ / "holiday.raster"));
    EXPECT_LE(cache.FolderBytes(), 2 * kFile + 1000);
}

TEST(DefaultRasterCacheFolder, FollowsTheUserCacheFolder) {
    EnvScope env;
    env.Set("XDG_CACHE_HOME", "/tmp/xdg-cache");
    env.Set("HOME", "/home/child");
    EXPECT_EQ(DefaultRasterCacheFolder("SnipStitch"), fs::path("/tmp/xdg-cache/SnipStitch/rasters"));
    env.Set("XDG_CACHE_HOME", "relative/not/allowed");
    EXPECT_EQ(DefaultRasterCacheFolder("SnipStitch"), fs::path("/home/child/.cache/SnipStitch/rasters"));
    env.Set("XDG_CACHE_HOME", nullptr);
    env.Set("HOME", nullptr);
    EXPECT_TRUE(DefaultRasterCacheFolder("SnipStitch").empty());
}

}  // namespace
}  // namespace snip::test
