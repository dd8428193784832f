// The two ad networks behind the façade, on the real components of the
// game's ad overlay root and the SDK stand-ins: the memory gate, the start,
// the catch-alls, both fallback orders, the second network's listener, and
// the three ways a reward is paid.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "ads/ad_calls.h"
#include "ads/admob_ads.h"
#include "ads/ads_manager.h"
#include "ads/korvo_ads.h"
#include "ads/test_reward.h"
#include "platform/device/log.h"
#include "platform/ui/text.h"
#include "tests/ads/ads_world.h"

namespace snip::test {
namespace {

const std::string kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";
const std::string kTestRewarded = "ca-app-pub-3940256099942544/5224354917";
const std::string kTestBanner = "ca-app-pub-3940256099942544/6300978111";
// A canvas with a testReward whose `cashs` points by path at the label below it. The label starts
// as "cash x1", which the tests read as "nothing paid".
constexpr const char* kRewardScreen =
    R"({"name":"Canvas","components":[{"class":"Canvas"}],"children":[
        {"name":"Prize","rect":{"size":[600,300]},"components":[{"class":"testReward","cashs":"Canvas/Prize/Cash"}],
         "children":[{"name":"Cash","rect":{"size":[600,100]},"components":[{"class":"Text","text":"cash x1"}]}]}]})";

std::string Cash(const AdsWorld& w) { return w.Get<Text>("Canvas/Prize/Cash").text; }
// CheckRewarded throws while the rewarded ad does not exist, which a polling test has to read as
// "not yet" and not as a failure.
bool RewardedReady() {
    try {
        return AdmobAds::instance->CheckRewarded();
    } catch (const std::exception&) {
        return false;  // not created yet
    }
}
// Gives the showing ad's network name, or null when no ad is up. The pointer leads into the
// screen's current ad, so it is for use while that ad still shows.
const std::string* Shown(const AdsWorld& w) { return w.adScreen.Current() ? &w.adScreen.Current()->network : nullptr; }

// Pins the limit as inclusive: 1535 MB is refused and 1536 MB passes. The three IsValidSDK checks
// must agree, because the façade and both networks each answer for themselves.
TEST(AdsMemoryGate, ExactlyFifteenThirtySixMegabytesPasses) {
    struct Case {
        int memoryMB;
        bool passes;
    };
    for (Case c : {Case{1535, false}, Case{1536, true}, Case{512, false}, Case{8192, true}}) {
        SCOPED_TRACE(c.memoryMB);
        LogCapture log;
        AdsWorld w(AdsOptions().Memory(c.memoryMB));
        w.StartAds();
        // Long enough for the whole start: initialisation at about 0.5 s and the rewarded ad's
        // first load 6 s later, at about 6.5 s. A shorter run would leave the rewarded line
        // missing on passing devices too.
        w.Seconds(8);
        EXPECT_EQ(AdCalls::IsValidSDK(), c.passes);
        EXPECT_EQ(AdmobAds::IsValidSDK(), c.passes);
        EXPECT_EQ(KorvoAds::IsValidSDK(), c.passes);
        EXPECT_EQ(w.first.Initializations(), c.passes ? 1 : 0);
        EXPECT_EQ(w.second.Initializations(), c.passes ? 1 : 0);
        EXPECT_EQ(w.adScreen.VisibleBanners(), c.passes ? 1 : 0);
        EXPECT_EQ(AdsWorld::Count(log, "Banner Ad 1 Req"), c.passes ? 1 : 0);
        // The rewarded ad's first load logs before its gate, on every device.
        EXPECT_EQ(AdsWorld::Count(log, "At FT_CreateAndLoadRewardedAd"), c.passes ? 1 : 0)
            << "without initialisation nothing schedules it";
        // Neither network shows anything on a low-memory device.
        AdCalls::instance->Admob_Korvo();
        AdCalls::instance->Korvo_Admob();
        EXPECT_EQ(w.adScreen.Showing(), c.passes);
    }
}

