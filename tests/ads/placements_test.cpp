// The ad placements on the game's own ad overlay root: the overlay's 3 s
// (across a scene change too), a second showAds, levelselection before and
// after a back navigation, callingAdsFun's load and show, DisableAdUi's wait.
#include <gtest/gtest.h>

#include "ads/ad_calls.h"
#include "ads/ads_manager.h"
#include "platform/device/log.h"
#include "shell/game_manager.h"
#include "tests/ads/ads_world.h"

namespace snip::test {
namespace {

// Drives the ad components through a simulated world: each test starts or loads a scene, advances
// game time with Seconds or Frames, then toggles objects or calls showAds. Results are read from
// three places: the overlay's active state, the count of ADMOB-KORVO log lines, and the fake ad
// screen with its network's load counter. Checks sit just before and just after a wait's end, so a
// changed duration fails on one side. The overlay counts as up only when the notice and all its
// parents are active.
bool OverlayUp(const AdsWorld& w) { return w.At("AdOverlay/AdPanel/AdNotice").ActiveInHierarchy(); }

TEST(AdsManager, TheOverlayShowsFor3sEvenAcrossASceneChange) {
    AdsWorld w;
    w.StartAds();
    w.WriteScene("B", R"({"objects":[]})");
    w.Seconds(1);
    adsManager::instance->showAds();
    EXPECT_TRUE(OverlayUp(w));
    w.Seconds(1);
    w.world->LoadScene("B");
    // Showing began 1 s before the scene change, so this makes 2.9 s in total; a wait tied to the
    // old scene would have been lost.
    w.Seconds(1.9);
    ASSERT_EQ(w.world->SceneName(), "B");
    EXPECT_TRUE(OverlayUp(w)) << "2.9 s";
    w.Seconds(0.15);
    EXPECT_FALSE(OverlayUp(w)) << "3.05 s";
    // The panel itself must be off, since an inactive notice alone would also make OverlayUp
    // false.
    EXPECT_FALSE(w.At("AdOverlay/AdPanel").ActiveSelf());
}

TEST(AdsManager, ShowAdsTwiceHidesAtTheFirstWaitsEndAndAsksForOneInterstitial) {
    // Declared before the world, so it hears everything logged from construction on and outlives
    // it.
    LogCapture log;
    AdsWorld w;
    w.StartAds();
    w.Seconds(6);  // the interstitial exists and is loaded
    adsManager::instance->showAds();
    w.Seconds(1.5);
    adsManager::instance->showAds();
    // 1.5 + 1.55 = 3.05 s after the first call but only 1.55 s after the second, whose own wait
    // would run until 4.5 s.
    w.Seconds(1.55);
    EXPECT_FALSE(OverlayUp(w)) << "hidden 3 s after the first";
    EXPECT_EQ(AdsWorld::Count(log, "ADMOB-KORVO"), 1);
    ASSERT_TRUE(w.adScreen.Showing());
    // Closing the ad lets the last check catch a second show, which an ad still open would hide.
    w.adScreen.Close();
    w.Seconds(1.6);  // past the end of the second wait
    EXPECT_EQ(AdsWorld::Count(log, "ADMOB-KORVO"), 1) << "the end of the second wait changes nothing";
    EXPECT_FALSE(w.adScreen.Showing());
}

TEST(CallingAdsFun, ShownItReloadsTheInterstitialHiddenItAsksForOne) {
    LogCapture log;
    AdsWorld w;
    w.StartAds();
    w.Seconds(6);
    w.adScreen.Close();
    // Start-up has already requested loads, so the checks compare against this baseline instead of
    // a fixed number.
    const int loads = w.first.LoadsRequested();
    w.At("AdOverlay/AdPanel").SetActive(true);
    w.At("AdOverlay/AdPanel/AdNotice").SetActive(true);
    EXPECT_EQ(w.first.LoadsRequested(), loads + 1) << "enabled: RequestAdmobInterstitial";
    EXPECT_EQ(AdsWorld::Count(log, "ADMOB-KORVO"), 0);
    w.Seconds(1.2);
    // Only the panel is switched off; the notice goes inactive in the hierarchy with it, and that
    // must be enough to trigger the request.
    w.At("AdOverlay/AdPanel").SetActive(false);
    EXPECT_EQ(AdsWorld::Count(log, "ADMOB-KORVO"), 1) << "disabled through its parent: Admob_Korvo";
    ASSERT_TRUE(w.adScreen.Showing());
    EXPECT_EQ(w.adScreen.Current()->network, "First ad network");
}

TEST(CallingAdsFun, ActiveInASceneItAsksForALoadAtTheLoadAndForAnInterstitialAtTheUnload) {
    LogCapture log;
    AdsWorld w;
    w.StartAds();
    w.Seconds(6);
    w.adScreen.Close();
    const int loads = w.first.LoadsRequested();
    w.WriteScene("B", R"({"objects":[{"name":"Ad","components":[{"class":"callingAdsFun"}]}]})");
    w.world->LoadScene("B");
    w.Frames(1);
    EXPECT_EQ(w.first.LoadsRequested(), loads + 1);
    w.Seconds(1.2);
    w.WriteScene("A", R"({"objects":[]})");
    // Replacing B takes its object away without any SetActive call, so the unload alone has to
    // cause the request.
    w.world->LoadScene("A");
    w.Frames(1);
    EXPECT_EQ(AdsWorld::Count(log, "ADMOB-KORVO"), 1);
    EXPECT_TRUE(w.adScreen.Showing());
}

TEST(CallingAdsFun, WithoutAdCallsItDoesNothing) {
    LogCapture log;
    AdsWorld w;
    w.Load(R"({"objects":[{"name":"Ad","components":[{"class":"callingAdsFun"}]}]})");
    w.Frames(1);
    w.At("Ad").SetActive(false);
    w.Frames(1);
    EXPECT_EQ(AdsWorld::Count(log, "ADMOB-KORVO"), 0);
    EXPECT_EQ(w.first.LoadsRequested(), 0);
}

TEST(LevelSelection, ShowsTheOverlayOnlyAfterABackNavigationAndThenEveryTime) {
    struct Case {
        bool back;
        bool shows;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.back ? "after a back navigation" : "before any");
        AdsWorld w;
        // Both objects start inactive so that their activation happens later, once backbutton
        // holds the value under test.
        w.StartAds(R"({"name":"Selection","active":false,"components":[{"class":"levelselection"}]},
                     {"name":"Menu","active":false,"components":[{"class":"LoadAd"}]})");
        w.Frames(1);
        GameManager::Instance->backbutton = c.back;
        for (int visit = 0; visit < 2; ++visit) {
            SCOPED_TRACE(visit);
            w.At("Selection").SetActive(true);
            EXPECT_EQ(OverlayUp(w), c.shows);
            // Outlasts the 3 s overlay; otherwise the second visit, and LoadAd after it, could
            // pass on an overlay left up from before.
            w.Seconds(3.1);
            w.At("Selection").SetActive(false);
            w.adScreen.Close();
        }
        // LoadAd shows it whatever the navigation was.
        w.At("Menu").SetActive(true);
        EXPECT_TRUE(OverlayUp(w));
    }
}

TEST(LoadAdAndLevelSelection, WithoutAnAdsManagerDoNothing) {
    AdsWorld w;
    // With backbutton true, levelselection goes past its navigation check and really meets the
    // absent manager.
    w.Load(R"({"objects":[{"name":"Game","components":[{"class":"GameManager","backbutton":true}]},
                {"name":"A","active":false,"components":[{"class":"LoadAd"}]},
                {"name":"B","active":false,"components":[{"class":"levelselection"}]}]})");
    w.Frames(1);
    w.At("A").SetActive(true);
    w.At("B").SetActive(true);
    w.Frames(1);
    EXPECT_EQ(adsManager::instance, nullptr);
}

