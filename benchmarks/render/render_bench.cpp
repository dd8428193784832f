// Frames on the software renderer at 1280x720, as the headless game and its
// screenshots draw them: 1,000 alpha-blended 64x64 sprites, a background
// zoomed past the screen edges, and the first frame of the game's full-screen
// SVG backgrounds with their rasters made at once or on the workers.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/graphics.h"

namespace snip {
namespace {

constexpr int kSprites = 1000;

std::unique_ptr<Graphics> Headless(benchmark::State& state, bool syncRasters = false) {
    GraphicsSettings settings;
    settings.headless = true;
    settings.syncRasters = syncRasters;
    std::string error;
    auto gfx = Graphics::Create(settings, &error);
    if (!gfx) state.SkipWithError(error.c_str());
    return gfx;
}

// An SVG file of this run's own in the temporary folder.
std::filesystem::path WriteSvg(const std::string& name, const char* svg) {
    const auto path =
        std::filesystem::temp_directory_path() / ("snip_bench_" + name + "_" + std::to_string(getpid()) + ".svg");
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(svg, f);
    std::fclose(f);
    return path;
}

std::filesystem::path WriteSprite() {
    return WriteSvg("sprite",
                    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                    "<circle cx='32' cy='32' r='30' fill='#e05590' fill-opacity='0.8'/></svg>");
}

// Sprites blend by their own alpha; `fade` also scales it by the tint, which
// SDL's software blitter does about three times slower. Drawn at `size`, a
// sprite comes from the next raster bucket up and is scaled down.
void DrawSprites(benchmark::State& state, float size, float rotationStep, float fade) {
    auto gfx = Headless(state);
    if (!gfx) return;
    const auto file = WriteSprite();
    std::vector<DrawQuad> quads(kSprites);
    std::srand(7);
    for (int i = 0; i < kSprites; ++i) {
        DrawQuad& q = quads[i];
        q.cx = static_cast<float>(std::rand() % 1280), q.cy = static_cast<float>(std::rand() % 720);
        q.w = q.h = size;
        q.rotationDeg = rotationStep * static_cast<float>(i);
        q.tint.a = fade;
    }
    gfx->Sprite(file, static_cast<int>(size), static_cast<int>(size));
    gfx->FinishPendingRasters();  // the frames drawn are finished frames
    for (auto _ : state) {
        gfx->Clear({1, 0.95f, 0.9f, 1});
        for (const DrawQuad& q : quads) gfx->Draw(gfx->Sprite(file, static_cast<int>(q.w), static_cast<int>(q.h)), q);
        gfx->Present();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    std::filesystem::remove(file);
}

void BM_ThousandSprites(benchmark::State& state) { DrawSprites(state, 64, 0, 1); }
void BM_ThousandSpritesFaded(benchmark::State& state) { DrawSprites(state, 64, 0, 0.5f); }
void BM_ThousandSpritesRotated(benchmark::State& state) { DrawSprites(state, 64, 7.3f, 1); }
void BM_ThousandSpritesScaled(benchmark::State& state) { DrawSprites(state, 60, 0, 1); }

// A 1280x720 picture zoomed by range(0)/100 about the screen centre.
void BM_ZoomedBackground(benchmark::State& state) {
    auto gfx = Headless(state);
    if (!gfx) return;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, 90, 160, 220));
    SDL_Texture* texture = gfx->TextureFromSurface(picture);
    SDL_FreeSurface(picture);
    DrawQuad q;
    q.cx = 640, q.cy = 360, q.w = 1280, q.h = 720;
    q.scaleX = q.scaleY = static_cast<float>(state.range(0)) / 100;
    for (auto _ : state) {
        gfx->Clear({0, 0, 0, 1});
        gfx->Draw(texture, q);
        gfx->Present();
    }
    gfx->DestroyTexture(texture);
}

// A texture of one colour, owned by the caller.
SDL_Texture* SolidTexture(Graphics& gfx, int w, int h, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    SDL_Texture* texture = gfx.TextureFromSurface(s);
    SDL_FreeSurface(s);
    return texture;
}

// A blended full-screen picture from a raster range(0) pixels wide (the screen
// is 1280): 1280 is a plain copy, anything else a scaled blit every frame.
void BM_FullScreenRaster(benchmark::State& state) {
    auto gfx = Headless(state);
    if (!gfx) return;
    const int w = static_cast<int>(state.range(0)), h = w * 720 / 1280;
    SDL_Texture* texture = SolidTexture(*gfx, w, h, {90, 160, 220, 230});
    DrawQuad q;
    q.cx = 640, q.cy = 360, q.w = 1280, q.h = 720;
    for (auto _ : state) {
        gfx->Clear({0, 0, 0, 1});
        gfx->Draw(texture, q);
        gfx->Present();
    }
    gfx->DestroyTexture(texture);
}

// A full-screen fade: the 1x1 white texture stretched with its alpha, against a blended filled rectangle.
void BM_FullScreenFade(benchmark::State& state) {
    auto gfx = Headless(state);
    if (!gfx) return;
    SDL_Texture* texture = SolidTexture(*gfx, 1, 1, {255, 255, 255, 255});
    DrawQuad q;
    q.cx = 640, q.cy = 360, q.w = 1280, q.h = 720;
    q.tint = {1, 0.97f, 0.92f, 0.6f};
    for (auto _ : state) {
        gfx->Clear({0.3f, 0.5f, 0.7f, 1});
        if (state.range(0)) gfx->Fill(q);
        else gfx->Draw(texture, q);
        gfx->Present();
    }
    gfx->DestroyTexture(texture);
}

// An opaque full-screen picture fading in over the frame (a stage's background
// as the next one comes): from a texture with an alpha channel, range(0) 0,
// against the sprite cache's raster, which is kept without one, range(0) 1.
void BM_OpaquePictureFading(benchmark::State& state) {
    auto gfx = Headless(state, /*syncRasters=*/true);
    if (!gfx) return;
    const auto path = WriteSvg("opaque", "<svg xmlns='http://www.w3.org/2000/svg' width='1280' height='720'>"
                                         "<rect width='1280' height='720' fill='#f2c9a0'/>"
                                         "<circle cx='640' cy='360' r='300' fill='#8fd3c0'/></svg>");
    SDL_Texture* withAlpha = SolidTexture(*gfx, 1280, 720, {242, 201, 160, 255});
    DrawQuad q;
    q.cx = 640, q.cy = 360, q.w = 1280, q.h = 720;
    q.tint.a = 0.6f;
    for (auto _ : state) {
        gfx->Clear({0.3f, 0.5f, 0.7f, 1});
        gfx->Draw(state.range(0) ? gfx->Sprite(path, 1280, 720) : withAlpha, q);
        gfx->Present();
    }
    gfx->DestroyTexture(withAlpha);
    std::filesystem::remove(path);
}

// A big sprite turning a little every frame (a fabric half falling away).
void BM_TurningSprite(benchmark::State& state) {
    auto gfx = Headless(state);
    if (!gfx) return;
    SDL_Texture* texture = SolidTexture(*gfx, 420, 560, {240, 120, 160, 255});
    DrawQuad q;
    q.cx = 400, q.cy = 360, q.w = 420, q.h = 560, q.pivotY = 0;
    for (auto _ : state) {
        gfx->Clear({0, 0, 0, 1});
        q.rotationDeg = q.rotationDeg > 20 ? 1 : q.rotationDeg + 0.1f;
        gfx->Draw(texture, q);
        gfx->Present();
    }
    gfx->DestroyTexture(texture);
}

std::vector<std::filesystem::path> Backgrounds() {
    std::vector<std::filesystem::path> files;
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(SNIP_ASSETS_DIR) / "sprites"))
        if (f.path().filename().string().starts_with("bg_")) files.push_back(f.path());
    return files;
}

