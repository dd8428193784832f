#pragma once
// The game put together: settings, services, systems and the world, and the
// loop that runs them (windowed, headless, scripted or checking scenes).
#include <filesystem>
#include <memory>
#include <string>

#include "app/command_line.h"

namespace snip {

class GameApp {
public:
    explicit GameApp(CommandLine options);
    ~GameApp();
    // The process exit status.
    int Run();

private:
    struct Parts;
    bool Start(std::string& error);
    int CheckScenes();
    int Loop();
    void Frame(double dt);
    bool Screenshot(const std::string& file, std::string& error);
    void PrintStats();  // --stats, as a run ends
    // Where sprite rasters are kept between runs (see --raster-cache); empty: nowhere.
    std::filesystem::path RasterCacheFolder() const;

    CommandLine options_;
    std::unique_ptr<Parts> p_;
};

}  // namespace snip
