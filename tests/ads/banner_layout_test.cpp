// The banner's place stays clear: on the reward screen, the menu, the
// wardrobe (as it opens, with each menu and its colour wheel out, and
// finished) and the congratulation screen no control lies under the banner
// that the game's ad settings ask for, at every common screen shape; and the
// reward screen's own controls are big, on the screen and uncovered. (The
// dress selection's rack reaches about 20 canvas units into a top banner on
// 16:9 screens: see ads/README.md.)
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/admob_ads.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raycaster.h"
#include "shell/privacy_policy.h"
#include "tests/ads/ads_world.h"
#include "tests/support/game/screen_shapes.h"

namespace snip::test {
namespace {

struct Screen_ {
    const char* scene;
    std::function<void(AdsWorld&)> open;  // brings the screen up
};

class BannerLayout : public ::testing::TestWithParam<Shape> {};

void Click(AdsWorld& w, const std::string& path) { w.At(path).Get<Button>()->Click(); }

// The wardrobe with the menu of `tab` out and its first item picked, which
// brings that category's colour wheel.
std::function<void(AdsWorld&)> WardrobeMenu(std::string tab, std::string menu) {
    return [tab, menu](AdsWorld& w) {
        Click(w, "Canvas/Wardrobe/Tabs/" + tab);
        w.Seconds(1);
        Click(w, "Canvas/Wardrobe/Menus/" + menu + "/View/Content/Item1");
        w.Seconds(1);
    };
}

std::vector<std::pair<SceneObject*, Rect>> ShownButtons(AdsWorld& w) {
    for (auto& root : w.world->Roots())
        if (Canvas* c = root->Get<Canvas>()) c->Refresh();
    std::vector<std::pair<SceneObject*, Rect>> out;
    w.world->VisitPresent([&](SceneObject& o) {
        Rect r;
        if (o.ActiveInHierarchy() && o.Get<Button>() && ScreenRectOf(o, r) && r.w > 0 && r.h > 0) out.emplace_back(&o, r);
    });
    return out;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_P(BannerLayout, NoControlLiesUnderTheBanner) {
    const Shape shape = GetParam();
    const Screen_ kScreens[] = {
        {"Rewards", [](AdsWorld&) {}},
        {"MainMenu", [](AdsWorld& w) { w.world->FindFirst<PrivacyPolicy>(true)->OnClickContinueButton(); }},
        {"Wardrobe", [](AdsWorld&) {}},
        {"Wardrobe", WardrobeMenu("Dress", "DressingScrollView")},
        {"Wardrobe", WardrobeMenu("Pants", "PentScrollView")},
        {"Wardrobe", WardrobeMenu("Hair", "HairScrollView")},
        {"Wardrobe", WardrobeMenu("Glasses", "GlasesScrollView")},
        {"Wardrobe",  // finished: the forward button and the promotion place show
         [](AdsWorld& w) {
             w.At("Canvas/Wardrobe/Forward").SetActive(true);
             w.At("Canvas/Wardrobe/CrossPromotion").SetActive(true);
         }},
        {"Congrats", [](AdsWorld&) {}},
    };
    AdsOptions options;
    options.build.insert(options.build.end(), {"Wardrobe", "Congrats"});
    for (const Screen_& s : kScreens) {
        SCOPED_TRACE(s.scene);
        AdsWorld w(options);
        w.screen = {shape.width, shape.height};
        w.CopyGameScene(s.scene);
        w.WriteAdsScene("A");
        ASSERT_TRUE(w.world->LoadSceneNow("A"));
        w.Frames(1);
        ASSERT_TRUE(w.world->LoadSceneNow(s.scene));
        w.Frames(1);
        s.open(w);
        w.Seconds(2);
        const AdmobAds& ads = *AdmobAds::instance;
        const AdSize size = ads._bannerType == AdSizes::SmartBanner ? AdSize::SmartBanner : AdSize::Banner;
        const Rect banner = TestAdScreen::BannerRect(size, ads._bannerPosition1, {float(shape.width), float(shape.height)});
        ASSERT_EQ(w.adScreen.VisibleBanners(), 1);
        const auto buttons = ShownButtons(w);
        ASSERT_FALSE(buttons.empty());
        for (auto& [o, r] : buttons) EXPECT_FALSE(Overlap(r, banner)) << o->Path() << " lies under the banner";
    }
}

// The screens around the rewards: every shown control big (a child's 160
// canvas units, 120 for the grown-ups' quiet ones), on the screen, apart from
// the others and the one a press at its centre reaches.
TEST_P(BannerLayout, TheRewardAndCongratulationScreensControlsAreBigOnTheScreenAndUncovered) {
    const Shape shape = GetParam();
    struct Expected {
        const char* scene;
        std::vector<std::string> controls;
        std::vector<std::string> forGrownups;
    };
    const Expected kScreens[] = {
        {"Rewards", {"Canvas/Prize/Watch", "Canvas/Home"}, {}},
        {"Congrats", {"Canvas/StartOver", "Canvas/Home", "Canvas/Rewards"}, {"Canvas/Rewards"}},
    };
    AdsOptions options;
    options.build.push_back("Congrats");
    for (const Expected& e : kScreens) {
        SCOPED_TRACE(e.scene);
        AdsWorld w(options);
        w.screen = {shape.width, shape.height};
        w.CopyGameScene(e.scene);
        ASSERT_TRUE(w.world->LoadSceneNow(e.scene));
        w.Frames(2);
        const auto buttons = ShownButtons(w);
        std::vector<std::string> paths;
        for (auto& b : buttons) paths.push_back(b.first->Path());
        EXPECT_THAT(paths, ::testing::UnorderedElementsAreArray(e.controls));
        UiRaycaster ray;
        const float scale = CanvasOf(*buttons.front().first)->scaleFactor;
        for (size_t i = 0; i < buttons.size(); ++i) {
            auto& [o, r] = buttons[i];
            SCOPED_TRACE(o->Path());
            const bool grownups = std::ranges::find(e.forGrownups, o->Path()) != e.forGrownups.end();
            EXPECT_GE(std::min(r.w, r.h) / scale, grownups ? 119.5f : 159.5f);
            EXPECT_GE(r.x, 0.f);
            EXPECT_GE(r.y, 0.f);
            EXPECT_LE(r.x + r.w, shape.width + 0.5f);
            EXPECT_LE(r.y + r.h, shape.height + 0.5f);
            EXPECT_EQ(ray.PointerTarget(*w.world, {r.x + r.w / 2, r.y + r.h / 2}), o) << "something covers it";
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(Overlap(r, buttons[j].second)) << "overlaps " << buttons[j].first->Path();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ads, BannerLayout, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snip::test
