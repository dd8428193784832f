#include "tests/platform/anim/anim_world.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include "platform/anim/anim_components.h"
#include "platform/core/scene_loader.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/canvas_group.h"

namespace snip::test {

const ClassRegistry& AnimTestRegistry() {
    static ClassRegistry r = [] {
        ClassRegistry reg;
        RegisterAnimComponents(reg);
        RegisterTweenComponents(reg);
        reg.Add<Picture>("Picture");
        reg.Add<Listener>("Listener");
        reg.Add<CanvasGroup>("CanvasGroup");
        return reg;
    }();
    return r;
}

AnimWorld::AnimWorld() {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("snip-anim-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    ProjectSettings s;
    s.buildScenes = {"T"};
    s.scenesFolder = dir;
    world = std::make_unique<World>(s, AnimTestRegistry());
    anim = std::make_unique<AnimSystem>(*world);
    tweens = std::make_unique<TweenSystem>(*world);
}

AnimWorld::~AnimWorld() {
    world.reset();
    std::filesystem::remove_all(dir);
}

bool AnimWorld::Load(const std::string& objectsJson) {
    std::ofstream(dir / "T.json") << R"({"objects":)" << objectsJson << "}";
    return world->LoadSceneNow("T");
}

std::vector<std::string> AnimWorld::Errors(const std::string& objectsJson) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<SceneError> errors;
    SceneLoader loader(*world);
    loader.LoadText(R"({"objects":)" + objectsJson + "}", "scenes/T.json", roots, errors);
    std::vector<std::string> out;
    for (auto& e : errors) out.push_back(e.ToString());
    return out;
}

SceneObject& AnimWorld::Find(const std::string& path) {
    SceneObject* o = world->FindByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

}  // namespace snip::test
