#pragma once
// A game world with both ad networks' stand-ins on a test ad screen, a
// device of a chosen memory size, and the game's own ad overlay root (read
// from the loading scene) in every scene it writes. Ad components keep
// static instances: each world ends them with itself.
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/stand_in_first_ad_network_sdk.h"
#include "platform/ads/stand_in_second_ad_network_sdk.h"
#include "platform/ads/test_ad_screen.h"
#include "platform/device/log.h"
#include "tests/support/game/game_world.h"

namespace snip::test {

struct AdsOptions {
    int memoryMB = 4096;
    StandInFirstAdSettings first;
    StandInSecondAdSettings second;
    bool play = false;  // pointer input too
    std::vector<std::string> build{"A", "B", "Rewards", "MainMenu", "Level2Selection"};

    AdsOptions& Memory(int mb) { return memoryMB = mb, *this; }
    AdsOptions& FirstFill(bool f) { return first.fill = f, *this; }
    AdsOptions& SecondFill(bool f) { return second.fill = f, *this; }
    AdsOptions& Play() { return play = true, *this; }
};

// The "AdOverlay" object of the game's loading scene, as JSON text.
std::string AdOverlayObject();

class AdsWorld : public GameWorld {
public:
    explicit AdsWorld(AdsOptions o = {});
    ~AdsWorld();

    // Writes scene `name` holding a GameManager, the ad overlay root and `extra` objects (JSON, comma separated).
    void WriteAdsScene(const std::string& name, const std::string& extra = "") const;
    // Writes and loads "A" so.
    void StartAds(const std::string& extra = "");
    // Runs frames until `done` (at most `seconds`); true when it came.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    // Counts log lines equal to `line` in `log`.
    static int Count(const LogCapture& log, const std::string& line);

    TestAdScreen adScreen;
    StandInFirstAdNetworkSdk first;
    StandInSecondAdNetworkSdk second;
};

}  // namespace snip::test
