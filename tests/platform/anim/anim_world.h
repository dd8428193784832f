#pragma once
// A world with the animation and tween systems, loaded from scene text, with
// frames of 1/60 s, and small components that animation drives.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/anim_system.h"
#include "platform/ui/sprite_holder.h"
#include "platform/core/class_registry.h"
#include "platform/core/world.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/graphic.h"

namespace snip::test {

// A drawn element that shows one sprite, as the UI's Image does.
class Picture : public Graphic, public SpriteHolder {
public:
    static void Describe(ClassBuilder<Picture>& c) { c.Field("color", &Picture::color).Field("sprite", &Picture::sprite); }
    void SetSprite(const SpriteRef& s) override {
        sprite = s;
        ++spriteSets;
    }
    SpriteRef sprite;
    int spriteSets = 0;
};

// Writes down the operations animation events call.
class Listener : public Component {
public:
    static void Describe(ClassBuilder<Listener>& c) {
        c.Op("Ping", &Listener::Ping).Op("Count", &Listener::Count).Op("Say", &Listener::Say);
    }
    void Ping() { calls.push_back("Ping"); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    void Say(std::string s) { calls.push_back("Say " + s); }
    std::vector<std::string> calls;
};

const ClassRegistry& AnimTestRegistry();

class AnimWorld {
public:
    AnimWorld();
    ~AnimWorld();
    bool Load(const std::string& objectsJson);
    std::vector<std::string> Errors(const std::string& objectsJson);
    SceneObject& Find(const std::string& path);
    void Frames(int n) { for (int i = 0; i < n; ++i) world->Tick(1.0 / 60); }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    std::filesystem::path dir;
    std::unique_ptr<World> world;
    std::unique_ptr<AnimSystem> anim;
    std::unique_ptr<TweenSystem> tweens;
};

}  // namespace snip::test
