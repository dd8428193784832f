// The game's own scenes against the test server: the splash's catalogue
// fills the menu's tiles, and a tap on a tile opens its link only after a
// grown-up answered the gate.
#include <gtest/gtest.h>

#include "platform/device/log.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "shell/grownup_gate.h"
#include "tests/promo/promo_world.h"
#include "tests/shell/fake_browser.h"
#include "tests/support/http/test_server.h"

namespace snip::test {
namespace {

TEST(MenuTiles, ShowTheServersPicturesAndOpenALinkOnlyThroughTheGate) {
    TestServer server;
    PromoWorld w(GameWorldOptions().WithBuild({"Splash", "MainMenu", "LoadingScene", "Level2Selection"}));
    w.settings.server = server.Origin();
    w.game.prefs->SetInt("PolicyAgreed", 1);
    for (const char* scene : {"MainMenu", "LoadingScene", "Level2Selection"}) w.game.CopyGameScene(scene);
    w.game.LoadGameScene("Splash");
    const std::string tile = "Canvas/Game/PromoTiles/Tile0/Picture";
    ASSERT_TRUE(w.RunUntil([&] {
        return w.game.world->SceneName() == "MainMenu" && w.game.At(tile + "/Frame").ActiveInHierarchy() &&
               w.game.At("Canvas/Game/PromoTiles/Tile1/Picture/Frame").ActiveInHierarchy();
    }));
    EXPECT_TRUE(w.game.Get<RawImage>(tile).Texture());
    EXPECT_EQ(cpManager::instance->_links[0].Link, "https://apps.example/game0");

    FakeBrowser browser;
    LogCapture log;
    w.game.Get<Button>(tile).Click();
    auto& gate = w.game.Get<GrownupGate>("GrownupGate");
    ASSERT_TRUE(gate.Open());
    w.game.Frames(5);
    EXPECT_FALSE(log.ContainsSubstring("link is"));
    EXPECT_TRUE(browser.Opened(0).empty());
    for (char digit : gate.Answer()) gate.Press(digit - '0');
    EXPECT_EQ(browser.Opened(1), std::vector<std::string>{"https://apps.example/game0"});
    EXPECT_TRUE(log.Contains("link is https://apps.example/game0"));
}

}  // namespace
}  // namespace snip::test
