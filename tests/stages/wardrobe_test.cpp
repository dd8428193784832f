// The dress-up wardrobe as shipped: its start, the tabs with their sounds
// and colour-wheel motions, the item picks, the colour and hair sounds with
// their counters, and the progress that carries over from one visit to the
// next and ends in the celebration.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/device/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raycaster.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "stages/change_scroll_view.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

const char* const kMenus[] = {"DressingScrollView", "PentScrollView", "HairScrollView", "GlasesScrollView"};
const char* const kCategories[] = {"Dress", "Pants", "Hair", "Glasses"};
// The indices the wardrobe plays; each has a clip of its own in the bank.
const int kPlayed[] = {0, 2, 3, 5, 6, 7, 10, 11, 12, 15, 20, 21};

GameWorldOptions WardrobeOptions() {
    GameWorldOptions o = StageOptions(1280, 720);
    o.build = {"Splash", "MainMenu", "LoadingScene", "Level2Selection", "Wardrobe", "Congrats"};
    return o;
}

class WardrobeScene : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* s : {"MainMenu", "LoadingScene", "Level2Selection", "Wardrobe", "Congrats"}) w.CopyGameScene(s);
        w.LoadGameScene("Splash");
        Visit();
    }
    // Opens the wardrobe (again), with the long-lived objects of the splash.
    void Visit() {
        LogCapture log;
        ASSERT_TRUE(w.world->LoadSceneNow("Wardrobe"));
        mark = w.AudioMark();
        w.Frames(1);
        // The splash's catalogue has no network in this world and says so; anything else is a fault.
        for (const std::string& line : log.Lines())
            if (!line.starts_with("cpManager: no HTTP client")) ADD_FAILURE() << line;
        cv = &w.Get<ChangeScrollView>("Canvas/Wardrobe/ChangeScrollView");
    }
    int State(const char* field) const { return cv->Class().Field(field)->dump(*cv, *w.world).get<int>(); }
    AudioSource& Source() const { return *SoundManager2::instance->audiosource; }
    // The bank indices played on the wardrobe's source since the last call.
    std::vector<int> Played() {
        std::map<std::string, int> index;
        for (int i : kPlayed) index.emplace(SoundManager2::instance->sounds.at(i).name, i);
        std::vector<int> out;
        for (const std::string& clip : w.Played(Source(), mark)) out.push_back(index.count(clip) ? index[clip] : -1);
        mark = w.AudioMark();
        return out;
    }
    // The source plays a clip of its own (as it does during the finish), so one-shots are skipped.
    void SourceBusy() {
        Source().SetClip(SoundManager2::instance->sounds.at(21));
        Source().Play();
        mark = w.AudioMark();
    }
    bool ImageOn(const std::string& path) const { return w.Get<Image>("Canvas/Wardrobe/Doll/" + path).Enabled(); }
    bool Playing(const std::string& path, const char* id) const {
        return w.Get<Tweens>("Canvas/Wardrobe/" + path).Playing(id);
    }
    bool ButtonOn(const std::string& path) const { return w.Get<Button>("Canvas/Wardrobe/" + path).Enabled(); }
    // Whether the twelve colour buttons of a category are usable, as one flag (they always go together).
    int ColourButtons(const char* category) const {
        int on = 0;
        for (int k = 0; k < 12; ++k)
            on += ButtonOn(std::string("Wheels/") + category + "Wheel/Colour" + std::to_string(k)) ? 1 : 0;
        EXPECT_TRUE(on == 0 || on == 12) << category;
        return on == 12;
    }
    SceneObject& At(const std::string& path) const { return w.At("Canvas/Wardrobe/" + path); }

    GameWorld w{WardrobeOptions()};
    ChangeScrollView* cv = nullptr;
    size_t mark = 0;
};

