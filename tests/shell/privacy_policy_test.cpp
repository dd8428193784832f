// The consent panel: hidden menu until consent, the order of the continue
// steps, later runs, quitting and the privacy link.
#include <gtest/gtest.h>

#include "platform/device/log.h"
#include "shell/privacy_policy.h"
#include "tests/shell/fake_browser.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

// Game starts switched off and Consent switched on, so a menu that shows was switched on by the
// panel's component.
constexpr const char* kMenu = R"({"objects":[{"name":"Canvas","components":[{"class":"Canvas"}],"children":[
    {"name":"Game","active":false},
    {"name":"Consent","components":[{"class":"PrivacyPolicy","Game":"Canvas/Game"}]}]}]})";

// The constructor only writes the scene and Start loads it, so a test can change prefs, services
// or the scene itself in between.
struct MenuWorld : GameWorld {
    explicit MenuWorld(GameWorldOptions o = {}) : GameWorld(std::move(o)) { WriteScene("A", kMenu); }
    void Start() {
        // Throwing stops the whole test, while a failed ASSERT here would only leave Start and let
        // the caller go on without a scene.
        if (!world->LoadSceneNow("A")) throw std::runtime_error("scene A did not load");
        Frames(1);
    }
    PrivacyPolicy& Panel() const { return *At("Canvas/Consent").Get<PrivacyPolicy>(); }
    bool GameShows() const { return At("Canvas/Game").ActiveInHierarchy(); }
    bool PanelShows() const { return At("Canvas/Consent").ActiveInHierarchy(); }
};

const ConsentEntry kConsent{"gdpr", "consent", "true"};

// What the world looked like at the moment the consent record arrived.
class ProbeSdk : public SecondAdNetworkSdk {
public:
    explicit ProbeSdk(MenuWorld& w) : w_(w) {}
    void SetConsent(const std::string& category, const std::string& key, const std::string& value) override {
        // The state is copied inside the call, because once the click handler returns every step
        // is done and their order can no longer be seen.
        got.push_back({category, key, value});
        gameShowed = w_.GameShows();
        agreedStored = w_.prefs->HasKey("PolicyAgreed");
        panelShowed = w_.PanelShows();
    }
    void SetMetadata(const std::string&, const std::string&, const std::string&) override {}
    void Initialize(const std::string&, bool) override {}
    std::vector<ConsentEntry> got;
    // Each flag starts at the opposite of what the test expects, so a probe that is never called
    // cannot pass by accident.
    bool gameShowed = false, agreedStored = true, panelShowed = false;

protected:
    void StartLoad(const std::string&, LoadTicket) override {}
    void StartShow(const std::string&, ShowTicket) override {}

private:
    // Not owned: this must be the world the probe is registered with, and it has to be alive
    // whenever SetConsent runs.
    MenuWorld& w_;
};

TEST(ConsentPanel, OnAFirstRunTheMenuWaitsBehindThePanel) {
    MenuWorld w;
    w.Start();
    // Two seconds pass without a click, to show that waiting alone neither opens the menu nor
    // counts as consent.
    w.Seconds(2);
    EXPECT_TRUE(w.PanelShows());
    EXPECT_FALSE(w.GameShows());
    EXPECT_FALSE(w.prefs->HasKey("PolicyAgreed"));
    EXPECT_TRUE(w.ads.Consents().empty());
}

TEST(ConsentPanel, ContinueShowsTheMenuThenPassesConsentThenStoresThenHidesThePanel) {
    MenuWorld w;
    ProbeSdk probe(w);
    // Set before Start, so the probe is already in place when the panel is created.
    w.world->SetService<SecondAdNetworkSdk>(&probe);
    w.Start();
    w.Panel().OnClickContinueButton();
    // Fatal on purpose, since the probe's flags mean something only if the record came, and came
    // exactly once.
    ASSERT_EQ(probe.got, std::vector<ConsentEntry>{kConsent});
    EXPECT_TRUE(probe.gameShowed) << "the menu shows before the consent record goes out";
    EXPECT_FALSE(probe.agreedStored) << "the flag is stored after the consent record";
    EXPECT_TRUE(probe.panelShowed) << "the panel goes last";
    EXPECT_EQ(w.prefs->GetInt("PolicyAgreed"), 1);
    EXPECT_FALSE(w.PanelShows());
    EXPECT_TRUE(w.GameShows());
}

TEST(ConsentPanel, TheStandInLogsTheRecordItGot) {
    MenuWorld w;
    w.Start();
    LogCapture log;
    w.Panel().OnClickContinueButton();
    EXPECT_EQ(w.ads.Consents(), std::vector<ConsentEntry>{kConsent});
    EXPECT_TRUE(log.Contains("Second ad network stand-in got consent: gdpr.consent = true"));
}

// `store` prepares the prefs before the scene loads, and `agreed` says whether that should count
// as consent given earlier.
struct Stored {
    const char* what;
    std::function<void(PrefsStore&)> store;
    bool agreed;
};

class StoredAgreement : public ::testing::TestWithParam<Stored> {};

TEST_P(StoredAgreement, OnlyOneMeansAgreed) {
    MenuWorld w;
    // Must come before Start, because the panel decides while the scene starts up whether to show
    // itself.
    GetParam().store(*w.prefs);
    w.Start();
    EXPECT_EQ(w.GameShows(), GetParam().agreed);
    EXPECT_EQ(w.PanelShows(), !GetParam().agreed);
    // No button is pressed here, so the single record in the agreed case was passed on by the
    // start alone.
    EXPECT_EQ(w.ads.Consents().size(), GetParam().agreed ? 1u : 0u);
}