TEST(DisableAdUi, HidesItsObject095sAfterEachActivation) {
    AdsWorld w;
    w.Load(R"({"objects":[{"name":"Toast","components":[{"class":"DisableAdUi"}]}]})");
    w.Seconds(0.93);
    EXPECT_TRUE(w.At("Toast").ActiveSelf());
    w.Seconds(0.05);
    EXPECT_FALSE(w.At("Toast").ActiveSelf());
    // Deactivated early, its wait ends; the next activation waits 0.95 s afresh.
    w.At("Toast").SetActive(true);
    w.Seconds(0.5);
    w.At("Toast").SetActive(false);
    w.Seconds(0.2);
    w.At("Toast").SetActive(true);
    // Now 0.5 + 0.2 + 0.9 = 1.6 s after the first activation but 0.9 s after the second, so only a
    // fresh 0.95 s wait leaves the object active.
    w.Seconds(0.9);
    EXPECT_TRUE(w.At("Toast").ActiveSelf()) << "the first wait would have ended by now";
    w.Seconds(0.1);
    EXPECT_FALSE(w.At("Toast").ActiveSelf());
}

TEST(AdPlacements, OnALowMemoryDeviceTheOverlayStillShowsFor3sButNothingLoadsOrShows) {
    LogCapture log;
    AdsWorld w(AdsOptions().Memory(1000));
    w.StartAds();
    w.Seconds(7);
    adsManager::instance->showAds();
    EXPECT_TRUE(OverlayUp(w));
    w.Seconds(3.05);
    EXPECT_FALSE(OverlayUp(w));
    // The request is still logged once when the overlay hides, so this line proves the asking and
    // not that an ad appeared.
    EXPECT_EQ(AdsWorld::Count(log, "ADMOB-KORVO"), 1);
    EXPECT_EQ(w.first.LoadsRequested(), 0);
    EXPECT_FALSE(w.adScreen.Showing());
}

}  // namespace
}  // namespace snip::test
