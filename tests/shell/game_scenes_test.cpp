// The game's own start-up scenes as shipped: the clip banks fit the clip
// table, the long-lived objects sit where they survive, and the screens
// keep big, uncovered, uncut buttons at every common screen shape.
#include <gtest/gtest.h>

#include <map>

#include "ads/ads_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/raycaster.h"
#include "platform/ui/text.h"
#include "shell/dress_selection_ui.h"
#include "shell/game_manager.h"
#include "shell/privacy_policy.h"
#include "shell/sound_manager.h"
#include "shell/sounds_manager.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

struct GameScenes : GameWorld {
    GameScenes() : GameWorld(GameWorldOptions().WithBuild({"Splash", "MainMenu", "LoadingScene", "Sandbox"})) {
        for (const char* s : {"Splash", "MainMenu", "LoadingScene"}) CopyGameScene(s);
        WriteScene("Sandbox", R"({"objects":[]})");
    }
    void Open(const std::string& scene) {
        if (!world->LoadSceneNow(scene)) throw std::runtime_error(scene + " did not load");
        Frames(1);
    }
};

// Every index the game plays, per bank, with what plays it.
const std::map<int, const char*> kBankIndices = {
    {0, "cutting starts"},        {9, "sewing machine starts"}, {11, "thread cone"},     {15, "ironing starts"},
    {19, "menu buttons"},         {21, "green dress on doll"},  {22, "pink dress"},      {29, "purple dress"},
    {32, "blue or red dress"},    {38, "stitching done"},       {40, "cutting finished"}, {41, "item stage"},
    {45, "dress touches item"},   {47, "click"},                {48, "dot reached"},     {49, "iron touch"},
    {50, "ironing done"},         {51, "working stage starts"}, {52, "all items"},       {53, "item pressed"}};
const std::map<int, const char*> kWardrobeIndices = {
    {0, "dress"},    {2, "glasses"}, {3, "pants"},   {5, "colour 1"},     {6, "colour 2"},  {7, "colour 3"},
    {10, "hair 1"},  {11, "hair 2"}, {12, "dress menu"}, {15, "hair menu"}, {20, "pants menu"}, {21, "finished"}};

void ExpectDistinctClips(const ClipBank& bank, size_t size, const std::map<int, const char*>& used) {
    ASSERT_GE(bank.sounds.size(), size);
    std::map<std::string, int> owner;
    for (auto [i, what] : used) {
        SCOPED_TRACE(std::to_string(i) + " " + what);
        const ClipRef& clip = bank.sounds[i];
        EXPECT_TRUE(clip) << "no clip";
        auto [it, fresh] = owner.emplace(clip.name, i);
        EXPECT_TRUE(fresh) << clip.name << " also plays index " << it->second;
    }
}

TEST(GameScenesSound, EveryPlayedIndexOfBothBanksHasAClipOfItsOwn) {
    GameScenes w;
    w.Open("Splash");
    ExpectDistinctClips(*SoundManager::instance, 54, kBankIndices);
    ExpectDistinctClips(*SoundManager2::instance, 22, kWardrobeIndices);
}

TEST(GameScenesSound, TheMuteToggleActsOnBothBanksSources) {
    GameScenes w;
    w.Open("Splash");
    SceneObject& own = SoundsManager::Instance->Object();
    ASSERT_NE(own.FirstChild(), nullptr);
    EXPECT_EQ(SoundManager::instance->audiosource, own.Get<AudioSource>());
    EXPECT_EQ(SoundManager2::instance->audiosource, own.FirstChild()->Get<AudioSource>());
}

TEST(GameScenesFlow, TheLongLivedObjectsSurviveAndNothingVisibleSurvivesWithThem) {
    GameScenes w;
    w.Open("Splash");
    w.Seconds(3.2);
    ASSERT_EQ(w.world->SceneName(), "MainMenu");
    w.world->LoadScene("LoadingScene");
    w.Frames(2);
    ASSERT_NE(GameManager::Instance, nullptr);
    for (Component* c : std::initializer_list<Component*>{GameManager::Instance, SoundManager::instance,
                                                          SoundManager2::instance, SoundsManager::Instance}) {
        EXPECT_EQ(c->Object().Root()->Get<Canvas>(), nullptr) << c->Object().Path() << " would keep a picture alive";
    }
    // Exactly one canvas besides the ad overlay (long-lived, hidden until an
    // ad comes): the loading scene's own; nothing of the splash or the menu stayed.
    int canvases = 0;
    for (auto& root : w.world->Roots())
        canvases += !root->Destroyed() && root->Get<Canvas>() && !root->Get<adsManager>() ? 1 : 0;
    EXPECT_EQ(canvases, 1);
}

struct ScreenShape {
    const char* name;
    int width, height;
};

const ScreenShape kShapes[] = {{"Wide16x9", 1280, 720}, {"Phone19x9", 2340, 1080}, {"Tablet4x3", 2048, 1536}};

class GameScreens : public ::testing::TestWithParam<ScreenShape> {};

// The grown-ups' buttons are small and quiet on purpose, so that they do not
// call to a child; a grown-up's finger still needs 120 canvas units.
bool ForGrownups(const SceneObject& o) {
    const std::string p = o.Path();
    return p.starts_with("Canvas/Game/Grownups/") || p.starts_with("Canvas/Game/PromoTiles/") ||
           p.starts_with("GrownupGate/") ||
           p == "Canvas/Consent/Panel/Quit" || p == "Canvas/Consent/Panel/Privacy";
}

