/*
 * Turns the program's arguments into a CommandLine, or into no result and an error text.
 * ParseCommandLine walks argv once from left to right; its value helper takes the argument after
 * an option, and number checks numeric text. The first problem ends the parse, so later arguments
 * are not looked at. The rule that a script needs headless mode spans two options and is checked
 * after the loop, so their order does not matter.
 */
#include "app/command_line.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "promo/promo_server.h"

namespace snip {

const char* CommandLine::Usage() {
    return "usage: snipstitch [options]\n"
           "  --headless              no window and no sound device; fixed frames of 1/60 s\n"
           "  --script FILE           with --headless: play a script (see platform/script/script_runner.h), then quit\n"
           "  --seed N                seed for everything random (default 1 headless, a fresh one in a window)\n"
           "  --scene NAME            start in this scene of the build\n"
           "  --prefs DIR             keep preferences in DIR instead of the user's folder\n"
           "  --raster-cache DIR      keep sprite rasters between runs in DIR (\"none\": keep none); default:\n"
           "                          the user's cache folder with a window, none with --headless\n"
           "  --log FILE              also write the developer log to FILE\n"
           "  --memory-mb N           report N MB of system memory\n"
           "  --size WxH              window or offscreen size in pixels (default 1280x720)\n"
           "  --fullscreen            start fullscreen (F11 toggles)\n"
           "  --screenshot-at S FILE  write a PNG of the screen at S seconds of game time\n"
           "  --quit-after S          stop after S seconds of game time\n"
           "  --check-scenes          check every scene of the build and exit (non-zero on problems)\n"
           "  --stats                 at exit, print the time to the first frame, each phase of a frame\n"
           "                          (update, draw, present: median, 99th percentile, longest), peak memory\n"
           "                          and the memory held at exit\n"
           "  --draw-frames           with --script: draw and present every frame, as a window would\n"
           "  --real-time             headless: each frame takes at least 1/60 s of real time, as in play\n"
           "  --project FILE          the project settings file\n"
           "  --promo-server URL      fetch the promotions from this server (http://host:port) instead\n"
           "  --cache DIR             keep the offline copy of the promotions in DIR instead of the user's cache\n";
}

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error) {
    CommandLine c;
    // Takes i by reference and steps it past the value, so the loop does not read the value as an
    // option. The next argument is taken as it is, even if it starts with dashes: --scene --stats
    // makes "--stats" the scene name.
    auto value = [&](int& i, const std::string& option) -> const char* {
        if (i + 1 >= argc) {
            error = option + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    auto number = [&](const char* s, double& out) {
        char* end = nullptr;
        out = std::strtod(s, &end);
        // Accepts only text that strtod consumes to its end: "12" passes, "12s" stops at the s,
        // and an empty value fails on *s. The isfinite test turns away "inf" and "nan", which
        // strtod reads as numbers.
        return *s && *end == 0 && std::isfinite(out);
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* v = nullptr;
        double d = 0;
        if (a == "--headless") c.headless = true;
        else if (a == "--fullscreen") c.fullscreen = true;
        else if (a == "--check-scenes") c.checkScenes = true;
        else if (a == "--stats") c.stats = true;
        else if (a == "--draw-frames") c.drawFrames = true;
        else if (a == "--real-time") c.realTime = true;
        else if (a == "--script" || a == "--scene" || a == "--prefs" || a == "--log" || a == "--project" ||
                 a == "--cache" || a == "--raster-cache") {
            // The chained conditional picks the field to assign, and its last branch is --project;
            // an option added to the test above needs its own branch here, or its value lands in
            // c.project.
            if (!(v = value(i, a))) return std::nullopt;
            (a == "--script"         ? c.script
             : a == "--scene"        ? c.scene
             : a == "--prefs"        ? c.prefsDir
             : a == "--log"          ? c.logFile
             : a == "--cache"        ? c.cacheDir
             : a == "--raster-cache" ? c.rasterCache
                                     : c.project) = v;
        } else if (a == "--promo-server") {
            if (!(v = value(i, a))) return std::nullopt;
            if (std::string why = PromoServerProblem(v); !why.empty()) {
                error = "--promo-server " + why + ", found \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            c.promoServer = v;
        } else if (a == "--seed" || a == "--memory-mb" || a == "--quit-after") {
            if (!(v = value(i, a))) return std::nullopt;
            // Seed and memory must be whole numbers, so --seed 1.5 is refused while --quit-after
            // 1.5 is allowed. The 4e9 limit keeps a seed within uint32_t, whose maximum is
            // 4294967295.
            if (!number(v, d) || d < 0 || (a != "--quit-after" && d != static_cast<long long>(d)) || d > 4e9) {
                error = a + " expects a non-negative number, found \"" + v + "\"";
                return std::nullopt;
            }
            // Memory is capped at 2e9 to fit an int: 3000000000 passes the check above and is
            // stored as 2000000000. seedGiven records that the option was present, which the
            // seed's value alone cannot show.
            if (a == "--seed") c.seed = static_cast<uint32_t>(d), c.seedGiven = true;
            else if (a == "--memory-mb") c.memoryMB = static_cast<int>(std::min(d, 2e9));
            else c.quitAfter = d;
        } else if (a == "--size") {
            if (!(v = value(i, a))) return std::nullopt;
            int w = 0, h = 0, used = 0;
            char x = 0;
            // The %n is not counted in the result, so 3 means both numbers and the separator were
            // read. For 1280x720, used is 8 and v[8] is the end of the string; 1280x720p leaves a
            // p there and is refused.
            if (std::sscanf(v, "%d%c%d%n", &w, &x, &h, &used) != 3 || v[used] != 0 || x != 'x' || w < 64 || h < 64 ||
                w > 8192 || h > 8192) {
                error = "--size expects WxH between 64 and 8192, found \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            c.width = w;
            c.height = h;
        } else if (a == "--screenshot-at") {
            if (!(v = value(i, a))) return std::nullopt;
            if (!number(v, d) || d < 0) {
                error = "--screenshot-at expects seconds, found \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            // Takes a second value, so the option uses three arguments in all; repeating it adds
            // another shot.
            const char* f = value(i, a);
            if (!f) return std::nullopt;
            c.shots.push_back({d, f});
        } else if (a == "--help" || a == "-h") {
            // A help request also returns no result; the cleared error sets it apart from a failed
            // parse, which fills the text in.
            error = "";
            return std::nullopt;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    // A script plays on fixed frames with no window; silently playing nothing would look like a pass.
    if (!c.script.empty() && !c.headless) {
        error = "--script runs only with --headless";
        return std::nullopt;
    }
    return c;
}

}  // namespace snip
