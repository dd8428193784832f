#pragma once
// A real world with a real PhysicsSystem over a temporary scenes folder, and
// a component that writes down every trigger contact it is told about.
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"

namespace snip::test {

// "Self sees Other", or "Self#label sees Other" for a labelled log.
std::vector<std::string>& Contacts();

class TriggerLog : public Component {
public:
    static void Describe(ClassBuilder<TriggerLog>& c) { c.Field("label", &TriggerLog::label); }
    void OnTriggerEnter2D(SceneObject& other) override;

    std::string label;
    std::function<void(TriggerLog&, SceneObject&)> onEnter;  // runs after the contact is written down
};

// The colliders and TriggerLog.
const ClassRegistry& ColliderRegistry();

class ColliderWorld {
public:
    explicit ColliderWorld(bool withPhysicsService = true);
    ~ColliderWorld();
    ColliderWorld(const ColliderWorld&) = delete;
    ColliderWorld& operator=(const ColliderWorld&) = delete;

    // Writes scene `name` as {"objects": [objects]}; Load also loads it at once.
    void Write(const std::string& objects, const std::string& name);
    bool Load(const std::string& objects, const std::string& name = "S");
    void Frames(int n);
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Enough frames of 1/60 s for at least two fixed steps of 0.02 s.
    void Settle() { Frames(3); }

    SceneObject& Obj(const std::string& path);  // fails the test when missing
    void MoveTo(const std::string& path, float x, float y);
    template <class T>
    T& Get(const std::string& path, int index = 0);
    // The contacts written down since the last call.
    std::vector<std::string> Take();

    std::filesystem::path dir;
    std::unique_ptr<PhysicsSystem> physics;  // outlives the world
    std::unique_ptr<World> world;
};

template <class T>
T& ColliderWorld::Get(const std::string& path, int index) {
    int seen = 0;
    for (auto& c : Obj(path).Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && seen++ == index) return *t;
    throw std::runtime_error("no such component on " + path);
}

}  // namespace snip::test
