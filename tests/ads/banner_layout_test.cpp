// The banner's place stays clear: on the reward screen and the menu no
// control the child needs lies under the banner that the game's ad settings
// ask for, at every common screen shape; and the reward screen's own
// controls are big, on the screen and uncovered. (The dress selection's
// rack reaches about 20 canvas units into a top banner on 16:9 screens: see
// ads/README.md.)
#include <gtest/gtest.h>

#include "ads/admob_ads.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raycaster.h"
#include "shell/privacy_policy.h"
#include "tests/ads/ads_world.h"

namespace snip::test {
namespace {

struct Shape {
    const char* name;
    int width, height;
};
const Shape kShapes[] = {{"Wide16x9", 1280, 720}, {"Phone19x9", 2340, 1080}, {"Tablet4x3", 2048, 1536}};

struct Screen_ {
    const char* scene;
    std::function<void(AdsWorld&)> open;  // brings the screen up
};

class BannerLayout : public ::testing::TestWithParam<Shape> {};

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
    };
    for (const Screen_& s : kScreens) {
        SCOPED_TRACE(s.scene);
        AdsWorld w;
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

TEST_P(BannerLayout, TheRewardScreensControlsAreBigOnTheScreenAndUncovered) {
    const Shape shape = GetParam();
    AdsWorld w;
    w.screen = {shape.width, shape.height};
    w.CopyGameScene("Rewards");
    ASSERT_TRUE(w.world->LoadSceneNow("Rewards"));
    w.Frames(2);
    const auto buttons = ShownButtons(w);
    ASSERT_EQ(buttons.size(), 2u);  // home and watch
    UiRaycaster ray;
    const float scale = CanvasOf(*buttons.front().first)->scaleFactor;
    for (auto& [o, r] : buttons) {
        SCOPED_TRACE(o->Path());
        EXPECT_GE(std::min(r.w, r.h) / scale, 159.5f);
        EXPECT_GE(r.x, 0.f);
        EXPECT_GE(r.y, 0.f);
        EXPECT_LE(r.x + r.w, shape.width + 0.5f);
        EXPECT_LE(r.y + r.h, shape.height + 0.5f);
        EXPECT_EQ(ray.PointerTarget(*w.world, {r.x + r.w / 2, r.y + r.h / 2}), o) << "something covers it";
    }
    EXPECT_FALSE(Overlap(buttons[0].second, buttons[1].second));
}

INSTANTIATE_TEST_SUITE_P(Ads, BannerLayout, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snip::test