// A button whose own picture is switched off (a promotion tile still waiting
// for its picture) shows nothing and takes no press: it is not a shown button.
bool Drawn(const SceneObject& o) {
    const Graphic* g = o.Get<Graphic>();
    return !g || g->Enabled();
}

// Every shown button (of the root `only`, when given): inside the screen, at
// least 160 canvas units across (120 for grown-ups), overlapping no other
// button, and the one a press at its centre reaches. A "Shade" behind a
// panel is a button over the whole screen and is only checked to lie under
// the others.
void ExpectFriendlyButtons(GameScenes& w, const std::string& screen, const std::string& only = "") {
    SCOPED_TRACE(screen);
    for (auto& root : w.world->Roots())
        if (Canvas* c = root->Get<Canvas>()) c->Refresh();
    std::vector<std::pair<SceneObject*, Rect>> buttons;
    w.world->VisitPresent([&](SceneObject& o) {
        if (o.ActiveInHierarchy() && o.Get<Button>() && Drawn(o) && o.Name() != "Shade" &&
            (only.empty() || o.Root()->Name() == only)) {
            Rect r;
            ASSERT_TRUE(ScreenRectOf(o, r)) << o.Path();
            buttons.emplace_back(&o, r);
        }
    });
    ASSERT_FALSE(buttons.empty());
    const float scale = CanvasOf(*buttons.front().first)->scaleFactor;
    UiRaycaster ray;
    // A drawer button tucked away (scale 0) shows nothing and takes no press.
    std::erase_if(buttons, [&](const auto& b) {
        if (b.second.w > 0 && b.second.h > 0) return false;
        EXPECT_NE(ray.PointerTarget(*w.world, {b.second.x, b.second.y}), b.first) << b.first->Path() << " hidden";
        return true;
    });
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto [o, r] = buttons[i];
        SCOPED_TRACE(o->Path());
        EXPECT_GE(std::min(r.w, r.h) / scale, ForGrownups(*o) ? 119.5f : 159.5f);
        EXPECT_GE(r.x, 0.f);
        EXPECT_GE(r.y, 0.f);
        EXPECT_LE(r.x + r.w, w.screen.width + 0.5f);
        EXPECT_LE(r.y + r.h, w.screen.height + 0.5f);
        EXPECT_EQ(ray.PointerTarget(*w.world, {r.x + r.w / 2, r.y + r.h / 2}), o) << "something covers it";
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const Rect& q = buttons[j].second;
            const bool apart = r.x + r.w <= q.x || q.x + q.w <= r.x || r.y + r.h <= q.y || q.y + q.h <= r.y;
            EXPECT_TRUE(apart) << "overlaps " << buttons[j].first->Path();
        }
    }
    // No text runs off the screen.
    w.world->VisitPresent([&](SceneObject& o) {
        Rect r;
        if (o.ActiveInHierarchy() && o.Get<Text>() && ScreenRectOf(o, r)) {
            EXPECT_GE(r.x, 0.f) << o.Path();
            EXPECT_LE(r.x + r.w, w.screen.width + 0.5f) << o.Path();
            EXPECT_GE(r.y, 0.f) << o.Path();
            EXPECT_LE(r.y + r.h, w.screen.height + 0.5f) << o.Path();
        }
    });
}

TEST_P(GameScreens, TheConsentPanelAndTheMenuKeepBigUncoveredButtons) {
    GameScenes w;
    w.screen = {GetParam().width, GetParam().height};
    w.Open("MainMenu");
    ExpectFriendlyButtons(w, "consent panel");
    w.world->FindFirst<PrivacyPolicy>(true)->OnClickContinueButton();
    w.Frames(1);
    ExpectFriendlyButtons(w, "menu");
    w.world->FindFirst<DressSelectionUI>()->ButtonAnimOpen();
    w.Seconds(1);
    ExpectFriendlyButtons(w, "menu with its drawer open");
    w.At("Canvas/Game/Grownups/Rate").Get<Button>()->Click();
    w.Frames(1);
    ExpectFriendlyButtons(w, "the grown-up gate", "GrownupGate");
}

TEST_P(GameScreens, TheSplashAndLoadingTextsStayOnTheScreen) {
    for (const char* scene : {"Splash", "LoadingScene"}) {
        SCOPED_TRACE(scene);
        GameScenes w;
        w.screen = {GetParam().width, GetParam().height};
        w.Open(scene);
        w.Seconds(1);
        for (auto& root : w.world->Roots())
            if (Canvas* c = root->Get<Canvas>()) c->Refresh();
        int texts = 0;
        w.world->VisitPresent([&](SceneObject& o) {
            Rect r;
            if (!o.ActiveInHierarchy() || !ScreenRectOf(o, r) || o.Name() == "Background") return;
            texts += o.Get<Text>() ? 1 : 0;
            EXPECT_GE(r.x, 0.f) << o.Path();
            EXPECT_GE(r.y, 0.f) << o.Path();
            EXPECT_LE(r.x + r.w, w.screen.width + 0.5f) << o.Path();
            EXPECT_LE(r.y + r.h, w.screen.height + 0.5f) << o.Path();
        });
        EXPECT_GT(texts, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Shell, GameScreens, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snip::test
