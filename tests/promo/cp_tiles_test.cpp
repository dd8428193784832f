// The promotion tiles of the two cp panels, in the game's own scenes with the
// splash's catalogue: the working stage's panel once the doll is finished and
// the wardrobe's at its finish. Against the test server the tiles show its
// pictures and open a link only past the grown-up gate; with no server they
// keep their placeholder cards and a tap does nothing; on every screen shape
// they lie on the screen, clear of the child's buttons.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/device/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/raycaster.h"
#include "shell/grownup_gate.h"
#include "stages/change_scroll_view.h"
#include "stages/working_items_enables.h"
#include "tests/promo/promo_world.h"
#include "tests/shell/fake_browser.h"
#include "tests/support/http/test_server.h"

namespace snip::test {
namespace {

const char* const kScenes[] = {"MainMenu", "LoadingScene", "Level2Selection", "Wardrobe", "Congrats"};

// The working stage as the blue dress's hand-off leaves it, then its five item buttons.
void FinishTheDoll(GameWorld& g) {
    g.At("Canvas/Selection").SetActive(false);
    g.At("Canvas/Working").SetActive(true);
    g.At("Canvas/Working/BlueWork").SetActive(true);
    g.Frames(2);
    for (const char* item : {"Hat", "Necklace", "Bag", "Shoes", "Bow"})
        g.Get<WorkingItemsEnables>(std::string("Canvas/Working/BlueWork/Tray/Blue") + item + "Button").enableitems();
    g.Seconds(3.5);  // the cheer, the confetti, then the panel and the home button; their pop ends
}

// All four categories used in the wardrobe; the forward button and the panel come with the celebration.
void FinishTheWardrobe(GameWorld& g) {
    auto& cv = g.Get<ChangeScrollView>("Canvas/Wardrobe/ChangeScrollView");
    cv.DressesButtons(1);
    cv.Dresscolorswitch(2);
    cv.counter(1);
    cv.Pentcolorswitch(2);
    cv.counter(2);
    cv.HairsButtons(3);
    cv.counter(3);
    cv.GlassesButtons(1);
    cv.Glassescolorswitch(2);
    g.Seconds(6);  // the panel comes 5 s after the fourth category; its tiles start at their next frame
}

struct Panel {
    const char* name;
    const char* scene;
    void (*finish)(GameWorld&);
    const char* panel;  // the cp object
    std::vector<std::string> tiles;
    std::vector<int> entries;  // the tiles' catalogue entries, in order
    // What the tiles must leave uncovered besides every shown button.
    std::vector<std::string> keepClear;
};

const Panel kPanels[] = {
    {"WorkingStage", "Level2Selection", FinishTheDoll, "Canvas/Working/cp",
     {"Canvas/Working/cp/Tiles/Tile0", "Canvas/Working/cp/Tiles/Tile1", "Canvas/Working/cp/Tiles/Tile2"}, {0, 1, 2},
     {"Canvas/Working/cp", "Canvas/Working/Doll"}},
    {"Wardrobe", "Wardrobe", FinishTheWardrobe, "Canvas/Wardrobe/CrossPromotion",
     {"Canvas/Wardrobe/CrossPromotion/Tile0", "Canvas/Wardrobe/CrossPromotion/Tile1"}, {0, 1},
     {"Canvas/Wardrobe/Menus/GlasesScrollView", "Canvas/Wardrobe/Wheels/GlassesWheel", "Canvas/Wardrobe/Doll"}},
};

void PrintTo(const Panel& p, std::ostream* os) { *os << p.name; }

// The splash with its catalogue pointed at `server`, then the panel's scene.
struct PanelWorld : PromoWorld {
    PanelWorld(const std::string& server, int width = 1280, int height = 720)
        : PromoWorld(StageOptions(width, height).WithBuild({"Splash", "MainMenu", "LoadingScene", "Level2Selection", "Wardrobe",
                                                            "Congrats"})) {
        settings.server = server;
        game.prefs->SetInt("PolicyAgreed", 1);
        for (const char* scene : kScenes) game.CopyGameScene(scene);
        game.LoadGameScene("Splash");
    }
    void Open(const Panel& p) {
        if (!game.world->LoadSceneNow(p.scene)) throw std::runtime_error(std::string("no scene ") + p.scene);
        game.Frames(1);
        p.finish(game);
    }
    bool Shows(const std::string& tile) const {
        auto& image = game.Get<RawImage>(tile + "/Picture");
        return image.Enabled() && image.Texture() && game.Get<Button>(tile + "/Picture").interactable &&
               game.At(tile + "/Picture/Frame").ActiveInHierarchy();
    }
    Vec2 Centre(const std::string& path) {
        RefreshCanvases();
        Rect r;
        if (!ScreenRectOf(game.At(path), r)) throw std::runtime_error(path + " has no screen rectangle");
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void Tap(const std::string& path) {
        game.pointer->Down(Centre(path));
        game.Frames(1);
        game.pointer->Up();
        game.Frames(1);
    }
    void RefreshCanvases() {
        for (auto& root : game.world->Roots())
            if (Canvas* c = root->Get<Canvas>()) c->Refresh();
    }
};

class CpPanelTiles : public ::testing::TestWithParam<Panel> {};

TEST_P(CpPanelTiles, ShowTheServersPicturesAndOpenALinkOnlyThroughTheGate) {
    const Panel& p = GetParam();
    TestServer server;
    PanelWorld w(server.Origin());
    ASSERT_TRUE(w.Settle()) << "the catalogue's fetch at start";
    w.Open(p);
    ASSERT_TRUE(w.game.At(p.panel).ActiveInHierarchy());
    for (size_t i = 0; i < p.tiles.size(); ++i) {
        SCOPED_TRACE(p.tiles[i]);
        const auto& entry = cpManager::instance->_links.at(p.entries[i]);
        ASSERT_TRUE(entry.CpTexture);
        // The catalogue had the picture: it shows at once, with no request of the tile's own.
        EXPECT_TRUE(w.Shows(p.tiles[i]));
        EXPECT_EQ(w.game.Get<RawImage>(p.tiles[i] + "/Picture").Texture(), entry.CpTexture->Texture());
        EXPECT_EQ(server.Hits("/cp/" + std::to_string(p.entries[i]) + "/picture.png"), 1);
    }

    const std::string tile = p.tiles.back();
    const std::string link = "https://apps.example/game" + std::to_string(p.entries.back());
    FakeBrowser browser;
    LogCapture log;
    auto& gate = w.game.Get<GrownupGate>("GrownupGate");
    w.Tap(tile + "/Picture");
    ASSERT_TRUE(gate.Open());
    w.game.Frames(5);
    EXPECT_FALSE(log.ContainsSubstring("link is"));
    EXPECT_TRUE(browser.Opened(0).empty());
    // A wrong number ends the attempt; a second tap asks anew and the right answer opens the link.
    w.Tap(std::string("GrownupGate/Overlay/Panel/Key") + static_cast<char>('0' + (gate.Answer()[0] - '0' + 1) % 10));
    EXPECT_FALSE(gate.Open());
    EXPECT_FALSE(log.ContainsSubstring("link is"));
    w.Tap(tile + "/Picture");
    ASSERT_TRUE(gate.Open());
    for (char digit : gate.Answer()) w.Tap(std::string("GrownupGate/Overlay/Panel/Key") + digit);
    EXPECT_FALSE(gate.Open());
    EXPECT_EQ(browser.Opened(1), std::vector<std::string>{link});
    EXPECT_TRUE(log.Contains("link is " + link));
    EXPECT_EQ(w.game.world->SceneName(), p.scene) << "the game stays where it was";
}

// No server: the catalogue has nothing and the tiles' own fetches fail. Each
// tile keeps its placeholder card, and taps on it open no gate and no link.
TEST_P(CpPanelTiles, WithoutPicturesShowTheirCardsAndTapsDoNothing) {
    const Panel& p = GetParam();
    PanelWorld w("http://127.0.0.1:" + std::to_string(ClosedPort()));
    w.Open(p);
    ASSERT_TRUE(w.game.At(p.panel).ActiveInHierarchy());
    ASSERT_TRUE(w.Settle());
    FakeBrowser browser;
    LogCapture log;
    for (size_t i = 0; i < p.tiles.size(); ++i) {
        const std::string& tile = p.tiles[i];
        SCOPED_TRACE(tile);
        EXPECT_FALSE(cpManager::instance->_links.at(p.entries[i]).CpTexture);
        const Image& card = w.game.Get<Image>(tile);
        EXPECT_TRUE(card.Enabled());
        EXPECT_EQ(card.sprite.name, "sprites/promo_placeholder");
        EXPECT_FALSE(w.game.Get<RawImage>(tile + "/Picture").Enabled());
        EXPECT_FALSE(w.game.Get<Button>(tile + "/Picture").interactable);
        EXPECT_FALSE(w.game.At(tile + "/Picture/Frame").ActiveSelf());
        w.Tap(tile);
        w.game.Get<Button>(tile + "/Picture").Click();  // even a click that got there
        w.game.Frames(2);
        EXPECT_FALSE(w.game.Get<GrownupGate>("GrownupGate").Open());
        EXPECT_FALSE(w.game.At("GrownupGate/Overlay").ActiveSelf());
    }
    EXPECT_FALSE(log.ContainsSubstring("link is"));
    EXPECT_TRUE(browser.Opened(0).empty());
}

INSTANTIATE_TEST_SUITE_P(Promo, CpPanelTiles, ::testing::ValuesIn(kPanels),
                         [](const auto& info) { return std::string(info.param.name); });

struct Shape {
    const char* name;
    int width, height;
};

const Shape kShapes[] = {{"Wide16x9", 1280, 720}, {"Phone19x9", 2340, 1080}, {"Tablet4x3", 2048, 1536}};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class CpPanelTilesOnScreens : public ::testing::TestWithParam<std::tuple<Panel, Shape>> {};

bool Apart(const Rect& a, const Rect& b) {
    return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
}

// With their pictures: every tile lies whole on the screen, is big enough
// for a grown-up's finger, is what a press at its centre reaches, and
// overlaps no other shown button (nor another tile) and none of the panel's
// other content.
TEST_P(CpPanelTilesOnScreens, LieOnTheScreenClearOfEverythingElse) {
    const auto& [p, shape] = GetParam();
    TestServer server;
    PanelWorld w(server.Origin(), shape.width, shape.height);
    ASSERT_TRUE(w.Settle());
    w.Open(p);
    w.RefreshCanvases();
    std::vector<std::pair<SceneObject*, Rect>> buttons;
    w.game.world->VisitPresent([&](SceneObject& o) {
        const Graphic* g = o.Get<Graphic>();
        if (!o.ActiveInHierarchy() || !o.Get<Button>() || (g && !g->Enabled()) || o.Name() == "Shade") return;
        Rect r;
        ASSERT_TRUE(ScreenRectOf(o, r)) << o.Path();
        if (r.w > 0 && r.h > 0) buttons.emplace_back(&o, r);
    });
    UiRaycaster ray;
    for (const std::string& tile : p.tiles) {
        SCOPED_TRACE(tile);
        ASSERT_TRUE(w.Shows(tile));
        SceneObject& picture = w.game.At(tile + "/Picture");
        Rect card, r;
        ASSERT_TRUE(ScreenRectOf(w.game.At(tile), card));
        ASSERT_TRUE(ScreenRectOf(picture, r));
        EXPECT_GE(card.x, 0.f);
        EXPECT_GE(card.y, 0.f);
        EXPECT_LE(card.x + card.w, shape.width + 0.5f);
        EXPECT_LE(card.y + card.h, shape.height + 0.5f);
        EXPECT_GE(std::min(r.w, r.h) / CanvasOf(picture)->scaleFactor, 119.5f);
        EXPECT_EQ(ray.PointerTarget(*w.game.world, {r.x + r.w / 2, r.y + r.h / 2}), &picture) << "something covers it";
        for (const auto& [other, q] : buttons)
            EXPECT_TRUE(other == &picture || Apart(card, q)) << "overlaps " << other->Path();
        for (const std::string& clear : p.keepClear) {
            Rect q;
            ASSERT_TRUE(ScreenRectOf(w.game.At(clear), q)) << clear;
            EXPECT_TRUE(Apart(card, q)) << "overlaps " << clear;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Promo, CpPanelTilesOnScreens, ::testing::Combine(::testing::ValuesIn(kPanels), ::testing::ValuesIn(kShapes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

nlohmann::json ReadScene(const std::string& name) {
    std::ifstream in(SourceDir() / "scenes" / (name + ".json"));
    return nlohmann::json::parse(in);
}

// A scene with tiles copies the menu's tile template; a copy that drifted
// would make its tiles look or behave otherwise.
TEST(CpPanelTiles, EveryCopyOfTheTileTemplateIsTheMenus) {
    const nlohmann::json menu = ReadScene("MainMenu")["templates"]["promoTile"];
    ASSERT_TRUE(menu.is_object());
    for (const char* scene : {"Level2Selection", "Wardrobe"}) EXPECT_EQ(ReadScene(scene)["templates"]["promoTile"], menu) << scene;
}

}  // namespace
}  // namespace snip::test
