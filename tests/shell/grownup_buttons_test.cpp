// The grown-ups' buttons of the shipped menu and consent panel, pressed as a
// finger presses them: each reaches the system browser with its own address,
// through the bindings written in the scene file.
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "shell/privacy_policy.h"
#include "tests/shell/fake_browser.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

const char* kPrivacy = "https://snipstitch.example/privacy.html";
const char* kStorePage = "https://store.example/store/apps/details?id=com.snipstitch.kids";

struct MenuWorld : GameWorld {
    MenuWorld() : GameWorld(Options()) { LoadGameScene("MainMenu"); }
    static GameWorldOptions Options() {
        GameWorldOptions o = GameWorldOptions().WithBuild({"MainMenu"});
        o.play = true;
        return o;
    }
    void Tap(const std::string& path) {
        for (auto& root : world->Roots())
            if (Canvas* c = root->Get<Canvas>()) c->Refresh();
        Rect r;
        if (!ScreenRectOf(At(path), r)) throw std::runtime_error(path + " has no screen rectangle");
        pointer->Down({r.x + r.w / 2, r.y + r.h / 2});
        Frames(1);
        pointer->Up();
        Frames(1);
    }
};

TEST(GrownupButtons, ThePanelsPrivacyButtonOpensThePolicyAndKeepsThePanel) {
    FakeBrowser browser;
    MenuWorld w;
    w.Frames(1);
    w.Tap("Canvas/Consent/Panel/Privacy");
    EXPECT_EQ(browser.Opened(1), std::vector<std::string>{kPrivacy});
    EXPECT_TRUE(w.At("Canvas/Consent").ActiveInHierarchy());
    EXPECT_FALSE(w.At("Canvas/Game").ActiveInHierarchy());
}

// The menu's privacy button calls the consent panel's component, which is
// switched off by then: a binding that skipped inactive targets would open nothing.
TEST(GrownupButtons, TheMenusRateAndPrivacyButtonsOpenTheStorePageAndThePolicy) {
    FakeBrowser browser;
    MenuWorld w;
    w.Frames(1);
    w.Tap("Canvas/Consent/Panel/Continue");
    ASSERT_TRUE(w.At("Canvas/Game").ActiveInHierarchy());
    ASSERT_FALSE(w.At("Canvas/Consent").ActiveInHierarchy());
    w.Tap("Canvas/Game/Grownups/Rate");
    EXPECT_EQ(browser.Opened(1), std::vector<std::string>{kStorePage});
    w.Tap("Canvas/Game/Grownups/Privacy");
    EXPECT_EQ(browser.Opened(2), (std::vector<std::string>{kStorePage, kPrivacy}));
    EXPECT_EQ(w.world->SceneName(), "MainMenu");
}

}  // namespace
}  // namespace snip::test
