#include "tests/platform/tween/tween_world.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include "platform/core/scene_loader.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/canvas_group.h"

namespace snip::test {

const ClassRegistry& TweenTestRegistry() {
    static ClassRegistry r = [] {
        ClassRegistry reg;
        RegisterTweenComponents(reg);
        reg.Add<Swatch>("Swatch");
        reg.Add<CanvasGroup>("CanvasGroup");
        return reg;
    }();
    return r;
}

TweenWorld::TweenWorld() {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("snip-tween-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    ProjectSettings s;
    s.buildScenes = {"T"};
    s.scenesFolder = dir;
    world = std::make_unique<World>(s, TweenTestRegistry());
    tweens = std::make_unique<TweenSystem>(*world);
}

TweenWorld::~TweenWorld() {
    world.reset();
    std::filesystem::remove_all(dir);
}

bool TweenWorld::Load(const std::string& objectsJson) {
    std::ofstream(dir / "T.json") << R"({"objects":)" << objectsJson << "}";
    return world->LoadSceneNow("T");
}

std::vector<std::string> TweenWorld::Errors(const std::string& objectsJson) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<SceneError> errors;
    SceneLoader loader(*world);
    loader.LoadText(R"({"objects":)" + objectsJson + "}", "scenes/T.json", roots, errors);
    std::vector<std::string> out;
    for (auto& e : errors) out.push_back(e.ToString());
    return out;
}

SceneObject& TweenWorld::Find(const std::string& path) {
    SceneObject* o = world->FindByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

}  // namespace snip::test