TEST_F(WardrobeScene, StartsWithTheDressMenuOpenAndOnlyItsTabUsable) {
    EXPECT_EQ(Played(), std::vector<int>{12});
    EXPECT_EQ(State("Previous"), 0);
    EXPECT_EQ(cv->colorwhel, 0);
    EXPECT_TRUE(Playing("Menus/DressingScrollView", "Open"));
    EXPECT_TRUE(At("Wheels/DressWheel").ActiveSelf());
    EXPECT_FALSE(At("Wheels").ActiveSelf());  // shown by the first pick
    for (const char* c : kCategories) EXPECT_EQ(ColourButtons(c), 0) << c;
    EXPECT_TRUE(ButtonOn("Tabs/Dress"));
    for (const char* c : {"Pants", "Hair", "Glasses"}) EXPECT_FALSE(ButtonOn(std::string("Tabs/") + c)) << c;
    EXPECT_FALSE(At("Forward").ActiveSelf());
    EXPECT_TRUE(cv->bol1 && cv->bol2 && cv->bol3 && cv->bol4);
    EXPECT_TRUE(w.At("Canvas/Wardrobe/Doll/Dress/Slip").ActiveSelf());
    EXPECT_TRUE(w.At("Canvas/Wardrobe/Doll/Pants/Shorts").ActiveSelf());
    EXPECT_TRUE(ImageOn("Hair/Hair0"));
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(ImageOn("Dress/Dress" + std::to_string(i)));
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(ImageOn("Glasses/Glasses" + std::to_string(i)));
    // The shine blinks: off after 0.5 s, on again after 1 s.
    EXPECT_TRUE(At("Shine").ActiveSelf());
    w.Seconds(0.55);
    EXPECT_FALSE(At("Shine").ActiveSelf());
    w.Seconds(0.5);
    EXPECT_TRUE(At("Shine").ActiveSelf());
    w.Seconds(0.5);
    EXPECT_FALSE(At("Shine").ActiveSelf());
}

struct TabCase {
    int from, to;
    std::vector<int> clips;    // played by the press
    const char* wheelTween;    // restarted on colorwheelparent, or null
};

TEST_F(WardrobeScene, TabsOpenTheirMenuWithItsSoundAndMoveTheWheel) {
    cv->DressesButtons(1);  // every tab usable
    w.Seconds(1);
    const TabCase cases[] = {
        {0, 1, {20}, "Open"}, {1, 2, {15}, "Close"}, {2, 0, {12}, nullptr}, {0, 3, {}, "Open"},
        {3, 3, {}, nullptr},  {3, 0, {12}, nullptr}, {0, 0, {12}, nullptr}, {0, 2, {15}, "Close"}};
    for (const TabCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        ASSERT_EQ(State("Previous"), c.from);
        Played();
        cv->counter(c.to);
        EXPECT_EQ(Played(), c.clips);
        for (const char* id : {"Open", "Close"})
            EXPECT_EQ(Playing("Wheels", id), c.wheelTween && std::string(c.wheelTween) == id) << id;
        if (c.from != c.to) {
            EXPECT_TRUE(Playing(std::string("Menus/") + kMenus[c.from], "Close"));
            EXPECT_TRUE(Playing(std::string("Menus/") + kMenus[c.to], "Open"));
            EXPECT_FALSE(At(std::string("Wheels/") + kCategories[c.from] + "Wheel").ActiveSelf());
        }
        EXPECT_TRUE(At(std::string("Wheels/") + kCategories[c.to] + "Wheel").ActiveSelf());
        EXPECT_EQ(cv->colorwhel, c.to);
        w.Seconds(1);  // the motions end
    }
}