// Walks the start-up timeline by stepping to just before and just after each event. Initialisation
// reports at 0.5 s; the interstitial is created 3 s and the rewarded ad 6 s after that.
TEST(AdmobAds, TestModeIdsThenBannerOnInitialisationThenInterstitialAt3sAndRewardedAt6s) {
    LogCapture log;
    AdsWorld w;
    w.StartAds();
    // AdmobAds' fields are read only after this frame, in which the component starts and its ids
    // take their test values.
    w.Frames(1);  // starts
    AdmobAds& a = *AdmobAds::instance;
    EXPECT_EQ(a.Admob_Interstitial_Android, kTestInterstitial);
    EXPECT_EQ(a.Admob_Banner_Android1, kTestBanner);
    EXPECT_EQ(a.Admob_Banner_Android2, kTestBanner);
    EXPECT_EQ(a.Admob_Rewarded_Android, kTestRewarded);
    // One frame plus 0.45 s is about 0.47 s, still short of 0.5 s; the next 0.1 s crosses it.
    w.Seconds(0.45);
    EXPECT_EQ(AdsWorld::Count(log, "Banner Ad 1 Req"), 0) << "the banner waits for initialisation (0.5 s)";
    w.Seconds(0.1);
    EXPECT_EQ(AdsWorld::Count(log, "Banner Ad 1 Req"), 1);
    EXPECT_EQ(AdsWorld::Count(log, "Banner Ad 2 Req"), 0) << "TwoBanners is off";
    w.Seconds(1.0);
    EXPECT_EQ(w.adScreen.VisibleBanners(), 1) << "a loaded banner shows by itself";
    EXPECT_TRUE(log.Contains("Test banner shown: " + kTestBanner + " at the top"));
    w.Seconds(2.0);  // 3.05 s after initialisation
    EXPECT_TRUE(log.Contains("First ad network stand-in: interstitial " + kTestInterstitial + " created"));
    EXPECT_FALSE(log.Contains("At FT_CreateAndLoadRewardedAd"));
    // Reaches about 6.05 s after initialisation, just past the 6 s at which the rewarded ad is
    // due.
    w.Seconds(3.0);
    EXPECT_TRUE(log.Contains("At FT_CreateAndLoadRewardedAd"));
    EXPECT_TRUE(log.Contains("First ad network stand-in: rewarded ad " + kTestRewarded + " created"));
    a.HideBanner();
    EXPECT_EQ(w.adScreen.VisibleBanners(), 0);
}

// Scene "B" brings its own copy of the ad overlay root, yet one AdmobAds is left and neither SDK
// starts again.
TEST(AdmobAds, ASecondAdmobAdsInALaterSceneInitialisesNothing) {
    LogCapture log;
    AdsWorld w;
    w.StartAds();
    // Initialisation is over by now but the rewarded ad's first load, due at about 6.5 s, is not.
    // Its single log line at the end therefore shows that the pending work outlived the scene
    // change.
    w.Seconds(1);
    w.WriteAdsScene("B");
    w.world->LoadScene("B");
    w.Seconds(8);
    EXPECT_EQ(w.first.Initializations(), 1);
    EXPECT_EQ(w.second.Initializations(), 1);
    EXPECT_EQ(AdsWorld::Count(log, "Banner Ad 1 Req"), 1);
    EXPECT_EQ(AdsWorld::Count(log, "At FT_CreateAndLoadRewardedAd"), 1);
    int overlays = 0;
    w.world->VisitPresent([&](SceneObject& o) { overlays += o.Get<AdmobAds>() ? 1 : 0; });
    EXPECT_EQ(overlays, 1);
}