// Agreement takes the integer 1 and nothing else: a missing key, 0, 2 and even the text "1" all
// leave the panel up.
INSTANTIATE_TEST_SUITE_P(
    Shell, StoredAgreement,
    ::testing::Values(Stored{"Absent", [](PrefsStore&) {}, false},
                      Stored{"One", [](PrefsStore& p) { p.SetInt("PolicyAgreed", 1); }, true},
                      Stored{"Zero", [](PrefsStore& p) { p.SetInt("PolicyAgreed", 0); }, false},
                      Stored{"Two", [](PrefsStore& p) { p.SetInt("PolicyAgreed", 2); }, false},
                      Stored{"TheTextOne", [](PrefsStore& p) { p.SetString("PolicyAgreed", "1"); }, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ConsentPanel, ALaterRunSkipsThePanelAndPassesTheRecordAgain) {
    // Both worlds use this directory, which stands for the device's storage between two runs. The
    // inner block ends the first world before the second opens the same prefs.
    const auto prefs = TempDir("prefs");
    {
        MenuWorld first(GameWorldOptions().WithPrefs(prefs));
        first.Start();
        first.Panel().OnClickContinueButton();
    }
    MenuWorld second(GameWorldOptions().WithPrefs(prefs));
    second.Start();
    EXPECT_TRUE(second.GameShows());
    EXPECT_FALSE(second.PanelShows());
    // Each world has its own `ads`, so this record was sent by the second run and is not left over
    // from the first.
    EXPECT_EQ(second.ads.Consents(), std::vector<ConsentEntry>{kConsent});
    std::filesystem::remove_all(prefs);
}

TEST(ConsentPanel, QuittingStoresNothingSoThePanelShowsAgainNextRun) {
    const auto prefs = TempDir("prefs");
    {
        MenuWorld first(GameWorldOptions().WithPrefs(prefs));
        first.Start();
        first.Panel().OnClickQuitButton();
        // The quit is only noted as a request, so the test goes on and can check that neither the
        // flag nor a consent record was left behind.
        EXPECT_TRUE(first.device->QuitRequested());
        EXPECT_FALSE(first.prefs->HasKey("PolicyAgreed"));
        EXPECT_TRUE(first.ads.Consents().empty());
    }
    MenuWorld second(GameWorldOptions().WithPrefs(prefs));
    second.Start();
    EXPECT_TRUE(second.PanelShows());
    EXPECT_FALSE(second.GameShows());
    std::filesystem::remove_all(prefs);
}

TEST(ConsentPanel, ThePrivacyButtonOpensTheDocumentAndLeavesThePanelUp) {
    // Created before the world, so it is in place before the scene loads and is destroyed after
    // the world.
    FakeBrowser browser;
    MenuWorld w(GameWorldOptions().WithPrivacy("https://docs.example/privacy?lang=en"));
    w.Start();
    w.Panel().OnClickPrivayButton();
    // The address must arrive whole, with its query part.
    EXPECT_EQ(browser.Opened(1), std::vector<std::string>{"https://docs.example/privacy?lang=en"});
    EXPECT_TRUE(w.PanelShows());
    EXPECT_FALSE(w.GameShows());
    EXPECT_FALSE(w.prefs->HasKey("PolicyAgreed"));
}

TEST(ConsentPanel, AMissingPrivacyAddressIsReportedWhenThePanelIsCreated) {
    // Starts capturing before the world exists, because the message comes while the panel is
    // created, with no button pressed.
    LogCapture log;
    MenuWorld w(GameWorldOptions().WithPrivacy(""));
    w.Start();
    EXPECT_TRUE(log.Contains(
        "PrivacyPolicy: project.json has no \"game\".\"privacyPolicyUrl\"; the privacy button opens nothing"));
}

TEST(ConsentPanel, WithoutTheSecondAdNetworkConsentStillShowsTheMenuAndIsStored) {
    MenuWorld w;
    // Takes the ad network away altogether. The consent step then has no receiver, but the steps
    // around it, showing the menu and storing the flag, must still run.
    w.world->SetService<SecondAdNetworkSdk>(nullptr);
    w.Start();
    LogCapture log;
    w.Panel().OnClickContinueButton();
    EXPECT_TRUE(w.GameShows());
    EXPECT_EQ(w.prefs->GetInt("PolicyAgreed"), 1);
    EXPECT_TRUE(log.Contains("PrivacyPolicy: no second ad network SDK in this build; the consent record goes nowhere"));
}

TEST(ConsentPanel, AMissingMenuReferenceIsReportedAndTheRestStillHappens) {
    MenuWorld w;
    // Replaces the scene written by the constructor, which works because Start has not loaded it
    // yet. Consent is a root object here, so Panel(), which looks under Canvas, cannot be used
    // below.
    w.WriteScene("A", R"({"objects":[{"name":"Consent","components":[{"class":"PrivacyPolicy"}]}]})");
    w.Start();
    LogCapture log;
    w.At("Consent").Get<PrivacyPolicy>()->OnClickContinueButton();
    EXPECT_TRUE(log.Contains("PrivacyPolicy on \"Consent\": \"Game\" is not set in the scene data"));
    // With no Game to switch on, the handler reports the missing field and still goes on to store
    // the flag.
    EXPECT_EQ(w.prefs->GetInt("PolicyAgreed"), 1);
}

}  // namespace
}  // namespace snip::test