TEST_F(WardrobeScene, ItemPicksShowTheItemAndMakeOnlyTheirColoursUsable) {
    Played();
    struct Pick {
        const char* category;
        std::function<void(ChangeScrollView&, int)> pick;
        int item, clip;
        const char* shown;  // the state field of the shown item
    };
    const Pick picks[] = {{"Dress", [](ChangeScrollView& c, int i) { c.DressesButtons(i); }, 3, 0, "defaultdress"},
                          {"Pants", [](ChangeScrollView& c, int i) { c.PentsButtons(i); }, 2, 3, "defaultPent"},
                          {"Glasses", [](ChangeScrollView& c, int i) { c.GlassesButtons(i); }, 4, 2, "defaultGlasses"}};
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.category);
        p.pick(*cv, p.item);
        EXPECT_EQ(Played(), std::vector<int>{p.clip});
        EXPECT_EQ(State(p.shown), p.item);
        EXPECT_TRUE(ImageOn(std::string(p.category) + "/" + p.category + std::to_string(p.item)));
        EXPECT_FALSE(ImageOn(std::string(p.category) + "/" + p.category + "0"));
        for (const char* c : kCategories) EXPECT_EQ(ColourButtons(c), std::string(c) == p.category) << c;
        EXPECT_TRUE(At("Wheels").ActiveSelf());
    }
    EXPECT_FALSE(w.At("Canvas/Wardrobe/Doll/Dress/Slip").ActiveSelf());
    EXPECT_FALSE(w.At("Canvas/Wardrobe/Doll/Pants/Shorts").ActiveSelf());
    for (const char* c : kCategories) EXPECT_TRUE(ButtonOn(std::string("Tabs/") + c)) << c;
    cv->HairsButtons(3);
    for (const char* c : kCategories) EXPECT_EQ(ColourButtons(c), 0) << c;
}

TEST_F(WardrobeScene, PickingTheShownDressAgainKeepsItAndReappliesItsColour) {
    cv->DressesButtons(3);
    cv->Dresscolorswitch(5);
    Image& dress = w.Get<Image>("Canvas/Wardrobe/Doll/Dress/Dress3");
    EXPECT_EQ(dress.color, cv->colors[5]);
    dress.color = Color{1, 1, 1, 1};
    Played();
    cv->DressesButtons(3);
    EXPECT_EQ(Played(), std::vector<int>{0});
    EXPECT_TRUE(dress.Enabled());
    EXPECT_EQ(dress.color, cv->colors[5]);
    // A new dress takes the remembered colour too, and the old one goes.
    cv->DressesButtons(6);
    EXPECT_FALSE(dress.Enabled());
    EXPECT_TRUE(ImageOn("Dress/Dress6"));
    EXPECT_EQ(w.Get<Image>("Canvas/Wardrobe/Doll/Dress/Dress6").color, cv->colors[5]);
}

TEST_F(WardrobeScene, ColourPressesPlayTheirCounterAndNothingWhileTheSourcePlays) {
    cv->DressesButtons(2);
    Played();
    for (int c : {1, 2, 3, 4}) cv->Dresscolorswitch(c);
    EXPECT_EQ(Played(), (std::vector<int>{5, 6, 7, 5}));
    EXPECT_TRUE(At("Ticks/Dress").ActiveSelf());
    EXPECT_EQ(w.Get<Image>("Canvas/Wardrobe/Doll/Dress/Dress2").color, cv->colors[4]);
    SourceBusy();
    cv->Dresscolorswitch(7);
    cv->Dresscolorswitch(8);
    EXPECT_EQ(Played(), std::vector<int>{});
    EXPECT_EQ(State("sound1"), 6);  // left where it was
    EXPECT_EQ(w.Get<Image>("Canvas/Wardrobe/Doll/Dress/Dress2").color, cv->colors[8]);
    // Each category keeps its own counter.
    Source().Stop();
    cv->PentsButtons(1);
    Played();
    cv->Pentcolorswitch(0);
    cv->Dresscolorswitch(0);
    EXPECT_EQ(Played(), (std::vector<int>{5, 6}));
}

