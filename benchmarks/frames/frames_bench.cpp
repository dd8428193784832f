// Frames as the player sees them: the game plays its real play scripts with
// every frame drawn and presented (--draw-frames), each frame kept to its
// 1/60 s of real time (--real-time, so that the rasters and the scene made
// during the loading screen have the time they have in play), at 1280x720
// and 2048x1536 on the software renderer, and reports what --stats
// measured, beside a bare SDL2 program's frame of 1,000 blended 64x64 quads
// made in the same run. At 2048x1536 a script's variant for that size is
// played in its place (its drags are in screen pixels), and a script that
// fails is reported with its figures. A run takes about six minutes, half
// of them the whole blue dress, the one script that goes through every
// stage to the doll and back to the menu.
//
//   build/bench_frames [SCRIPT...]   (default: the scripts listed below)
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Times {
    double first = 0, p50 = 0, p99 = 0, longest = 0;
};

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

Times Summarise(std::vector<double> ms, double first) {
    std::sort(ms.begin(), ms.end());
    auto rank = [&](double f) { return ms[std::min(ms.size() - 1, static_cast<size_t>(f * static_cast<double>(ms.size())))]; };
    return {first, rank(0.5), rank(0.99), ms.back()};
}

// The bare program: an offscreen window, the software renderer, one 64x64
// texture with alpha, 1,000 copies of it a frame at fixed random places.
Times BareSdlFrame(int w, int h) {
    const auto start = Clock::now();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return {};
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, w, h, 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int dx = x - 32, dy = y - 32;
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                dx * dx + dy * dy < 900 ? SDL_MapRGBA(s->format, 224, 85, 144, 204) : 0;
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Rect> quads(1000);
    std::srand(7);
    for (auto& q : quads) q = {std::rand() % w, std::rand() % h, 64, 64};
    std::vector<double> frames;
    double first = 0;
    for (int i = 0; i < 300; ++i) {
        const auto begin = Clock::now();
        SDL_SetRenderDrawColor(r, 255, 246, 232, 255);
        SDL_RenderClear(r);
        for (const auto& q : quads) SDL_RenderCopy(r, t, nullptr, &q);
        SDL_RenderPresent(r);
        const auto end = Clock::now();
        if (i == 0) first = Ms(start, end);
        frames.push_back(Ms(begin, end));
    }
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return Summarise(frames, first);
}

// Runs the game on one script and returns what --stats printed, and how the
// script failed if it did: the figures of a script that stopped early are
// not those of its whole play.
std::string PlayScript(const std::string& script, const std::string& size) {
    const std::string prefs = "/tmp/snip_bench_frames_" + std::to_string(getpid());
    // Run inside the prefs folder, so the screenshots the script takes go with it.
    const std::string cmd = "rm -rf " + prefs + " && mkdir -p " + prefs + " && cd " + prefs +
                            " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " SNIP_GAME_EXE
                            " --headless --draw-frames --real-time --stats --size " + size + " --prefs " + prefs +
                            " --script " + script + " 2>&1; status=$?; cd / && rm -rf " + prefs + "; exit $status";
    const std::string name = script.substr(script.find_last_of('/') + 1);
    std::string out, failure;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 512> line{};
        while (std::fgets(line.data(), line.size(), p)) {
            const std::string text = line.data();
            if (text.starts_with("stats:")) out += text;
            else if (failure.empty() && text.find(name + ":") != std::string::npos) failure = text;
        }
        const int status = pclose(p);
        if (status != 0)
            out += "SCRIPT FAILED (" + (WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status)) : "killed") +
                   "): " + (failure.empty() ? "\n" : failure);
    }
    return out;
}

// The script to play at `size`: a variant of it written for that size
// (NAME_tablet.play, whose first line is "#! --size 2048x1536") when there is
// one, since a script's drags are in screen pixels.
std::string ScriptFor(const std::string& script, const std::string& size) {
    namespace fs = std::filesystem;
    const fs::path path(script);
    const std::string stem = path.stem().string() + "_";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(stem) || entry.path().extension() != ".play") continue;
        std::ifstream in(entry.path());
        std::string first;
        std::getline(in, first);
        if (first.starts_with("#!") && (first + " ").find(" --size " + size + " ") != std::string::npos)
            return entry.path().string();
    }
    return script;
}

// A start of the game on its first scene, with the raster cache in `cache`:
// the --stats line that says when the first frame came and the first complete one.
// Kept to the clock: unpaced, the three seconds of a start went by before a
// start without the cache had its rasters made, and it never had a complete frame.
std::string StartUp(const std::string& size, const std::string& cache) {
    const std::string prefs = "/tmp/snip_bench_start_" + std::to_string(getpid());
    const std::string cmd = "rm -rf " + prefs + " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " SNIP_GAME_EXE
                            " --headless --real-time --quit-after 3 --stats --size " + size + " --prefs " + prefs +
                            " --raster-cache " + cache + " 2>/dev/null; rm -rf " + prefs;
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 512> line{};
        while (std::fgets(line.data(), line.size(), p))
            if (std::string(line.data()).starts_with("stats: first frame")) out += line.data();
        pclose(p);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> scripts;
    for (int i = 1; i < argc; ++i) scripts.push_back(std::filesystem::absolute(argv[i]).string());
    if (scripts.empty())
        for (const char* s :
             {"startup_consent.1.play", "dress_selection_drawer.play", "dress_pink.play", "chain_blue.play"})
            scripts.push_back(std::string(SNIP_PLAY_DIR) + "/" + s);
    for (const char* size : {"1280x720", "2048x1536"}) {
        int w = 0, h = 0;
        std::sscanf(size, "%dx%d", &w, &h);
        const Times bare = BareSdlFrame(w, h);
        std::printf("== %s\nbare SDL, 1,000 blended 64x64 quads: first frame %.1f ms after start; "
                    "frame p50 %.3f ms, p99 %.3f ms, longest %.3f ms\n",
                    size, bare.first, bare.p50, bare.p99, bare.longest);
        // The splash's rasters made at start (an empty cache), then read from the cache the first run left.
        const std::string cache = "/tmp/snip_bench_rasters_" + std::to_string(getpid());
        std::system(("rm -rf " + cache).c_str());
        std::printf("-- start, empty raster cache\n%s", StartUp(size, cache).c_str());
        for (int run = 0; run < 3; ++run) std::printf("-- start, raster cache kept\n%s", StartUp(size, cache).c_str());
        std::system(("rm -rf " + cache).c_str());
        for (const std::string& given : scripts) {
            const std::string script = ScriptFor(given, size);
            std::printf("-- %s\n%s", script.substr(script.find_last_of('/') + 1).c_str(), PlayScript(script, size).c_str());
        }
    }
    return 0;
}
