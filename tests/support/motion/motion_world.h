#pragma once
// A world for the motion libraries' tests: the tween system running, scenes
// loaded from scene text with the classes each suite registers, and frames
// of 1/60 s. A suite adds the further systems its components need.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/world.h"
#include "platform/tween/tween_system.h"

namespace snip::test {

class MotionWorld {
public:
    explicit MotionWorld(const ClassRegistry& registry);
    ~MotionWorld();
    MotionWorld(const MotionWorld&) = delete;
    MotionWorld& operator=(const MotionWorld&) = delete;

    // Loads `objectsJson` (the scene's "objects" array) as the scene.
    bool Load(const std::string& objectsJson);
    // The located errors that scene text gives, or none.
    std::vector<std::string> Errors(const std::string& objectsJson);
    SceneObject& Find(const std::string& path);
    void Frames(int n) { for (int i = 0; i < n; ++i) world->Tick(1.0 / 60); }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    // Runs a system of `S`, which adds itself to the world, until the world is gone.
    template <class S>
    S& Run() {
        auto s = std::make_unique<S>(*world);
        S& kept = *s;
        systems_.push_back(std::move(s));
        return kept;
    }

    std::filesystem::path dir;
    std::unique_ptr<World> world;
    std::unique_ptr<TweenSystem> tweens;

private:
    std::vector<std::unique_ptr<WorldSystem>> systems_;
};

}  // namespace snip::test
