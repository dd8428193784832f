/*
 * Gives UI tests a headless renderer whose frames can be read back pixel by pixel. SetUp builds
 * upward from the graphics: screen size, renderer and sprite lookup follow, and the world receives
 * raw pointers to the last two. TearDown therefore drops the world first, then the renderer, which
 * was built on the graphics object, then the graphics.
 */
#include "tests/platform/ui/drawn_ui.h"

#include <SDL_image.h>

namespace snip::test {

bool FolderSprites::ResolveSprite(const std::string& name, SpriteRef& out, std::string& why) {
    // "sprites/red" becomes "red"; without a slash, npos + 1 wraps to 0 and the whole name is
    // kept.
    const std::string base = name.substr(name.find('/') + 1);
    out.file = dir_ / (base + ".svg");
    if (std::filesystem::exists(out.file)) return true;
    // An SVG wins when both files exist.
    out.file = dir_ / (base + ".png");
    if (std::filesystem::exists(out.file)) return true;
    why = "no file " + out.file.string();
    return false;
}

bool FolderSprites::ResolveClip(const std::string&, ClipRef&, std::string& why) {
    why = "no clips here";
    return false;
}

void DrawnUi::SetUp() {
    UiWorld::SetUp();
    GraphicsSettings s;
    s.headless = true;
    s.width = 960;
    s.height = 540;
    std::string error;
    gfx = Graphics::Create(s, &error);
    ASSERT_TRUE(gfx) << error;
    SetScreen(gfx->Width(), gfx->Height());
    renderer = std::make_unique<UiRenderer>(*gfx);
    world->AddSystem(renderer.get());
    assets = std::make_unique<FolderSprites>(dir);
    world->SetAssets(assets.get());
}

void DrawnUi::TearDown() {
    world.reset();
    renderer.reset();
    gfx.reset();
    UiWorld::TearDown();
}

void DrawnUi::SolidPng(const std::string& name, int w, int h, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    EXPECT_EQ(IMG_SavePNG(s, (dir / (name + ".png")).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

SDL_Color DrawnUi::Pixel(int x, int y) {
    Uint8 p[4] = {};
    const SDL_Rect r{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(gfx->Renderer(), &r, SDL_PIXELFORMAT_RGBA32, p, 4), 0) << SDL_GetError();
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace snip::test