// One frame drawing every background full-screen, from a cold sprite cache.
// range(0): 1 rasterises in the frame, 0 queues for the workers and draws
// what is ready (nothing yet).
void BM_BackgroundsFirstFrame(benchmark::State& state) {
    const bool sync = state.range(0) == 1;
    const auto files = Backgrounds();
    DrawQuad q;
    q.cx = 640, q.cy = 360, q.w = 1280, q.h = 720;
    for (auto _ : state) {
        state.PauseTiming();
        auto gfx = Headless(state, sync);
        if (!gfx) return;
        state.ResumeTiming();
        gfx->Clear({0, 0, 0, 1});
        for (const auto& file : files) gfx->Draw(gfx->Sprite(file, 1280, 720), q);
        gfx->Present();
        state.PauseTiming();
        gfx.reset();  // waits for the raster each worker is on
        state.ResumeTiming();
    }
    state.counters["backgrounds"] = static_cast<double>(files.size());
}

// From a cold cache until every background is a texture, on the workers.
void BM_BackgroundsAllReady(benchmark::State& state) {
    const auto files = Backgrounds();
    for (auto _ : state) {
        state.PauseTiming();
        auto gfx = Headless(state);
        if (!gfx) return;
        state.ResumeTiming();
        for (const auto& file : files) gfx->Sprite(file, 1280, 720);
        gfx->FinishPendingRasters();
        state.PauseTiming();
        gfx.reset();
        state.ResumeTiming();
    }
    state.counters["backgrounds"] = static_cast<double>(files.size());
}

BENCHMARK(BM_ThousandSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThousandSpritesFaded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThousandSpritesRotated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThousandSpritesScaled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScreenRaster)->Arg(1280)->Arg(1289)->Arg(1560)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurningSprite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpaquePictureFading)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScreenFade)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomedBackground)->Arg(100)->Arg(150)->Arg(400)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackgroundsFirstFrame)->Arg(1)->Arg(0)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackgroundsAllReady)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace snip