TEST(AdCalls, BeforeTheFirstLoadsExistTheShowOperationsEndInTheirCatchAllLines) {
    // The second network has no fill either, so nothing stands in.
    LogCapture log;
    AdsWorld w(AdsOptions().SecondFill(false));
    w.StartAds();
    // Falls between initialisation at 0.5 s and the interstitial's creation at about 3.5 s, so the
    // calls below meet ads that do not exist yet.
    w.Seconds(1.5);
    AdCalls::instance->Admob_Korvo();
    AdCalls::instance->Korvo_Admob();
    AdCalls::instance->RewardVideo("x2");
    // Both interstitial orders open with the same "ADMOB-KORVO" line, Korvo_Admob included. The
    // runs of spaces are part of the text compared.
    const std::vector<std::string> want = {
        "ADMOB-KORVO", "Exception Catch Admob_Korvo     the first network's interstitial does not exist yet",
        "ADMOB-KORVO", "Exception Catch Korvo_Admob     the first network's interstitial does not exist yet",
        "RewardVideo Catch Exception       the first network's rewarded ad does not exist yet"};
    std::vector<std::string> got;
    for (const auto& l : log.Lines())
        if (l.find("ADMOB-KORVO") == 0 || l.find("Catch") != std::string::npos) got.push_back(l);
    EXPECT_EQ(got, want);
    EXPECT_FALSE(w.adScreen.Showing());
    // Asking for a reload before the interstitial exists does nothing.
    const int loads = w.first.LoadsRequested();
    AdCalls::instance->RequestAdmobInterstitial();
    EXPECT_EQ(w.first.LoadsRequested(), loads);
}

// Four fill combinations in two orders make eight runs. The orders differ only when both networks
// are loaded; with one loaded, both show that one, and with none, neither shows anything.
TEST(AdCalls, EachFallbackOrderShowsTheNetworkItPrefersWhenLoadedElseTheOther) {
    struct Case {
        bool admobFill, korvoFill;
        const char* admobFirst;  // what Admob_Korvo shows; null: nothing
        const char* korvoFirst;  // what Korvo_Admob shows
    };
    const Case kCases[] = {
        {true, true, "First ad network", "Second ad network"},
        {true, false, "First ad network", "First ad network"},
        {false, true, "Second ad network", "Second ad network"},
        {false, false, nullptr, nullptr},
    };
    for (const Case& c : kCases) {
        for (bool admobOrder : {true, false}) {
            SCOPED_TRACE(std::string(c.admobFill ? "first loaded, " : "first empty, ") +
                         (c.korvoFill ? "second loaded, " : "second empty, ") + (admobOrder ? "Admob_Korvo" : "Korvo_Admob"));
            // A fresh world for each run, as an ad left showing or already used up would decide
            // the next result.
            AdsWorld w(AdsOptions().FirstFill(c.admobFill).SecondFill(c.korvoFill));
            w.StartAds();
            w.Seconds(8);
            EXPECT_EQ(KorvoAds::instance->korvointerstitialLoaded, c.korvoFill);
            admobOrder ? AdCalls::instance->Admob_Korvo() : AdCalls::instance->Korvo_Admob();
            w.Frames(1);
            const char* want = admobOrder ? c.admobFirst : c.korvoFirst;
            if (!want) {
                EXPECT_EQ(Shown(w), nullptr);
            } else {
                ASSERT_NE(Shown(w), nullptr);
                EXPECT_EQ(*Shown(w), want);
                // By 8 s rewarded ads have been requested too, so the network's name alone would
                // not prove that an interstitial is up.
                EXPECT_FALSE(w.adScreen.Current()->rewarded);
            }
        }
    }
}

