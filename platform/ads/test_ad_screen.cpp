/*
 * Holds at most one full-screen test ad and a list of banners, draws them and takes the presses
 * that land on them. Show stamps the ad with the time of the last BeginFrame, and later frames
 * compare the clock with that stamp to decide when it has been watched. A press is noted in
 * TakesPress and acted on in PressEnded, which may end in Close and the ad's callback. BannerRect
 * and CloseRect work with y up while drawing has y down, so their results are flipped before they
 * are drawn.
 */
#include "platform/ads/test_ad_screen.h"

#include <algorithm>
#include <cmath>

#include "platform/device/log.h"
#include "platform/render/graphics.h"

namespace snip {
namespace {

const char* PositionName(AdPosition p) {
    static const char* kNames[] = {"top", "bottom", "top left", "top right", "bottom left", "bottom right", "centre"};
    // Indexed by the enum's value, so the names have to stay in the order in which AdPosition
    // declares its members.
    return kNames[static_cast<int>(p)];
}

// Text centred on (cx, cy) in drawing coordinates (top-left origin, y down).
void Label(Graphics& gfx, const std::string& text, float px, float cx, float cy, RGBA colour) {
    int w = 0, h = 0;
    // Sizes under 8 are raised to 8. The quad takes the width and height that Text measured, so
    // the text is not stretched; without a texture the label is left out.
    SDL_Texture* t = gfx.Text(text, std::max(8, static_cast<int>(px)), 0, &w, &h);
    if (!t) return;
    DrawQuad q;
    q.cx = cx;
    q.cy = cy;
    q.w = static_cast<float>(w);
    q.h = static_cast<float>(h);
    q.tint = colour;
    gfx.Draw(t, q);
}

constexpr RGBA kBackdrop{0.16f, 0.18f, 0.24f, 1};
constexpr RGBA kCard{0.24f, 0.27f, 0.35f, 1};
constexpr RGBA kMark{1.0f, 0.80f, 0.20f, 1};  // the "Test ad" badge
constexpr RGBA kWhite{1, 1, 1, 1};
constexpr RGBA kClose{0.95f, 0.95f, 0.97f, 1};
constexpr RGBA kCloseText{0.16f, 0.18f, 0.24f, 1};

}  // namespace

// A refused ad is dropped without either of its callbacks being called; the caller learns of it
// from the result alone.
bool TestAdScreen::Show(TestFullScreenAd ad) {
    if (showing_) return false;
    ad_ = std::move(ad);
    showing_ = true;
    // An interstitial starts out as watched, so BeginFrame never fires `watched` for it and Close
    // reports true at any moment.
    watchedToEnd_ = !ad_.rewarded;
    shownAt_ = now_;
    LogLine("Test ad shown: " + std::string(ad_.rewarded ? "rewarded" : "interstitial") + " " + ad_.unit + " (" +
            ad_.network + ")");
    return true;
}

void TestAdScreen::Close() {
    if (!showing_) return;
    showing_ = false;
    pressOnClose_ = false;
    // The result and the ad are moved out and the screen is free before `closed` runs, so the
    // callback can Show the next ad without it being wiped afterwards.
    const bool toEnd = watchedToEnd_;
    TestFullScreenAd ad = std::move(ad_);
    ad_ = {};
    LogLine("Test ad closed: " + ad.unit + (toEnd ? "" : " (before the end)"));
    if (ad.closed) ad.closed(toEnd);
}

void TestAdScreen::BeginFrame(World& w) {
    now_ = w.Time();
    // An ad shown at 10.0 with watchSeconds 5 counts as watched in the first frame at 15.0 or
    // later; the 1e-9 absorbs rounding. The flag set below keeps `watched` to one call per ad.
    if (showing_ && !watchedToEnd_ && now_ - shownAt_ + 1e-9 >= ad_.watchSeconds) {
        watchedToEnd_ = true;
        LogLine("Test ad watched to the end: " + ad_.unit);
        if (ad_.watched) ad_.watched();
    }
}

int TestAdScreen::AddBanner(std::string unit, AdSize size, AdPosition position) {
    banners_.push_back({nextHandle_, std::move(unit), size, position});
    LogLine("Test banner shown: " + banners_.back().unit + " at the " + PositionName(position));
    // Handles only count up, so one kept after RemoveBanner cannot hit a newer banner.
    return nextHandle_++;
}

// The entry stays in the list, no longer drawn or pressable, until RemoveBanner. An unknown or
// already hidden handle changes nothing and logs nothing.
void TestAdScreen::HideBanner(int handle) {
    for (auto& b : banners_)
        if (b.handle == handle && b.visible) {
            b.visible = false;
            LogLine("Test banner hidden: " + b.unit);
        }
}

void TestAdScreen::RemoveBanner(int handle) {
    std::erase_if(banners_, [&](const Banner& b) { return b.handle == handle; });
}

int TestAdScreen::VisibleBanners() const {
    return static_cast<int>(std::count_if(banners_.begin(), banners_.end(), [](const Banner& b) { return b.visible; }));
}

// A 1080 x 1920 screen gives 1080 / 360 = 3; a shorter side below 360 px still gives 1.
float TestAdScreen::Density(Vec2 screen) { return std::max(1.0f, std::min(screen.x, screen.y) / 360); }

Rect TestAdScreen::BannerRect(AdSize size, AdPosition position, Vec2 screen) {
    const float d = Density(screen);
    float w = 320 * d, h = 50 * d;
    if (size == AdSize::SmartBanner) {
        // A smart banner's height depends on the screen's height in dp: 1920 px at density 3 is
        // 640 dp, which picks 50 dp, or 150 px.
        const float tallDp = screen.y / d;
        w = screen.x;
        h = (tallDp <= 400 ? 32 : tallDp <= 720 ? 50 : 90) * d;
    }
    // The default is centred at the bottom edge, since y points up; each case changes only what
    // differs from that.
    float x = (screen.x - w) / 2, y = 0;
    switch (position) {
        case AdPosition::Top: y = screen.y - h; break;
        case AdPosition::Bottom: break;
        case AdPosition::TopLeft: x = 0, y = screen.y - h; break;
        case AdPosition::TopRight: x = screen.x - w, y = screen.y - h; break;
        case AdPosition::BottomLeft: x = 0; break;
        case AdPosition::BottomRight: x = screen.x - w; break;
        case AdPosition::Center: y = (screen.y - h) / 2; break;
    }
    return {x, y, w, h};
}

Rect TestAdScreen::CloseRect(Vec2 screen) {
    // Big for a grown-up's thumb and a child's finger alike: 15 % of the shorter side, at least 96 px.
    const float side = std::max(96.0f, 0.15f * std::min(screen.x, screen.y));
    // At 1080 x 1920 the side is 162 and the margin 40.5, so the button starts at x 877.5 and y
    // 1717.5, in the top right corner.
    const float margin = side * 0.25f;
    return {screen.x - side - margin, screen.y - side - margin, side, side};
}

bool TestAdScreen::TakesPress(Vec2 p, Vec2 screen) {
    if (showing_) {
        pressOnClose_ = CloseRect(screen).Contains(p);
        return true;  // a full-screen ad covers the game: nothing reaches it
    }
    for (const auto& b : banners_)
        if (b.visible && BannerRect(b.size, b.position, screen).Contains(p)) return true;
    return false;
}

void TestAdScreen::PressEnded(Vec2 p, Vec2 screen) {
    // The press must both begin and end on the button, so sliding off cancels it. The flag is
    // cleared either way and cannot carry over to the next press.
    const bool close = showing_ && pressOnClose_ && CloseRect(screen).Contains(p);
    pressOnClose_ = false;
    if (close) Close();
}

bool TestAdScreen::Place(std::string_view name, Vec2 screen, Rect& out) const {
    // "close" is the one name known, and only while an ad is up; otherwise `out` is left as it
    // was.
    if (name != "close" || !showing_) return false;
    out = CloseRect(screen);
    return true;
}

void TestAdScreen::Draw(Graphics& gfx, Vec2 screen) {
    // Banners go first so that the full-screen ad covers them, matching TakesPress, where that ad
    // comes before the banners.
    for (const auto& b : banners_)
        if (b.visible) DrawBanner(gfx, b, screen);
    if (showing_) DrawFullScreen(gfx, screen);
}

void TestAdScreen::DrawBanner(Graphics& gfx, const Banner& b, Vec2 screen) {
    const Rect r = BannerRect(b.size, b.position, screen);
    // A bottom banner with y 0 and height 150 on a 1920 px screen gets top 1770.
    const float top = screen.y - r.y - r.h;  // drawing coordinates
    gfx.FillRect(r.x, top, r.w, r.h, kBackdrop);
    // The 40 % limit leaves room for the size label: a 320 x 50 banner gets a badge of 128 units
    // rather than 160.
    const float badgeW = std::min(r.w * 0.4f, r.h * 3.2f);
    gfx.FillRect(r.x, top, badgeW, r.h, kMark);
    Label(gfx, "Test banner", r.h * 0.38f, r.x + badgeW / 2, top + r.h / 2, kCloseText);
    Label(gfx, b.size == AdSize::SmartBanner ? "smart size" : "320 x 50", r.h * 0.36f, r.x + badgeW + (r.w - badgeW) / 2,
          top + r.h / 2, kWhite);
}

void TestAdScreen::DrawFullScreen(Graphics& gfx, Vec2 screen) {
    const float u = std::min(screen.x, screen.y);
    gfx.FillRect(0, 0, screen.x, screen.y, kBackdrop);
    gfx.FillRect(screen.x * 0.12f, screen.y * 0.24f, screen.x * 0.76f, screen.y * 0.56f, kCard);
    // The badge in the top-left corner, away from the close button.
    gfx.FillRect(u * 0.05f, u * 0.05f, u * 0.46f, u * 0.14f, kMark);
    Label(gfx, "Test ad", u * 0.09f, u * 0.28f, u * 0.12f, kCloseText);
    Label(gfx, ad_.rewarded ? "Rewarded test ad" : "Interstitial test ad", u * 0.075f, screen.x / 2, screen.y * 0.38f,
          kWhite);
    Label(gfx, ad_.network + " - " + ad_.unit, u * 0.04f, screen.x / 2, screen.y * 0.50f, kWhite);
    if (ad_.rewarded) {
        // Rounded up, so 4.2 s left reads as 5 and 0 appears only when the time is up; the max
        // stops a late frame from going negative.
        const int left = static_cast<int>(std::ceil(std::max(0.0, ad_.watchSeconds - (now_ - shownAt_))));
        Label(gfx, watchedToEnd_ ? "Reward earned!" : "Reward in " + std::to_string(left) + " s", u * 0.065f,
              screen.x / 2, screen.y * 0.64f, kMark);
    }
    const Rect c = CloseRect(screen);
    const float top = screen.y - c.y - c.h;
    gfx.FillRect(c.x, top, c.w, c.h, kClose);
    Label(gfx, "X", c.h * 0.6f, c.x + c.w / 2, top + c.h / 2, kCloseText);
}

}  // namespace snip
