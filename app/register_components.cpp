#include "app/register_components.h"

#include "platform/ads/child_directed.h"
#include "platform/ads/stand_in_first_ad_network_sdk.h"
#include "platform/ads/stand_in_second_ad_network_sdk.h"
#include "platform/ads/test_ad_screen.h"
#include "platform/anim/anim_system.h"
#include "platform/core/world.h"
#include "platform/device/log.h"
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
    // A null `graphics`, as when only checking scenes, leaves drawing_ empty; the methods below
    // test for that.
    if (graphics) {
        drawing_ = std::make_unique<Drawing>(*graphics);
        world.AddSystem(&drawing_->ui);
    }
}

// Defined here because destroying drawing_ and anim needs their complete types, which the header
// only declares.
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

// Without a renderer this is 0, so a caller subtracting it from the tick keeps the whole tick as
// update time.
double PlatformSystems::TakeDrawMs() { return drawing_ ? drawing_->ui.TakeDrawMs() : 0; }

// The ad screen comes first because both SDKs are built with it; members are destroyed in reverse,
// so it also outlasts them.
struct GameServices::Parts {
    TestAdScreen adScreen;
    StandInFirstAdNetworkSdk firstAdNetwork{adScreen};
    StandInSecondAdNetworkSdk secondAdNetwork{&adScreen};
};

GameServices::GameServices(World& world) : p_(std::make_unique<Parts>()) {
    // The test ads draw over the game and take the presses they cover.
    world.SetService<ScreenOverlay>(&p_->adScreen);
    world.SetService<FirstAdNetworkSdk>(&p_->firstAdNetwork);
    world.SetService<SecondAdNetworkSdk>(&p_->secondAdNetwork);
    // In this order each frame: the ad screen's clock, the SDKs' work, then
    // the first SDK's main-thread actions.
    world.AddSystem(&p_->adScreen);
    world.AddSystem(&p_->firstAdNetwork);
    world.AddSystem(&p_->firstAdNetwork.Executor());
    world.AddSystem(&p_->secondAdNetwork);
    // Child-directed settings, once, before any ad component asks for an ad.
    std::string error;
    auto ads = ChildDirectedAds::FromJson(world.Settings().ads, error);
    // Settings that fail to parse are logged and replaced by defaults, so Apply below runs either
    // way and start-up goes on.
    if (!ads) {
        LogLine("project.json" + error + "; the ad SDKs get the child-directed defaults");
        ads = ChildDirectedAds{};
    }
    ads->Apply(&p_->firstAdNetwork, &p_->secondAdNetwork);
}

GameServices::~GameServices() = default;

}  // namespace snip