// An interstitial serves one show. After the close CheckInterstitial is false, and it turns true
// again once RequestAdmobInterstitial has been called and the load has had its time.
TEST(AdmobAds, AClosedInterstitialIsDestroyedAndTheNextRequestLoadsItAgain) {
    LogCapture log;
    AdsWorld w;
    w.StartAds();
    w.Seconds(5);
    ASSERT_TRUE(AdmobAds::instance->CheckInterstitial());
    AdCalls::instance->Admob_Korvo();
    ASSERT_TRUE(w.adScreen.Showing());
    w.adScreen.Close();
    w.Frames(2);
    EXPECT_TRUE(log.Contains("First ad network stand-in: interstitial " + kTestInterstitial + " destroyed"));
    EXPECT_FALSE(AdmobAds::instance->CheckInterstitial());
    AdCalls::instance->RequestAdmobInterstitial();
    w.Seconds(1.1);
    EXPECT_TRUE(AdmobAds::instance->CheckInterstitial());
}

// One row of the listener table: a call on KorvoAds and what must hold afterwards. Because both
// flags are true beforehand, a false here means that the call cleared it. A null `log` leaves the
// log uncompared; it does not demand silence.
struct ListenerCase {
    const char* name;
    std::function<void(KorvoAds&)> call;
    bool rewardedFlag, interstitialFlag;  // after the call, both set before it
    const char* log;                      // a line the call writes, or null
    int rewardedLoads, interstitialLoads;  // loads asked for by the call
    bool pays;
};

// The two kinds of failure act differently. A failed load clears its placement's flag and asks for
// nothing, while a failed show keeps the flag and asks for one new load of that placement. Of the
// show endings, only a rewarded one that is Completed pays, and it also asks for the next load.
TEST(KorvoAds, TheListenerTableOfBothPlacements) {
    const ListenerCase kCases[] = {
        {"rewarded loaded", [](KorvoAds& k) { k.OnAdsAdLoaded("Rewarded_Android"); }, true, true,
         "Rewarded Korvo Loaded True", 0, 0, false},
        {"interstitial loaded", [](KorvoAds& k) { k.OnAdsAdLoaded("Interstitial_Android"); }, true, true,
         "Inters Korvo Loaded True", 0, 0, false},
        {"rewarded failed to load",
         [](KorvoAds& k) { k.OnAdsFailedToLoad("Rewarded_Android", LoadError::NoFill, "none"); }, false, true,
         "Rewarded Korvo failed to Load False", 0, 0, false},
        {"interstitial failed to load",
         [](KorvoAds& k) { k.OnAdsFailedToLoad("Interstitial_Android", LoadError::NoFill, "none"); }, true, false,
         "Inters Korvo Loaded False", 0, 0, false},
        {"rewarded show failed",
         [](KorvoAds& k) { k.OnAdsShowFailure("Rewarded_Android", ShowError::Internal, "gone"); }, true, true, nullptr,
         1, 0, false},
        {"interstitial show failed",
         [](KorvoAds& k) { k.OnAdsShowFailure("Interstitial_Android", ShowError::Internal, "gone"); }, true, true,
         nullptr, 0, 1, false},
        {"show started and clicked",
         [](KorvoAds& k) {
             k.OnAdsShowStart("Rewarded_Android");
             k.OnAdsShowClick("Rewarded_Android");
         },
         true, true, nullptr, 0, 0, false},
        {"rewarded completed",
         [](KorvoAds& k) { k.OnAdsShowComplete("Rewarded_Android", ShowCompletionState::Completed); }, true, true,
         nullptr, 1, 0, true},
        {"rewarded skipped",
         [](KorvoAds& k) { k.OnAdsShowComplete("Rewarded_Android", ShowCompletionState::Skipped); }, true, true, nullptr,
         0, 0, false},
        {"rewarded, unknown end",
         [](KorvoAds& k) { k.OnAdsShowComplete("Rewarded_Android", ShowCompletionState::Unknown); }, true, true, nullptr,
         0, 0, false},
        {"interstitial completed",
         [](KorvoAds& k) { k.OnAdsShowComplete("Interstitial_Android", ShowCompletionState::Completed); }, true, true,
         nullptr, 0, 0, false},
        {"another placement",
         [](KorvoAds& k) {
             // Placement ids must match exactly: a change of case, an empty id or a shortened
             // "Interstitial" belongs to neither placement, so flags, loads and the label stay as
             // they were.
             k.OnAdsAdLoaded("rewarded_android");
             k.OnAdsFailedToLoad("Banner_Android", LoadError::NoFill, "");
             k.OnAdsShowFailure("", ShowError::Internal, "");
             k.OnAdsShowComplete("Interstitial", ShowCompletionState::Completed);
         },
         true, true, nullptr, 0, 0, false},
    };
    for (const ListenerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        w.StartAds(kRewardScreen);
        // Both of the second network's placements are loaded by 2 s, while the first network's
        // rewarded ad comes only at about 6.5 s. RewardVideo below can thus name a reward without
        // an ad of the first network opening.
        w.Seconds(2);
        KorvoAds& k = *KorvoAds::instance;
        ASSERT_TRUE(k.korvorewardedloaded && k.korvointerstitialLoaded) << "both placements load once initialised";
        AdCalls::instance->RewardVideo("x4");  // names the reward; the first network has no rewarded ad yet
        const auto count = [&](const char* id) {
            return std::count(w.second.LoadsRequested().begin(), w.second.LoadsRequested().end(), id);
        };
        // Starting up has already requested both placements, so the table's figures are
        // differences from these counts.
        const auto rewardedBefore = count("Rewarded_Android"), interstitialBefore = count("Interstitial_Android");
        // Capturing begins only here, so that Lines() holds what c.call writes. Lines from the
        // start or from RewardVideo would break the comparison with a single-line list.
        LogCapture log;
        c.call(k);
        EXPECT_EQ(k.korvorewardedloaded, c.rewardedFlag);
        EXPECT_EQ(k.korvointerstitialLoaded, c.interstitialFlag);
        if (c.log) {
            EXPECT_EQ(log.Lines(), std::vector<std::string>{c.log});
        }
        EXPECT_EQ(count("Rewarded_Android") - rewardedBefore, c.rewardedLoads);
        EXPECT_EQ(count("Interstitial_Android") - interstitialBefore, c.interstitialLoads);
        // "x4" was named above, so "cash x4" shows that the remembered reward was paid and not
        // some fixed one.
        EXPECT_EQ(Cash(w), c.pays ? "cash x4" : "cash x1");
    }
}

