// Every scene of the build, drawn by the real renderer at the common screen
// shapes: its background covers the whole screen (the frame's clear colour
// shows nowhere along the edges) and keeps the art's own proportions.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/graphics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_renderer.h"
#include "tests/support/game/game_world.h"
#include "tests/support/game/screen_shapes.h"

namespace snip::test {
namespace {

constexpr float kArtAspect = 2340.f / 1440.f;  // every background's width / height

std::vector<std::string> BuildScenes() {
    std::ifstream in(SourceDir() / "project.json");
    return nlohmann::json::parse(in).at("build").get<std::vector<std::string>>();
}

struct Case {
    std::string scene;
    Shape shape;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.scene << " at " << c.shape.width << "x" << c.shape.height; }

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const std::string& scene : BuildScenes())
        for (const Shape& shape : kShapes) cases.push_back({scene, shape});
    return cases;
}

struct Rgba {
    Uint8 r, g, b, a;
};

class BackgroundCover : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        GraphicsSettings s;
        s.headless = true;
        s.width = GetParam().shape.width;
        s.height = GetParam().shape.height;
        s.syncRasters = true;  // every frame drawn is the finished frame
        std::string error;
        gfx_ = Graphics::Create(s, &error);
        ASSERT_NE(gfx_, nullptr) << error;
    }

    // The eight points a screen-covering picture must reach: corners and edge midpoints.
    std::vector<SDL_Point> EdgePoints() const {
        const int w = gfx_->Width(), h = gfx_->Height();
        return {{0, 0}, {w / 2, 0}, {w - 1, 0}, {0, h / 2}, {w - 1, h / 2}, {0, h - 1}, {w / 2, h - 1}, {w - 1, h - 1}};
    }

    std::vector<Rgba> DrawAndRead(World& world, UiRenderer& renderer, RGBA clear) {
        renderer.background = clear;
        renderer.Render(world);
        std::vector<Rgba> pixels;
        for (SDL_Point p : EdgePoints()) {
            Rgba c{};
            const SDL_Rect r{p.x, p.y, 1, 1};
            EXPECT_EQ(SDL_RenderReadPixels(gfx_->Renderer(), &r, SDL_PIXELFORMAT_RGBA32, &c, 4), 0) << SDL_GetError();
            pixels.push_back(c);
        }
        return pixels;
    }

    // Drawn over black and over white, the edges come out the same only where
    // nothing of the clear colour shows through, not even behind a shade.
    void ExpectCovered(GameWorld& w, UiRenderer& renderer, const std::string& view) {
        SCOPED_TRACE(view);
        const std::vector<Rgba> onBlack = DrawAndRead(*w.world, renderer, {0, 0, 0, 1});
        const std::vector<Rgba> onWhite = DrawAndRead(*w.world, renderer, {1, 1, 1, 1});
        const std::vector<SDL_Point> points = EdgePoints();
        for (size_t i = 0; i < points.size(); ++i) {
            const Rgba a = onBlack[i], b = onWhite[i];
            const bool same = std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
            EXPECT_TRUE(same) << "the clear colour shows at pixel (" << points[i].x << ", " << points[i].y << "): "
                              << int(a.r) << "," << int(a.g) << "," << int(a.b) << " over black, " << int(b.r) << ","
                              << int(b.g) << "," << int(b.b) << " over white";
        }
        int backgrounds = 0;
        w.world->VisitPresent([&](SceneObject& o) {
            if (!o.ActiveInHierarchy() || o.Name() != "Background" || !o.Get<Image>()) return;
            ++backgrounds;
            Rect r;
            ASSERT_TRUE(ScreenRectOf(o, r)) << o.Path();
            EXPECT_NEAR(r.w / r.h, kArtAspect, kArtAspect * 0.002) << o.Path() << " is drawn out of shape";
            EXPECT_LE(r.x, 0.5f) << o.Path();
            EXPECT_LE(r.y, 0.5f) << o.Path();
            EXPECT_GE(r.x + r.w, gfx_->Width() - 0.5f) << o.Path();
            EXPECT_GE(r.y + r.h, gfx_->Height() - 0.5f) << o.Path();
        });
        EXPECT_GT(backgrounds, 0) << "no Background shows";
    }

    std::unique_ptr<Graphics> gfx_;
};

// The screens a scene shows one at a time: the canvas children that hold a
// Background of their own (the selection, cutting and stitching stages).
std::vector<SceneObject*> Stages(World& world) {
    std::vector<SceneObject*> stages;
    for (auto& root : world.Roots()) {
        if (root->Destroyed() || !root->Get<Canvas>()) continue;
        for (auto& child : root->Children())
            for (auto& grandchild : child->Children())
                if (grandchild->Name() == "Background") stages.push_back(child.get());
    }
    return stages;
}

TEST_P(BackgroundCover, TheBackgroundFillsTheScreenAtItsOwnShape) {
    const Case& c = GetParam();
    GameWorld w(GameWorldOptions().WithBuild(BuildScenes()));
    for (const std::string& scene : BuildScenes()) w.CopyGameScene(scene);
    w.screen = {c.shape.width, c.shape.height};
    UiRenderer renderer(*gfx_);
    ASSERT_TRUE(w.world->LoadSceneNow(c.scene));
    w.Frames(1);
    ExpectCovered(w, renderer, "as the scene starts");
    const std::vector<SceneObject*> stages = Stages(*w.world);
    for (SceneObject* shown : stages) {
        for (SceneObject* s : stages) s->SetActive(s == shown);
        w.Frames(1);
        ExpectCovered(w, renderer, shown->Path());
    }
}

INSTANTIATE_TEST_SUITE_P(Build, BackgroundCover, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return info.param.scene + "_" + info.param.shape.name;
});

}  // namespace
}  // namespace snip::test
