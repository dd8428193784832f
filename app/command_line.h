#pragma once
// The game's command line.
#include <optional>
#include <string>
#include <vector>

namespace snip {

struct ScheduledShot {
    double seconds = 0;
    std::string file;
};

struct CommandLine {
    bool headless = false;
    bool fullscreen = false;
    bool checkScenes = false;
    bool stats = false;      // print start-up time, frame cost and peak memory at exit
    bool drawFrames = false; // a scripted run draws and presents every frame, not only its screenshots
    bool realTime = false;   // a headless run keeps its frames to the clock (frame_pacer.h)
    std::string script;
    std::string scene;       // start here instead of the build's first scene
    std::string prefsDir;
    // Where sprite rasters are kept between runs; "none" keeps none. Empty: the
    // user's cache folder for a window, none headless (tests and scripts never
    // depend on what an earlier run left).
    std::string rasterCache;
    std::string logFile;
    std::string project;     // project.json; default: the one the game was built from
    std::string promoServer; // replaces scheme, host and port of the promotion addresses
    std::string cacheDir;    // the offline copy of the promotions; default: the user's cache folder
    int memoryMB = -1;
    uint32_t seed = 1;
    bool seedGiven = false;  // a window run without --seed draws a fresh one
    int width = 1280, height = 720;
    double quitAfter = -1;   // seconds of game time; headless runs without a script stop here
    std::vector<ScheduledShot> shots;

    static const char* Usage();
};

// Returns nothing and sets `error` for an unknown option or a bad value.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error);

}  // namespace snip