// 1024 MB is below the 1536 MB gate, so no ad can be shown and the reward is granted within the
// call itself. The absence of "Catch" shows that this is a path of its own and not the outcome of
// an exception.
TEST(AdCalls, OnALowMemoryDeviceRewardVideoPaysAtOnce) {
    LogCapture log;
    AdsWorld w(AdsOptions().Memory(1024));
    w.StartAds(kRewardScreen);
    w.Frames(1);
    w.Get<testReward>("Canvas/Prize").Reward();
    EXPECT_EQ(Cash(w), "cash x2") << "no frame passed";
    EXPECT_FALSE(w.adScreen.Showing());
    EXPECT_FALSE(log.ContainsSubstring("Catch"));
}

TEST(AdCalls, WithNoFirstNetworkRewardedAdTheSecondShowsAndTheFirstLoadsAgain) {
    LogCapture log;
    AdsWorld w(AdsOptions().FirstFill(false));
    w.StartAds(kRewardScreen);
    // Past 6.5 s the first network's rewarded ad exists but has no fill. Earlier it would not
    // exist at all, and RewardVideo would end in its catch line without a new load.
    w.Seconds(7);
    const int loads = w.first.LoadsRequested();
    w.Get<testReward>("Canvas/Prize").Reward();
    ASSERT_NE(Shown(w), nullptr);
    EXPECT_EQ(*Shown(w), "Second ad network");
    EXPECT_TRUE(w.adScreen.Current()->rewarded);
    // A different line from "At FT_CreateAndLoadRewardedAd", which belongs to the scheduled first
    // load; this one marks a load asked for again.
    EXPECT_TRUE(log.Contains("At CreateAndLoadRewardedAd"));
    EXPECT_EQ(w.first.LoadsRequested(), loads + 1);
}

