#include "app/game_app.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/folder_assets.h"
#include "app/frame_pacer.h"
#include "app/frame_stats.h"
#include "app/heap_trim.h"
#include "app/register_components.h"
#include "shell/game_classes.h"
#include "app/screen_pointer.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_loader.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/device/log.h"
#include "platform/device/stop_signal.h"
#include "platform/http/http_client.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/block_release.h"
#include "platform/render/graphics.h"
#include "platform/render/raster_disk_cache.h"
#include "platform/script/script_runner.h"
#include "promo/promo_settings.h"

namespace snip {
namespace {
constexpr double kHeadlessFrame = 1.0 / 60;
constexpr double kLongestFrame = 0.1;  // a stalled window does not make the game jump
using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }
}  // namespace

// Declared in the order they are made; the world is last so it ends first,
// while every service its components use still stands.
struct GameApp::Parts {
    std::optional<LogCapture> log;  // what a script expects to find in the log; kept only for scripted runs
    ProjectSettings settings;
    ClassRegistry registry;
    std::unique_ptr<Device> device;
    std::unique_ptr<PrefsStore> prefs;
    std::unique_ptr<AudioService> audio;
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<FolderAssets> assets;
    std::unique_ptr<HttpClient> http;
    HeapTrimAfterSceneChange heapTrim;  // a system of the world: outlives it
    PromoSettings promo;
    std::unique_ptr<PlatformSystems> systems;
    std::unique_ptr<GameServices> game;
    std::unique_ptr<World> world;
    std::unique_ptr<ScreenPointer> pointer;
    FrameStats stats;
};

GameApp::GameApp(CommandLine options) : options_(std::move(options)), p_(std::make_unique<Parts>()) {}

GameApp::~GameApp() {
    if (p_) p_->world.reset();
    CloseLogFile();
}

bool GameApp::Start(std::string& error) {
    InstallStopSignals();
    if (!options_.script.empty()) p_->log.emplace();
    if (std::string why; !options_.logFile.empty() && !OpenLogFile(options_.logFile, &why))
        LogLine("Log: cannot open " + options_.logFile + ": " + why + "; logging to standard error only");
    std::string project = options_.project.empty() ? SNIP_PROJECT_FILE : options_.project;
    auto settings = ProjectSettings::Load(project, error);
    if (!settings) return false;
    p_->settings = std::move(*settings);
    RegisterGameClasses(p_->registry);

    p_->device = std::make_unique<Device>(
        DeviceSettings{p_->settings.packageId, p_->settings.version, options_.memoryMB, UserNumberFormat()});
    // --prefs wins over the project setting, which wins over the user's folder.
    std::filesystem::path prefsDir = !options_.prefsDir.empty()            ? std::filesystem::path(options_.prefsDir)
                                     : !p_->settings.prefsFolder.empty() ? std::filesystem::path(p_->settings.prefsFolder)
                                     : DefaultPrefsFolder(p_->settings.prefsOrg, p_->settings.prefsApp);
    p_->prefs = std::make_unique<PrefsStore>(prefsDir);
    // The window first: without a display the game says so before it opens a sound device.
    if (!options_.checkScenes) {
        GraphicsSettings gs;
        gs.headless = options_.headless;
        gs.fullscreen = options_.fullscreen;
        gs.width = options_.width;
        gs.height = options_.height;
        gs.rasterCache = RasterCacheFolder();
        p_->graphics = Graphics::Create(gs, &error);
        if (!p_->graphics) return false;
    }
    p_->audio = MakeAudio(options_.headless || options_.checkScenes);
    // Only a script reads what was played: without one the record would only grow.
    p_->audio->RecordEvents(!options_.script.empty());
    p_->assets = std::make_unique<FolderAssets>(
        std::vector<std::filesystem::path>{std::filesystem::path(SNIP_ASSETS_DIR), std::filesystem::path(SNIP_BUILD_ASSETS_DIR)},
        p_->audio.get(), /*strictClips=*/options_.checkScenes);

    p_->world = std::make_unique<World>(p_->settings, p_->registry);
    World& w = *p_->world;
    // A window run takes a fresh seed unless one is given, so that nothing
    // random (the grown-up gate's questions above all) repeats from run to run.
    w.SetSeed(options_.seedGiven || options_.headless ? options_.seed : std::random_device{}());
    // Only a window's frames and --real-time ones give the worker the time
    // that play gives it; the others switch scenes by the frame count.
    World::SceneSwitchPacing pacing;
    pacing.followsClock = !options_.headless || options_.realTime;
    w.SetSceneSwitchPacing(pacing);
    w.SetAssets(p_->assets.get());
    w.SetService(p_->device.get());
    w.SetService(p_->prefs.get());
    w.SetService(p_->audio.get());
    p_->systems = std::make_unique<PlatformSystems>(w, *p_->audio, p_->graphics.get());
    p_->http = std::make_unique<HttpClient>(p_->graphics.get());
    w.SetService(p_->http.get());
    w.AddSystem(p_->http.get());
    w.AddSystem(&p_->heapTrim);
    p_->promo.server = options_.promoServer;
    p_->promo.cacheFolder = !options_.cacheDir.empty() ? std::filesystem::path(options_.cacheDir)
                                                       : DefaultPromoCacheFolder(p_->settings.prefsApp);
    w.SetService(&p_->promo);
    // A script's frames are seen by nobody: only its screenshots are drawn,
    // which makes a scripted run several times faster. --draw-frames keeps
    // them, so that a benchmark plays the real scripts at the real cost.
    if (!options_.script.empty() && !options_.drawFrames) p_->systems->DrawOnlyWhenAsked();
    p_->game = std::make_unique<GameServices>(w);
    p_->pointer = std::make_unique<ScreenPointer>(p_->systems->pointer, w);
    return true;
}

