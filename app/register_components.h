#pragma once
// The engine systems that run the game's components, and the game's services.
#include <SDL.h>

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/physics/physics_system.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/screen.h"

namespace snip {

class AnimSystem;
class Graphics;
class World;

// The engine's systems of one world, in the order they join its frames.
// Must outlive the world.
class PlatformSystems {
public:
    PlatformSystems(World& world, AudioService& audio, Graphics* graphics);
    ~PlatformSystems();
    void SetScreenSize(int w, int h);
    void HandleSdlEvent(const SDL_Event& e) { pointer.HandleSdlEvent(e); }
    void Redraw(World& world);  // draws the current state again (for screenshots)
    void DrawOnlyWhenAsked();   // frames are no longer drawn, only Redraw draws
    double TakeDrawMs();        // time spent drawing since the last call

    Screen screen;
    PointerInput pointer;
    PhysicsSystem physics;
    TweenSystem tweens;
    std::unique_ptr<AnimSystem> anim;
    AudioSystem audio;

private:
    struct Drawing;
    std::unique_ptr<Drawing> drawing_;
};

// Game-level services: the ad networks' stand-ins with the screen their test
// ads show on (told the child-directed settings of project.json "ads" at
// once), and what else the game's components reach through the world.
class GameServices {
public:
    explicit GameServices(World& world);
    ~GameServices();

private:
    struct Parts;
    std::unique_ptr<Parts> p_;
};

}  // namespace snip