// The loaded flag follows the listener's load events, not the state of the placement. After a
// skipped show it still says loaded although the ad is spent, and the next attempt is what brings
// a new load.
TEST(KorvoAds, ASkippedRewardedShowPaysNothingAsksForNoLoadAndKeepsTheFlag) {
    AdsWorld w(AdsOptions().FirstFill(false));
    w.StartAds(kRewardScreen);
    w.Seconds(7);
    const auto loads = w.second.LoadsRequested().size();
    w.Get<testReward>("Canvas/Prize").Reward();
    ASSERT_TRUE(w.adScreen.Showing());
    w.Seconds(2);  // closed before the end of the test ad (5 s)
    w.adScreen.Close();
    w.Seconds(1);
    EXPECT_EQ(Cash(w), "cash x1");
    EXPECT_TRUE(KorvoAds::instance->korvorewardedloaded);
    EXPECT_EQ(w.second.LoadsRequested().size(), loads);
    // A later show finds the placement spent; the SDK reports the failure, which reloads it.
    w.Get<testReward>("Canvas/Prize").Reward();
    EXPECT_FALSE(w.adScreen.Showing());
    // The failure is not reported inside the Reward call, so frames have to pass before the reload
    // can be counted.
    w.Frames(2);
    ASSERT_EQ(w.second.LoadsRequested().size(), loads + 1);
    EXPECT_EQ(w.second.LoadsRequested().back(), "Rewarded_Android");
}

TEST(KorvoAds, ACompletedRewardedShowPaysOnceAndLoadsAgain) {
    AdsWorld w(AdsOptions().FirstFill(false));
    w.StartAds(kRewardScreen);
    w.Seconds(7);
    w.Get<testReward>("Canvas/Prize").Reward();
    // The test ad lasts 5 s, so 5.1 s lets it finish and the close counts as Completed, not
    // Skipped.
    w.Seconds(5.1);
    w.adScreen.Close();
    w.Frames(2);
    EXPECT_EQ(Cash(w), "cash x2");
    EXPECT_EQ(w.second.LoadsRequested().back(), "Rewarded_Android");
}

