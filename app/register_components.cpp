#include "app/register_components.h"

#include "platform/ads/stand_in_second_ad_network_sdk.h"
#include "platform/anim/anim_system.h"
#include "platform/core/world.h"
#include "platform/render/graphics.h"
#include "platform/ui/ui_renderer.h"

namespace snip {

struct PlatformSystems::Drawing {
    explicit Drawing(Graphics& g) : ui(g) {}
    UiRenderer ui;
};

PlatformSystems::PlatformSystems(World& world, AudioService& audioService, Graphics* graphics)
    : pointer(world), tweens(world), anim(std::make_unique<AnimSystem>(world)), audio(audioService) {
    world.SetService(&screen);
    world.AddSystem(&pointer);
    world.AddSystem(&physics);
    world.SetService(&physics);
    world.SetService(&pointer);
    world.AddSystem(&audio);
    if (graphics) {
        drawing_ = std::make_unique<Drawing>(*graphics);
        world.AddSystem(&drawing_->ui);
    }
}

PlatformSystems::~PlatformSystems() = default;

void PlatformSystems::SetScreenSize(int w, int h) {
    screen.width = w;
    screen.height = h;
}

void PlatformSystems::Redraw(World& world) {
    if (drawing_) drawing_->ui.Draw(world);
}

void PlatformSystems::DrawOnlyWhenAsked() {
    if (drawing_) drawing_->ui.drawEveryFrame = false;
}

double PlatformSystems::TakeDrawMs() { return drawing_ ? drawing_->ui.TakeDrawMs() : 0; }

struct GameServices::Parts {
    StandInSecondAdNetworkSdk secondAdNetwork;
};

GameServices::GameServices(World& world) : p_(std::make_unique<Parts>()) {
    world.SetService<SecondAdNetworkSdk>(&p_->secondAdNetwork);
}

GameServices::~GameServices() = default;

}  // namespace snip
