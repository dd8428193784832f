/*
 * Runs scenes in a real world and turns their trigger contacts into lines of text that tests
 * compare. Load writes a scene file into a temporary folder and loads it, Frames steps the world,
 * and TriggerLog appends to the list that Take empties. That list is shared by the whole process,
 * so each new ColliderWorld clears it, and two alive at once would mix their lines.
 */
#include "tests/platform/colliders/collider_world.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include "platform/physics/physics_components.h"

namespace snip::test {

std::vector<std::string>& Contacts() {
    static std::vector<std::string> contacts;
    return contacts;
}

void TriggerLog::OnTriggerEnter2D(SceneObject& other) {
    Contacts().push_back(Object().Name() + (label.empty() ? "" : "#" + label) + " sees " + other.Name());
    // Comes last because the handler may destroy either object or replace the scene.
    if (onEnter) onEnter(*this, other);
}

const ClassRegistry& ColliderRegistry() {
    static ClassRegistry r = [] {
        ClassRegistry reg;
        RegisterPhysicsComponents(reg);
        reg.Add<TriggerLog>("TriggerLog");
        return reg;
    }();
    return r;
}

ColliderWorld::ColliderWorld(bool withPhysicsService) {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("snip-colliders-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    ProjectSettings s;
    s.buildScenes = {"S", "S2"};
    s.scenesFolder = dir;
    physics = std::make_unique<PhysicsSystem>();
    world = std::make_unique<World>(s, ColliderRegistry());
    world->AddSystem(physics.get());
    // Being added gets the system stepped; being a service lets colliders find it.
    if (withPhysicsService) world->SetService(physics.get());
    Contacts().clear();
}

ColliderWorld::~ColliderWorld() {
    world.reset();
    physics.reset();
    std::filesystem::remove_all(dir);
}

void ColliderWorld::Write(const std::string& objects, const std::string& name) {
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir / (name + ".json")) << R"({"objects": [)" << objects << "]}";
}

bool ColliderWorld::Load(const std::string& objects, const std::string& name) {
    Write(objects, name);
    return world->LoadSceneNow(name);
}

void ColliderWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) world->Tick(1.0 / 60);
}

SceneObject& ColliderWorld::Obj(const std::string& path) {
    SceneObject* o = world->FindByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

void ColliderWorld::MoveTo(const std::string& path, float x, float y) {
    Obj(path).SetLocalPosition({x, y, 0});
}

std::vector<std::string> ColliderWorld::Take() {
    std::vector<std::string> taken;
    taken.swap(Contacts());
    return taken;
}

}  // namespace snip::test