// Follows one rewarded show of the first network. The reward comes at the ad's 5 s mark while it
// is still on screen, and the reload only after the close.
TEST(AdmobAds, ARewardedAdWatchedToTheEndPaysOnTheMainThreadThenLoadsAgain) {
    LogCapture log;
    AdsWorld w;
    w.StartAds(kRewardScreen);
    w.Seconds(8);
    std::vector<std::thread::id> payers;
    // Notes the thread of each payment, so one comparison at the end checks both that a single
    // payment was made and that it came on the main thread.
    const int sub = AdCalls::OnRewardCompleted.Add([&](const std::string&) { payers.push_back(std::this_thread::get_id()); });
    w.Get<testReward>("Canvas/Prize").Reward();
    ASSERT_NE(Shown(w), nullptr);
    EXPECT_EQ(*Shown(w), "First ad network");
    w.Seconds(4.9);
    EXPECT_EQ(Cash(w), "cash x1") << "not yet at the end";
    w.Seconds(0.2);
    EXPECT_EQ(Cash(w), "cash x2");
    EXPECT_TRUE(log.Contains("givereward 2"));
    EXPECT_FALSE(log.Contains("At CreateAndLoadRewardedAd")) << "the reload waits for the close";
    w.adScreen.Close();
    w.Frames(2);
    EXPECT_TRUE(log.Contains("At CreateAndLoadRewardedAd"));
    EXPECT_EQ(payers, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(w.first.CallingThreads(), std::unordered_set<std::thread::id>{std::this_thread::get_id()})
        << "every call into the SDK, the handlers' work included, came from the main thread";
    // OnRewardCompleted is static and outlives this test, while the handler refers to the local
    // `payers`; left subscribed, it would write to a vector that is gone.
    AdCalls::OnRewardCompleted.Remove(sub);
}

TEST(AdmobAds, ARewardedAdClosedEarlyPaysNothing) {
    LogCapture log;
    AdsWorld w;
    w.StartAds(kRewardScreen);
    w.Seconds(8);
    w.Get<testReward>("Canvas/Prize").Reward();
    w.Seconds(2);
    w.adScreen.Close();
    // Closed at 2 s, then run to 8 s, beyond the ad's 5 s mark, so a reward still timed to come
    // would show in the label. The reload happens even though nothing was paid.
    w.Seconds(6);
    EXPECT_EQ(Cash(w), "cash x1");
    EXPECT_FALSE(log.Contains("givereward 2"));
    EXPECT_TRUE(log.Contains("At CreateAndLoadRewardedAd"));
}

TEST(AdmobAds, HandlersCalledTwiceOrAfterTheComponentWentDoNothingMore) {
    LogCapture log;
    AdsWorld w;
    w.StartAds(kRewardScreen);
    w.Seconds(8);
    w.Get<testReward>("Canvas/Prize").Reward();
    w.Seconds(5.1);
    ASSERT_EQ(Cash(w), "cash x2");
    // Set back by hand so that a second payment would be visible: without this the label would
    // read "cash x2" whether or not the repeated handler paid again.
    w.Get<Text>("Canvas/Prize/Cash").text = "cash x1";
    AdmobAds::instance->HandleUserEarnedReward();  // the same show reported again
    AdmobAds::instance->HandleOnAdClosed();
    AdmobAds::instance->HandleOnAdClosed();
    w.Frames(2);
    EXPECT_EQ(Cash(w), "cash x1");
    EXPECT_EQ(AdsWorld::Count(log, "givereward 2"), 1);
    // Work handed over just before the game ends finds nothing to run on.
    const int reloads = AdsWorld::Count(log, "At CreateAndLoadRewardedAd");
    AdmobAds::instance->HandleRewardedAdClosed();
    w.world.reset();
    EXPECT_EQ(AdmobAds::instance, nullptr);
    w.first.Executor().RunPending();
    EXPECT_EQ(AdsWorld::Count(log, "At CreateAndLoadRewardedAd"), reloads);
}

TEST(AdsCallbacks, OnesArrivingAfterTheComponentsOrTheGameAreGoneDoNothing) {
    LogCapture log;
    {
        AdsWorld w;
        w.StartAds();
        // One frame starts the components and their requests; initialisation would report at 0.5
        // s, after the object has been destroyed.
        w.Frames(1);
        // Gone before initialisation reports and before the second network's loads come back.
        w.world->Destroy(&AdCalls::instance->Object());
        // Time enough for the late callbacks to arrive. "Korvo Loaded" is part of the log lines of
        // both placements, so one search covers the two.
        w.Seconds(3);
        EXPECT_EQ(AdmobAds::instance, nullptr);
        EXPECT_FALSE(log.Contains("Banner Ad 1 Req"));
        EXPECT_FALSE(log.ContainsSubstring("Korvo Loaded"));
    }
    {
        // The game ends with an ad showing, the ad overlay up and loads in flight.
        AdsWorld w;
        w.StartAds();
        w.Seconds(5);
        AdCalls::instance->Admob_Korvo();
        AdCalls::instance->RequestAdmobInterstitial();
        adsManager::instance->showAds();
        // Nothing is checked after this: leaving the block destroys the world with all of this
        // still pending, and the test passes if that ends without a crash.
        ASSERT_TRUE(w.adScreen.Showing());
    }
}

// Frames until `done`, for at most 20 s of wall-clock time: free-running
// workers keep no step with the frames.
bool FramesUntil(AdsWorld& w, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        // Gives up with false, which turns a reward or load that never comes into a failed
        // assertion and not an endless loop.
        if (std::chrono::steady_clock::now() > end) return false;
        w.Frames(1);
        // Offers the processor to the workers, which have to make progress between frames.
        std::this_thread::yield();
    }
    return true;
}

