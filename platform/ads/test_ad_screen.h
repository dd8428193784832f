#pragma once
// What the stand-in ad SDKs show: a full-screen test ad over the game with
// a big close button, and test banners at their places. Everything is
// plainly marked "Test ad" / "Test banner" so nobody takes it for the game.
// Drawn over every canvas and taking the presses it covers (ScreenOverlay);
// main thread only. The game keeps running under a full-screen ad.
//
// A rewarded ad counts down `watchSeconds` of game time; watched to the end
// it reports `watched`, and its close button then reports `closed(true)`.
// Closed before the end it reports only `closed(false)`. An interstitial
// can be closed at once (closed(true)).
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/first_ad_network_sdk.h"
#include "platform/core/world.h"
#include "platform/ui/screen_overlay.h"

namespace snip {

struct TestFullScreenAd {
    std::string network;  // who shows it, as the ad says ("First ad network")
    std::string unit;     // unit or placement id
    bool rewarded = false;
    double watchSeconds = 5;
    std::function<void()> watched;
    std::function<void(bool watchedToEnd)> closed;
};

class TestAdScreen : public ScreenOverlay, public WorldSystem {
public:
    // False (and nothing shown) while another full-screen ad is up.
    bool Show(TestFullScreenAd ad);
    bool Showing() const { return showing_; }
    const TestFullScreenAd* Current() const { return showing_ ? &ad_ : nullptr; }
    bool WatchedToEnd() const { return showing_ && watchedToEnd_; }
    void Close();  // as the close button does

    // A banner drawn from now on until hidden; returns its handle.
    int AddBanner(std::string unit, AdSize size, AdPosition position);
    void HideBanner(int handle);
    void RemoveBanner(int handle);
    int VisibleBanners() const;

    // Where a banner of that size and position sits (screen pixels, y up).
    static Rect BannerRect(AdSize size, AdPosition position, Vec2 screen);
    // Screen pixels per density-independent pixel: the shorter side is 360 dp, as on a phone.
    static float Density(Vec2 screen);
    // The close button of the full-screen ad.
    static Rect CloseRect(Vec2 screen);

    void BeginFrame(World& w) override;
    bool TakesPress(Vec2 p, Vec2 screen) override;
    void PressEnded(Vec2 p, Vec2 screen) override;
    void Draw(Graphics& gfx, Vec2 screen) override;
    bool Place(std::string_view name, Vec2 screen, Rect& out) const override;

private:
    struct Banner {
        int handle;
        std::string unit;
        AdSize size;
        AdPosition position;
        bool visible = true;
    };
    void DrawFullScreen(Graphics& gfx, Vec2 screen);
    void DrawBanner(Graphics& gfx, const Banner& b, Vec2 screen);

    bool showing_ = false;
    bool watchedToEnd_ = false;
    bool pressOnClose_ = false;
    double now_ = 0, shownAt_ = 0;
    TestFullScreenAd ad_;
    std::vector<Banner> banners_;
    int nextHandle_ = 1;
};

}  // namespace snip
