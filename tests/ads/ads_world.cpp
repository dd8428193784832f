#include "tests/ads/ads_world.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/device/log.h"
#include "platform/ui/screen_overlay.h"

namespace snip::test {

std::string AdOverlayObject() {
    std::ifstream in(SourceDir() / "scenes" / "LoadingScene.json");
    const auto scene = nlohmann::json::parse(in);
    for (const auto& o : scene["objects"])
        if (o["name"] == "AdOverlay") return o.dump();
    throw std::runtime_error("the loading scene has no AdOverlay");
}

namespace {
GameWorldOptions Options(const AdsOptions& o) {
    GameWorldOptions g;
    g.play = o.play;
    g.build = o.build;
    return g;
}
}  // namespace

// `first` and `second` are built on adScreen, which must stay declared ahead of them in the class.
AdsWorld::AdsWorld(AdsOptions o) : GameWorld(Options(o)), first(adScreen, o.first), second(&adScreen, o.second) {
    device = std::make_unique<Device>(DeviceSettings{"com.snipstitch.kids", "1.0.0", o.memoryMB, {}});
    world->SetService(device.get());
    world->SetService<ScreenOverlay>(&adScreen);
    world->SetService<FirstAdNetworkSdk>(&first);
    world->SetService<SecondAdNetworkSdk>(&second);
    world->AddSystem(&adScreen);
    world->AddSystem(&first);
    world->AddSystem(&first.Executor());
    world->AddSystem(&second);
}

AdsWorld::~AdsWorld() { world.reset(); }  // the components go before the SDKs they hold ads of

void AdsWorld::WriteAdsScene(const std::string& name, const std::string& extra) const {
    // The comma is added only when `extra` has text, since a trailing one would make the JSON
    // invalid.
    WriteScene(name, R"({"objects":[{"name":"Game","components":[{"class":"GameManager"}]},)" + AdOverlayObject() +
                         (extra.empty() ? "" : "," + extra) + "]}");
}

void AdsWorld::StartAds(const std::string& extra) {
    WriteAdsScene("A", extra);
    if (!world->LoadSceneNow("A")) throw std::runtime_error("the ads scene did not load (see the log)");
}

bool AdsWorld::RunUntil(const std::function<bool()>& done, double seconds) {
    // Counts 60 frames to the second, so 2 s allows 120. `done` is tested before each frame and
    // once after the last, so even 0 seconds tests it once.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (done()) return true;
        Frames(1);
    }
    return done();
}

int AdsWorld::Count(const LogCapture& log, const std::string& line) {
    return static_cast<int>(std::count(log.Lines().begin(), log.Lines().end(), line));
}

}  // namespace snip::test