std::filesystem::path GameApp::RasterCacheFolder() const {
    if (options_.rasterCache == "none") return {};
    if (!options_.rasterCache.empty()) return options_.rasterCache;
    if (options_.headless) return {};
    auto folder = DefaultRasterCacheFolder(p_->settings.prefsApp);
    if (folder.empty())
        LogLine("render: no cache folder (neither XDG_CACHE_HOME nor HOME is set); "
                "sprite rasters are not kept between runs");
    return folder;
}

int GameApp::Run() {
    std::string error;
    if (!Start(error)) {
        std::fprintf(stderr, "snipstitch: %s\n", error.c_str());
        return 1;
    }
    if (options_.checkScenes) return CheckScenes();
    const std::string first = options_.scene.empty() ? p_->settings.buildScenes.front() : options_.scene;
    if (!p_->world->LoadSceneNow(first)) return 1;
    return Loop();
}

int GameApp::CheckScenes() {
    int problems = 0;
    for (const std::string& name : p_->settings.buildScenes) {
        if (const int sig = StopRequested()) return 128 + sig;
        std::vector<std::unique_ptr<SceneObject>> roots;
        std::vector<SceneError> errors;
        SceneLoader(*p_->world).Load(p_->settings.scenesFolder / (name + ".json"), roots, errors);
        for (auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
        problems += static_cast<int>(errors.size());
        std::printf("%-20s %s\n", name.c_str(), errors.empty() ? "ok" : "has problems");
    }
    std::printf("%zu scenes checked, %d problem(s)\n", p_->settings.buildScenes.size(), problems);
    return problems == 0 ? 0 : 1;
}

void GameApp::Frame(double dt) {
    auto begin = Clock::now();
    p_->systems->SetScreenSize(p_->graphics->Width(), p_->graphics->Height());
    p_->world->Tick(dt);
    const double tickMs = MsSince(begin);
    const double drawMs = p_->systems->TakeDrawMs();
    const auto presented = Clock::now();
    if (options_.script.empty() || options_.drawFrames)
        p_->graphics->Present();
    else
        p_->graphics->EndFrame();  // not drawn, but what a left scene held goes as in play
    p_->stats.Add(std::max(0.0, tickMs - drawMs), drawMs, MsSince(presented), p_->graphics->PendingRasters() == 0);
}

// The memory at exit counts what the run still holds: the big blocks let go
// in its last frames (a screenshot's copy of the frame) are given back first.
void GameApp::PrintStats() {
    WaitForReleasedBlocks();
    std::fputs(p_->stats.Report().c_str(), stdout);
}

// Draws the frame as it looks with every sprite ready, and reads it back:
// the first draw asks for the sprites the frame shows at their sizes.
bool GameApp::Screenshot(const std::string& file, std::string& error) {
    p_->systems->Redraw(*p_->world);
    p_->graphics->FinishPendingRasters();
    p_->systems->Redraw(*p_->world);
    // Taken between frames, and seen by nobody playing: not a frame's drawing in --stats.
    p_->systems->TakeDrawMs();
    return p_->graphics->Screenshot(file, &error);
}

int GameApp::Loop() {
    World& w = *p_->world;
    size_t nextShot = 0;
    std::sort(options_.shots.begin(), options_.shots.end(),
              [](const ScheduledShot& a, const ScheduledShot& b) { return a.seconds < b.seconds; });
    auto takeDueShots = [&] {
        while (nextShot < options_.shots.size() && w.Time() + 1e-9 >= options_.shots[nextShot].seconds) {
            std::string err;
            if (!Screenshot(options_.shots[nextShot].file, err)) LogLine("Screenshot failed: " + err);
            ++nextShot;
        }
    };
    auto finished = [&] {
        if (p_->device->QuitRequested()) return true;
        if (options_.quitAfter >= 0 && w.Time() + 1e-9 >= options_.quitAfter) return true;
        // A headless run that only takes screenshots ends after the last one.
        return options_.headless && options_.quitAfter < 0 && !options_.shots.empty() &&
               nextShot == options_.shots.size();
    };

    if (options_.headless) {
        FramePacer pacer(kHeadlessFrame);
        auto pace = [&] {
            if (options_.realTime) pacer.Wait();
        };
        if (!options_.script.empty()) {
            ScriptHost host;
            host.world = &w;
            host.pointer = p_->pointer.get();
            host.audio = p_->audio.get();
            host.prefs = p_->prefs.get();
            host.log = &*p_->log;
            // Ctrl+C ends the script at its next frame, as a failure: the script did not run through.
            bool interrupted = false;
            host.frame = [&] {
                SDL_Event e;
                while (SDL_PollEvent(&e)) interrupted |= e.type == SDL_QUIT;
                interrupted |= StopRequested() != 0;
                if (interrupted) return;
                Frame(kHeadlessFrame);
                takeDueShots();
                pace();
            };
            host.quitRequested = [&] { return interrupted || p_->device->QuitRequested(); };
            host.screenshot = [&](const std::filesystem::path& f, std::string& err) {
                return Screenshot(f.string(), err);
            };
            int status = RunScriptFile(options_.script, host);
            if (options_.stats) PrintStats();
            if (interrupted) {
                LogLine(options_.script + ": interrupted (Ctrl+C); the script did not finish");
                return 130;
            }
            return status;
        }
        if (options_.quitAfter < 0 && options_.shots.empty())
            LogLine("headless: no --script, --quit-after or --screenshot-at, so the game runs until stopped (Ctrl+C)");
        while (!finished()) {
            // Ctrl+C (SIGINT) and SIGTERM are a stop request (stop_signal.h); nothing else here reads events.
            SDL_Event e;
            while (SDL_PollEvent(&e))
                if (e.type == SDL_QUIT) p_->device->Quit();
            if (StopRequested()) break;
            Frame(kHeadlessFrame);
            takeDueShots();
            pace();
        }
        if (options_.stats) PrintStats();
        return 0;
    }

    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!finished() && !StopRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                p_->device->Quit();
            } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
                if (!e.key.repeat) p_->graphics->ToggleFullscreen();  // a held key repeats: one toggle per press
            } else {
                p_->systems->HandleSdlEvent(e);
            }
        }
        uint64_t now = SDL_GetPerformanceCounter();
        double dt = std::min((now - last) / freq, kLongestFrame);
        last = now;
        Frame(dt);
        takeDueShots();
    }
    if (options_.stats) PrintStats();
    return 0;
}

}  // namespace snip
