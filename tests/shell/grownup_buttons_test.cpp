// The grown-ups' buttons of the shipped menu and consent panel, pressed as a
// finger presses them: each opens the grown-up gate first and reaches the
// system browser with its own address only once the gate's question is
// answered, through the bindings written in the scene file.
#include <gtest/gtest.h>

#include "platform/device/log.h"
#include "platform/ui/canvas.h"
#include "shell/grownup_gate.h"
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
    GrownupGate& Gate() const { return Get<GrownupGate>("GrownupGate"); }
    bool GateShows() const { return At("GrownupGate/Overlay").ActiveInHierarchy(); }
    void Key(char digit) { Tap(std::string("GrownupGate/Overlay/Panel/Key") + digit); }
    void AnswerTheGate() {
        ASSERT_TRUE(GateShows());
        for (char d : Gate().Answer()) Key(d);
        EXPECT_FALSE(GateShows());
    }
    // A wrong first number: the attempt ends with nothing opened.
    void MissTheGate() {
        ASSERT_TRUE(GateShows());
        Key(static_cast<char>('0' + (Gate().Answer()[0] - '0' + 1) % 10));
        EXPECT_FALSE(GateShows());
    }
};

TEST(GrownupButtons, ThePanelsPrivacyButtonOpensThePolicyOnlyPastTheGateAndKeepsThePanel) {
    FakeBrowser browser;
    MenuWorld w;
    w.Frames(1);
    LogCapture log;
    w.Tap("Canvas/Consent/Panel/Privacy");
    w.Tap("GrownupGate/Overlay/Panel/Close");
    w.Tap("Canvas/Consent/Panel/Privacy");
    w.MissTheGate();
    EXPECT_TRUE(log.Contains("GrownupGate: closing it ends the attempt; PrivacyPolicy.OnClickPrivayButton not called"));
    EXPECT_TRUE(log.Contains("GrownupGate: a wrong number ends the attempt; PrivacyPolicy.OnClickPrivayButton not called"));
    w.Tap("Canvas/Consent/Panel/Privacy");
    w.AnswerTheGate();
    EXPECT_EQ(browser.Opened(1), std::vector<std::string>{kPrivacy});
    EXPECT_TRUE(w.At("Canvas/Consent").ActiveInHierarchy());
    EXPECT_FALSE(w.At("Canvas/Game").ActiveInHierarchy());
    EXPECT_EQ(w.prefs->GetInt("PolicyAgreed"), 0);
}

// The menu's privacy button calls the consent panel's component, which is
// switched off by then: a binding that skipped inactive targets would open nothing.
TEST(GrownupButtons, TheMenusRateAndPrivacyButtonsOpenTheStorePageAndThePolicyOnlyPastTheGate) {
    FakeBrowser browser;
    MenuWorld w;
    w.Frames(1);
    w.Tap("Canvas/Consent/Panel/Continue");
    ASSERT_TRUE(w.At("Canvas/Game").ActiveInHierarchy());
    ASSERT_FALSE(w.At("Canvas/Consent").ActiveInHierarchy());
    w.Tap("Canvas/Game/Grownups/Rate");
    w.MissTheGate();
    w.Tap("Canvas/Game/Grownups/Privacy");
    w.MissTheGate();
    w.Tap("Canvas/Game/Grownups/Rate");
    w.AnswerTheGate();
    EXPECT_EQ(browser.Opened(1), std::vector<std::string>{kStorePage});
    w.Tap("Canvas/Game/Grownups/Privacy");
    w.AnswerTheGate();
    EXPECT_EQ(browser.Opened(2), (std::vector<std::string>{kStorePage, kPrivacy}));
    EXPECT_EQ(w.world->SceneName(), "MainMenu");
}

// While the gate is up nothing of the menu under it takes a tap: not Play,
// not the drawer.
TEST(GrownupButtons, TheOpenGateCoversTheMenu) {
    MenuWorld w;
    w.Frames(1);
    w.Tap("Canvas/Consent/Panel/Continue");
    w.Tap("Canvas/Game/Grownups/Rate");
    LogCapture log;
    w.Tap("Canvas/Game/Play");
    EXPECT_FALSE(log.ContainsSubstring("GotoScene")) << "Play took the tap";
    EXPECT_EQ(w.world->SceneName(), "MainMenu");
    w.Tap("GrownupGate/Overlay/Panel/Close");
    w.Tap("Canvas/Game/Grownups/Rate");
    w.Tap("Canvas/Game/Drawer/Menu");
    EXPECT_FALSE(w.GateShows()) << "a tap beside the panel closes the gate";
    w.Frames(30);
    EXPECT_EQ(w.At("Canvas/Game/Drawer/Home").LocalScale().x, 0) << "the drawer stayed shut";
}

}  // namespace
}  // namespace snip::test
