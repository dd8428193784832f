/*
 * Load writes the given scene text as T.json into a temporary folder and loads it as the build's
 * only scene, while Errors parses text without that file; the folder goes with the object.
 */
#include "tests/support/motion/motion_world.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include "platform/core/scene_loader.h"

namespace snip::test {

MotionWorld::MotionWorld(const ClassRegistry& registry) {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("snip-motion-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    ProjectSettings s;
    s.buildScenes = {"T"};
    s.scenesFolder = dir;
    world = std::make_unique<World>(s, registry);
    tweens = std::make_unique<TweenSystem>(*world);
}

MotionWorld::~MotionWorld() {
    world.reset();  // before the systems it runs
    std::filesystem::remove_all(dir);
}

bool MotionWorld::Load(const std::string& objectsJson) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // world reads it.
    std::ofstream(dir / "T.json") << R"({"objects":)" << objectsJson << "}";
    return world->LoadSceneNow("T");
}

// Parsed objects land in the local roots and are destroyed on return, so only the messages remain.
std::vector<std::string> MotionWorld::Errors(const std::string& objectsJson) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<SceneError> errors;
    SceneLoader loader(*world);
    loader.LoadText(R"({"objects":)" + objectsJson + "}", "scenes/T.json", roots, errors);
    std::vector<std::string> out;
    for (auto& e : errors) out.push_back(e.ToString());
    return out;
}

SceneObject& MotionWorld::Find(const std::string& path) {
    SceneObject* o = world->FindByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

}  // namespace snip::test