TEST(AdsThreads, FreeRunningWorkersReachTheGameOnlyThroughTheMainThread) {
    // Workers not held in step with the frames, as a real SDK: the threading
    // tests' ThreadSanitizer run watches this one most.
    AdsOptions o;
    // No artificial delays, so callbacks arrive as early as the workers can deliver them; the 0.1
    // s ad below keeps three full rounds short.
    o.first.initDelay = o.first.loadDelay = o.second.loadDelay = 0;
    o.first.watchSeconds = 0.1;
    o.first.lockstep = o.second.lockstep = false;
    AdsWorld w(o);
    w.StartAds(kRewardScreen);
    ASSERT_TRUE(FramesUntil(w, [] { return KorvoAds::instance->korvorewardedloaded; }));
    std::vector<std::thread::id> payers;
    const int sub = AdCalls::OnRewardCompleted.Add([&](const std::string&) { payers.push_back(std::this_thread::get_id()); });
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // In the first round this waits for the rewarded ad to be created and loaded, in the later
        // ones for the reload that the previous close asked for.
        ASSERT_TRUE(FramesUntil(w, RewardedReady));
        w.Get<testReward>("Canvas/Prize").Reward();
        ASSERT_TRUE(w.adScreen.Showing());
        ASSERT_TRUE(FramesUntil(w, [&] { return w.adScreen.WatchedToEnd(); }));
        // Waits for the payment before closing. The count must reach round + 1, so 1, 2 and 3 in
        // turn, and the final comparison with three ids rules out an extra payment.
        ASSERT_TRUE(FramesUntil(w, [&] { return payers.size() == static_cast<size_t>(round + 1); }));
        w.adScreen.Close();
    }
    EXPECT_EQ(payers, std::vector<std::thread::id>(3, std::this_thread::get_id()));
    AdCalls::OnRewardCompleted.Remove(sub);
}

// The reward text is compared as a whole: another case, a space on either side or one more digit
// leaves the label alone.
TEST(TestReward, OnlyX2AndX4ChangeTheLabel) {
    struct Case {
        const char* value;
        const char* label;
    };
    AdsWorld w;
    w.StartAds(kRewardScreen);
    w.Frames(1);
    for (Case c : {Case{"x2", "cash x2"}, Case{"x4", "cash x4"}, Case{"", "cash x1"}, Case{"x3", "cash x1"},
                   Case{"X2", "cash x1"}, Case{" x2", "cash x1"}, Case{"x2 ", "cash x1"}, Case{"x44", "cash x1"}}) {
        SCOPED_TRACE(std::string("\"") + c.value + "\"");
        // Reset for each case, or a label left at "cash x4" by the case before would hide whether
        // the next value was ignored.
        w.Get<Text>("Canvas/Prize/Cash").text = "cash x1";
        AdCalls::OnRewardCompleted.Raise(c.value);
        EXPECT_EQ(Cash(w), c.label);
    }
    // Disabled, it no longer listens.
    w.At("Canvas/Prize").SetActive(false);
    // Deactivating the object must end its subscription, and none being left also shows that
    // nothing else here listens. The label still reads "cash x1" from the last case, so the "x4"
    // raised next would be seen if it got through.
    EXPECT_FALSE(AdCalls::OnRewardCompleted.HasSubscribers());
    AdCalls::OnRewardCompleted.Raise("x4");
    EXPECT_EQ(Cash(w), "cash x1");
}

}  // namespace
}  // namespace snip::test
