#pragma once
// The motion world with the animation system too, and small components that
// animation drives.
#include <string>
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite_holder.h"
#include "tests/support/motion/motion_world.h"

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

struct AnimWorld : MotionWorld {
    AnimWorld();
};

}  // namespace snip::test
