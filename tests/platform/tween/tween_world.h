#pragma once
// A world with the tween system, loaded from scene text, with frames of 1/60 s.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/world.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/graphic.h"

namespace snip::test {

// The smallest drawn element: a Graphic with its colour as scene data.
class Swatch : public Graphic {
public:
    static void Describe(ClassBuilder<Swatch>& c) { c.Field("color", &Swatch::color); }
};

const ClassRegistry& TweenTestRegistry();

class TweenWorld {
public:
    TweenWorld();
    ~TweenWorld();
    // Loads `objectsJson` (the scene's "objects" array) as the scene.
    bool Load(const std::string& objectsJson);
    // The located errors that scene text gives, or none.
    std::vector<std::string> Errors(const std::string& objectsJson);
    SceneObject& Find(const std::string& path);
    void Frames(int n) { for (int i = 0; i < n; ++i) world->Tick(1.0 / 60); }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    std::filesystem::path dir;
    std::unique_ptr<World> world;
    std::unique_ptr<TweenSystem> tweens;
};

}  // namespace snip::test
