/*
 * Gives each test a world over a scenes folder of its own and takes both away afterwards. Scenes
 * are written there as JSON before the world loads them by name, and the shared call record starts
 * empty.
 */
#include "tests/platform/core/recorder.h"

#include <fstream>
#include <random>

namespace snip::test {

WorldFixture::WorldFixture(std::vector<std::string> build) {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("snip-core-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    ProjectSettings s;
    s.buildScenes = std::move(build);
    s.scenesFolder = dir;
    world = std::make_unique<World>(s, TestRegistry());
    Calls().clear();
}

WorldFixture::~WorldFixture() {
    // The world is destroyed before the folder its settings point to.
    world.reset();
    std::filesystem::remove_all(dir);
}

void WorldFixture::WriteScene(const std::string& name, const std::string& json) {
    std::ofstream(dir / (name + ".json")) << json;
}

}  // namespace snip::test