TEST_F(WardrobeScene, TheHairSoundComesWithChangesBetweenTwoStylesOtherThanTheFirst) {
    struct Change {
        int to;
        std::vector<int> clips;
        bool tick;
    };
    const Change changes[] = {{2, {}, false}, {2, {}, false}, {4, {10}, true}, {1, {11}, true}, {3, {10}, true}, {0, {11}, true},
                              {0, {}, true}};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.to);
        Played();
        cv->HairsButtons(c.to);
        EXPECT_EQ(Played(), c.clips);
        EXPECT_EQ(At("Ticks/Hair").ActiveSelf(), c.tick);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(ImageOn("Hair/Hair" + std::to_string(i)), i == c.to) << i;
    }
    SourceBusy();
    cv->HairsButtons(5);
    cv->HairsButtons(2);
    EXPECT_EQ(Played(), std::vector<int>{});
    EXPECT_EQ(State("soun4"), 10);
    EXPECT_TRUE(ImageOn("Hair/Hair2"));
}

TEST_F(WardrobeScene, ProgressCarriesOverToTheNextVisitAndFinishesThere) {
    GameManager& gm = *GameManager::Instance;
    cv->DressesButtons(1);
    cv->Dresscolorswitch(0);
    cv->Dresscolorswitch(1);
    EXPECT_EQ(gm.level1, 1);
    cv->PentsButtons(1);
    cv->Pentcolorswitch(2);
    cv->Pentcolorswitch(3);
    EXPECT_EQ(gm.level1, 2);
    EXPECT_FALSE(cv->bol1 || cv->bol2);

    Visit();  // a second visit counts anew, from where the first stopped
    EXPECT_EQ(gm.level1, 2);
    EXPECT_TRUE(cv->bol1 && cv->bol2 && cv->bol3 && cv->bol4);
    cv->DressesButtons(0);
    cv->GlassesButtons(2);
    cv->Glassescolorswitch(4);
    EXPECT_EQ(gm.level1, 3);
    cv->HairsButtons(1);
    EXPECT_EQ(gm.level1, 0);  // four: back to 0, and the finish begins
    cv->HairsButtons(2);
    cv->Glassescolorswitch(5);
    EXPECT_EQ(gm.level1, 0);  // categories already counted on this visit add nothing
    Played();
    w.Seconds(2.95);
    EXPECT_EQ(Played(), std::vector<int>{});
    w.Seconds(0.1);
    EXPECT_EQ(Played(), std::vector<int>{21});
    EXPECT_TRUE(Source().IsPlaying());
    EXPECT_EQ(Source().Clip().name, SoundManager2::instance->sounds.at(21).name);
    EXPECT_TRUE(w.Get<ParticleSystem>("Canvas/Wardrobe/Celebration").IsPlaying());
    w.Seconds(1.9);
    EXPECT_FALSE(At("Forward").ActiveSelf());
    EXPECT_FALSE(At("CrossPromotion").ActiveSelf());
    w.Seconds(0.1);
    EXPECT_TRUE(At("Forward").ActiveSelf());
    EXPECT_TRUE(At("CrossPromotion").ActiveSelf());
}

TEST_F(WardrobeScene, TheHintsGoWithTheirControls) {
    struct Hint {
        const char* path;
        std::function<void(ChangeScrollView&)> press;
    };
    const Hint hints[] = {{"HintPickDress", [](ChangeScrollView& c) { c.destroyindicator(); }},
                          {"Wheels/HintColour", [](ChangeScrollView& c) { c.destroyindicator2(); }},
                          {"Ticks/Dress/HintNextTab", [](ChangeScrollView& c) { c.destroyindicator3(); }},
                          {"Ticks/Pants/HintNextTab", [](ChangeScrollView& c) { c.destroyindicator4(); }}};
    for (const Hint& h : hints) {
        SCOPED_TRACE(h.path);
        ASSERT_NE(w.world->FindByPath(std::string("Canvas/Wardrobe/") + h.path), nullptr);
        h.press(*cv);
        h.press(*cv);  // a second press finds nothing to remove
        w.Frames(1);
        EXPECT_EQ(w.world->FindByPath(std::string("Canvas/Wardrobe/") + h.path), nullptr);
        h.press(*cv);  // and once it is freed
        w.Frames(1);
    }
}

