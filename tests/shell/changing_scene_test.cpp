// Direct scene changes and the store page of the rate button.
#include <gtest/gtest.h>

#include "platform/device/log.h"
#include "shell/changing_scene.h"
#include "shell/store_page.h"
#include "tests/shell/fake_browser.h"
#include "tests/shell/sound_scene.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

// A small game that opens on a menu holding the sound objects and a ChangingScene, with bare
// target scenes written as JSON. LoadingScene is in the build list but gets no file here, as these
// tests expect the target itself to be the current scene one frame after the call.
struct DirectWorld : GameWorld {
    explicit DirectWorld(GameWorldOptions o = {}) : GameWorld(Build(std::move(o))) {
        WriteScene("Menu", SoundScene(R"(,{"name":"Buttons","components":[{"class":"ChangingScene"}]})"));
        WriteScene("B", R"({"objects":[{"name":"There"}]})");
        WriteScene("Level2Selection", R"({"objects":[{"name":"Dresses"}]})");
        // Thrown because gtest's ASSERT macros return from the function and cannot be used in a
        // constructor.
        if (!world->LoadSceneNow("Menu")) throw std::runtime_error("the menu did not load");
        Frames(1);
    }
    // Static, since it runs to make the base class's argument before this object's own part
    // exists. It replaces only the build list; a store or package set by the caller is kept.
    static GameWorldOptions Build(GameWorldOptions o) {
        o.build = {"Menu", "LoadingScene", "B", "Level2Selection"};
        return o;
    }
    ChangingScene& Buttons() const { return *At("Buttons").Get<ChangingScene>(); }
};

TEST(ChangingSceneButtons, LoadsceneClicksAndGoesStraightThere) {
    DirectWorld w;
    // Events recorded while the menu started are counted first, so the comparison sees only what
    // the button plays.
    const size_t mark = w.audio->Events().size();
    w.Buttons().loadscene("B");
    EXPECT_EQ(AudioLines(w, mark), std::vector<std::string>{"Play Bank sounds/click"});
    w.Frames(1);
    EXPECT_EQ(w.world->SceneName(), "B");
}

TEST(ChangingSceneButtons, StartingOverReloadsTheDressSelectionSilently) {
    DirectWorld w;
    const size_t mark = w.audio->Events().size();
    w.Buttons().congratsrefreshScene();
    w.Frames(1);
    EXPECT_EQ(w.world->SceneName(), "Level2Selection");
    EXPECT_TRUE(AudioLines(w, mark).empty());
}

struct Page {
    const char* what;
    const char* store;
    const char* package;
    const char* url;
};

class StorePage : public ::testing::TestWithParam<Page> {};

TEST_P(StorePage, IsTheDetailsPageOfThePackage) {
    EXPECT_EQ(StorePageUrl(GetParam().store, GetParam().package), GetParam().url);
}

// The cases pin how the address is joined: a trailing slash on the store does not double, and an
// empty store gives an empty address. The package is percent-encoded, so "a b&c=d#e" becomes
// a%20b%26c%3Dd%23e; a raw & would begin another parameter and a raw # would cut the query short.
INSTANTIATE_TEST_SUITE_P(
    Shell, StorePage,
    ::testing::Values(
        Page{"Plain", "https://play.google.com", "com.snipstitch.kids",
             "https://play.google.com/store/apps/details?id=com.snipstitch.kids"},
        Page{"TrailingSlash", "https://store.example/", "a.b", "https://store.example/store/apps/details?id=a.b"},
        Page{"QueryCharactersAreEncoded", "https://store.example", "a b&c=d#e",
             "https://store.example/store/apps/details?id=a%20b%26c%3Dd%23e"},
        Page{"NoStore", "", "com.snipstitch.kids", ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ChangingSceneButtons, RateUsOpensThisAppsStorePage) {
    FakeBrowser browser;
    DirectWorld w(GameWorldOptions().WithStore("https://store.example").WithPackage("com.snipstitch.kids"));
    w.Buttons().rateUs();
    EXPECT_EQ(browser.Opened(1),
              std::vector<std::string>{"https://store.example/store/apps/details?id=com.snipstitch.kids"});
}

TEST(ChangingSceneButtons, RateUsWithoutAStoreAddressSaysSo) {
    DirectWorld w(GameWorldOptions().WithStore(""));
    LogCapture log;
    w.Buttons().rateUs();
    EXPECT_TRUE(log.Contains("ChangingScene: project.json has no \"game\".\"storeUrl\"; the rate button opens nothing"));
}

}  // namespace
}  // namespace snip::test