struct Shape {
    const char* name;
    int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class WardrobeShapes : public ::testing::TestWithParam<Shape> {};

// With every menu open in turn and at the finish: each shown control lies on
// the screen, at least 100 canvas units across, and a press at its centre
// reaches it; of a menu's items, exactly those whose centre lies in the
// menu's frame can be pressed. (The promotion tiles here have no catalogue
// to fill them; the tiles with their pictures: tests/promo/cp_tiles_test.cpp.)
TEST_P(WardrobeShapes, EveryShownControlCanBePressed) {
    GameWorldOptions o = WardrobeOptions();
    o.screen = {GetParam().width, GetParam().height};
    GameWorld w(o);
    for (const char* s : {"MainMenu", "LoadingScene", "Level2Selection", "Wardrobe"}) w.CopyGameScene(s);
    w.LoadGameScene("Splash");
    ASSERT_TRUE(w.world->LoadSceneNow("Wardrobe"));
    w.Frames(1);
    auto& cv = w.Get<ChangeScrollView>("Canvas/Wardrobe/ChangeScrollView");
    UiRaycaster ray;
    auto check = [&](const std::string& when) {
        SCOPED_TRACE(when);
        w.Seconds(1);  // the motions end
        for (auto& root : w.world->Roots())
            if (Canvas* c = root->Get<Canvas>()) c->Refresh();
        int pressable = 0;
        w.world->VisitPresent([&](SceneObject& b) {
            if (!b.ActiveInHierarchy() || !b.Get<Button>()) return;
            // A promotion tile still waiting for its picture shows its card and takes no press.
            if (const Graphic* g = b.Get<Graphic>(); g && !g->Enabled()) return;
            Rect r;
            ASSERT_TRUE(ScreenRectOf(b, r)) << b.Path();
            if (!(r.w > 0)) return;  // a closed menu
            const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
            SCOPED_TRACE(b.Path());
            if (SceneObject* view = b.Parent()->Parent(); view && view->Name() == "View") {
                Rect frame;
                ASSERT_TRUE(ScreenRectOf(*view, frame));
                EXPECT_EQ(ray.Hit(*w.world, centre) == &b, frame.Contains(centre));
                return;
            }
            const float scale = CanvasOf(b)->scaleFactor;
            // The dimmed wheel of the hair menu is a little smaller; its colours are off.
            if (b.Get<Button>()->Enabled()) {
                EXPECT_GE(std::min(r.w, r.h) / scale, 99.5f);
            }
            EXPECT_GE(r.x, 0.f);
            EXPECT_GE(r.y, 0.f);
            EXPECT_LE(r.x + r.w, w.screen.width + 0.5f);
            EXPECT_LE(r.y + r.h, w.screen.height + 0.5f);
            EXPECT_EQ(ray.Hit(*w.world, centre), &b) << "something covers it";
            ++pressable;
        });
        EXPECT_GT(pressable, 5);
    };
    check("start");
    cv.DressesButtons(1);
    check("a dress picked");
    for (int tab : {1, 2, 3}) {
        cv.counter(tab);
        check("menu " + std::to_string(tab));
    }
    cv.GlassesButtons(1);
    cv.Glassescolorswitch(2);
    cv.Dresscolorswitch(2);
    cv.Pentcolorswitch(2);
    cv.HairsButtons(3);
    w.Seconds(5);
    ASSERT_TRUE(w.At("Canvas/Wardrobe/Forward").ActiveSelf());
    check("finished");
}

INSTANTIATE_TEST_SUITE_P(Screens, WardrobeShapes,
                         ::testing::Values(Shape{"Wide16x9", 1280, 720}, Shape{"Phone19x9", 2340, 1080},
                                           Shape{"Tablet4x3", 2048, 1536}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snip::test
